#pragma once
// AudioListener: the ears of the scene, on the camera. Its volume is
// process-wide: 0 silences every source at once, in every scene, until it
// is raised again. A fresh launch starts at 1; reset() restores that for
// tests.

#include <string_view>

#include "engine/core/component.h"

namespace ws {

class AudioListener : public Component {
public:
    std::string_view type_name() const override { return "AudioListener"; }

    static float volume();
    // Clamped to 0..1.
    static void set_volume(float volume);
    static void reset();
};

} // namespace ws
