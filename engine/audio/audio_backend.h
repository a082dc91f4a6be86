#pragma once
// AudioBackend: where voices are heard. The AudioSystem decides what plays
// and when; a backend only makes it audible (SDL_mixer) or writes it down
// (NullAudioBackend, for headless runs and tests).
//
// Every volume a backend receives is the effective one: source volume x
// one-shot scale x listener volume, already 0 when muted. Calls come from
// the main thread, in frame order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace ws {

class AudioClip;

using VoiceId = uint64_t;

struct VoiceStart {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip; // the samples to play, never null
    bool loop = false;
    float volume = 1.0f;     // effective, 0..1
    // A one-shot's variation, so repeats do not sound alike: playback speed
    // (1 = as made) and a gain on top of `volume`.
    float pitch = 1.0f;
    float variation = 1.0f;
    bool one_shot = false;   // from play_one_shot (overlaps the source's clip)
    std::string_view source_name; // the object that plays it (valid for the call only)
    Vector3 position;        // world position of that object
    double time = 0.0;       // frame clock when it starts
    double game_time = 0.0;  // game time when it starts
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void play_voice(const VoiceStart& voice) = 0;
    // The voice ended or must end now. Unknown or finished ids are ignored.
    virtual void stop_voice(VoiceId id) = 0;
    virtual void set_voice_volume(VoiceId id, float volume) = 0;
    virtual void set_voice_loop(VoiceId id, bool loop) = 0;
    virtual void set_voice_paused(VoiceId id, bool paused) = 0;
    // The listener volume changed. Voice volumes already include it (and are
    // re-sent right after), so a backend must not apply it a second time;
    // it may use it to silence its output at once.
    virtual void set_master_volume(float volume) = 0;
};

} // namespace ws
