#pragma once
// SdlAudioBackend: makes voices audible through SDL_mixer. Each clip is
// converted once to the device's format and kept while the clip lives; each
// voice plays on a mixer channel of its own, looping or once, at its
// effective volume. With no audio device the game goes on silent: one log
// line says so and every call does nothing.

#include <memory>

#include "engine/audio/audio_backend.h"

namespace ws {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the default audio device; false (logged once) when there is none.
    bool open();
    bool is_open() const;

    void play_voice(const VoiceStart& voice) override;
    void stop_voice(VoiceId id) override;
    void set_voice_volume(VoiceId id, float volume) override;
    // Turning looping on restarts the clip looping (the mixer cannot extend
    // a channel that plays once); turning it off lets the clip play on
    // until the audio system ends the voice when its time is out.
    void set_voice_loop(VoiceId id, bool loop) override;
    void set_voice_paused(VoiceId id, bool paused) override;
    void set_master_volume(float volume) override;

    // Voices sounding now (for diagnostics).
    int playing_voices() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ws
