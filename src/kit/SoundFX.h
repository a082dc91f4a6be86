#pragma once
// SoundFX: a button's click sound, played from a short-lived object at the
// world origin so it finishes even if the button goes away.

#include <memory>

#include "engine/core/behaviour.h"

namespace ws {
class AudioClip;
}

class SoundFX : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "One shot audio";

    std::string_view type_name() const override { return "SoundFX"; }

    std::shared_ptr<const ws::AudioClip> soundFX;
    bool enable = false; // true silences it

    void awake() override;
    void OnClick();
};
