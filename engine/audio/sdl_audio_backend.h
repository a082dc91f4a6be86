#pragma once
// SdlAudioBackend: makes voices audible on SDL's audio device. The engine's
// own Mixer sums them (bus gains, a limiter on the master, so the mix never
// clips) in the device's callback; each voice plays looping or once, at its
// effective volume and a one-shot's pitch. With no audio device the game
// goes on silent: one log line says so and every call does nothing.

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
    // Turning looping on carries a voice that still sounds on past its end;
    // turning it off lets the clip play on to its end.
    void set_voice_loop(VoiceId id, bool loop) override;
    void set_voice_paused(VoiceId id, bool paused) override;
    void set_master_volume(float volume) override;

    // Voices sounding now (for diagnostics).
    int playing_voices() const;

private:
    struct State;
    class Locked;
    std::unique_ptr<State> state_;
};

} // namespace ws
