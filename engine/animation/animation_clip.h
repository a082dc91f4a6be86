#pragma once
// AnimationClip: a named clip of the Animation component, with a length, a
// wrap mode and float tracks the renderer samples (a sweep bar's height, a
// head's tilt). Clips are shared data: hold them as
// std::shared_ptr<const AnimationClip>.

#include <functional>
#include <map>
#include <string>

#include "engine/animation/curve.h"

namespace ws {

enum class WrapMode {
    Once,         // plays to its end, then stops (its last values stay)
    Loop,         // starts again at the end
    PingPong,     // runs back and forth
    ClampForever, // plays to its end and holds there, still playing
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    WrapMode wrap = WrapMode::Once;
    std::map<std::string, Curve, std::less<>> tracks; // time in seconds of the clip

    AnimationClip& track(const std::string& track_name, Curve curve) {
        tracks[track_name] = std::move(curve);
        return *this;
    }
    // The clip time that `time` of playing maps to under the wrap mode.
    float wrapped_time(float time) const;
};

} // namespace ws
