#pragma once
// AudioListener: the ears of the scene, on the camera. Its volume is
// process-wide: 0 silences every source at once, in every scene, until it
// is raised again. A fresh launch starts at 1; reset() restores that for
// tests.
//
// The engine keeps the volume in a float of its own until the program hands
// it one it keeps with the rest of its process-wide values
// (keep_volume_in): then resetting those values resets the volume too.

#include <string_view>

#include "engine/core/component.h"

namespace ws {

class AudioListener : public Component {
public:
    static constexpr float kLaunchVolume = 1.0f;

    std::string_view type_name() const override { return "AudioListener"; }

    static float volume();
    // Clamped to 0..1.
    static void set_volume(float volume);
    static void reset();
    // Keeps the volume in `storage` from now on, carrying the current value
    // over; nullptr goes back to the engine's own float.
    static void keep_volume_in(float* storage);
};

} // namespace ws
