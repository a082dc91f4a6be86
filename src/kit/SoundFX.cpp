#include "src/kit/SoundFX.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

void SoundFX::awake() { register_method("OnClick", [this] { OnClick(); }); }

void SoundFX::OnClick() {
    if (enable || !soundFX) return;
    // The object goes once the clip has played its length.
    ws::play_clip_at_point(world(), soundFX, ws::Vector3::zero(), 1.0f, kObjectName);
}
