#pragma once
// The world's clocks. Game time and frame time are scaled by time_scale; at
// 0 game time stands still. The frame clock (unscaled) always runs.

#include <cstdint>

namespace ws {

struct Time {
    double time = 0.0;            // game time in seconds (scaled)
    float delta_time = 0.0f;      // this frame's scaled time; the fixed step inside fixed_update
    double unscaled_time = 0.0;   // the frame clock
    float unscaled_delta_time = 0.0f;
    float time_scale = 1.0f;
    double fixed_time = 0.0;      // game time of the last fixed step
    float fixed_delta_time = 0.02f;
    float maximum_delta_time = 1.0f / 3.0f; // cap on one frame's scaled time
    uint64_t frame_count = 0;
    bool in_fixed_step = false;
    double realtime_since_startup = 0.0;
};

} // namespace ws
