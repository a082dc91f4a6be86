/*
 * Samples a cosine into evenly spaced keys for looping pose curves.
 */
#include "src/sports/running/RunnerPoses.h"

#include <cmath>
#include <vector>

#include "engine/animation/curve.h"

namespace running_pose {

ws::Curve wave(float period, float mid, float amp, float phase, int cycles) {
    constexpr int kKeys = 8;
    const int n = kKeys * cycles;
    std::vector<ws::Keyframe> keys;
    keys.reserve(static_cast<size_t>(n) + 1);
    // The inclusive end adds the closing key at u = 1, so one cycle gives 9 keys; cycles must be
    // at least 1, or u divides by zero.
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        const float angle = 2.0f * 3.14159265f * (static_cast<float>(cycles) * u + phase);
        keys.push_back({u * period, mid - amp * std::cos(angle)});
    }
    return ws::Curve(std::move(keys));
}

} // namespace running_pose
