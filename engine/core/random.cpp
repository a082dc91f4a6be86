/*
 * Draws every value from one seeded Mersenne Twister, so the same seed and order of calls repeat
 * the same sequence.
 */
#include "engine/core/random.h"

namespace ws {

void Random::set_seed(uint64_t seed) {
    seed_ = seed;
    // Folds the high half into the 32-bit engine seed; seeds below 2^32 pass unchanged.
    engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

float Random::value() {
    // Divide by the largest draw so that both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits because max - min can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
}

Vector3 Random::inside_unit_sphere() {
    // Redraws points outside the sphere, which keeps the spread even but uses a varying number of
    // draws.
    for (;;) {
        const Vector3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqr_magnitude() <= 1.0f) {
            return v;
        }
    }
}

Vector2 Random::inside_unit_circle() {
    for (;;) {
        const Vector2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqr_magnitude() <= 1.0f) {
            return v;
        }
    }
}

} // namespace ws
