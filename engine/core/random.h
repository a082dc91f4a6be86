#pragma once
// A seedable random source. Float ranges include both ends; integer ranges
// exclude the upper end.

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace ws {

class Random {
public:
    explicit Random(uint64_t seed = 1) { set_seed(seed); }
    void set_seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    float value();                          // [0, 1]
    float range(float min, float max);      // [min, max]
    int range(int min, int max);            // [min, max), min when max <= min
    Vector3 inside_unit_sphere();
    Vector2 inside_unit_circle();

private:
    uint64_t seed_ = 1;
    std::mt19937 engine_;
};

} // namespace ws
