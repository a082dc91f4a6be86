#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace ws {

namespace {

// Frames the device asks for at a time: about 23 ms at 44.1 kHz, short
// enough that a hit is heard in the frame it is struck.
constexpr Uint16 kDeviceFrames = 1024;

// The sound libraries below SDL (ALSA above all) print pages of their own
// complaints when there is no sound card; the one line the game writes
// says all a player needs. Their standard error is set aside while the
// device opens, before any other part of the game is running.
class QuietStderr {
public:
    // The flush sends text already buffered to the real standard error before descriptor 2 is
    // redirected. If the copy or /dev/null cannot be had, output stays as it was.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devnull >= 0) dup2(devnull, 2);
        if (devnull >= 0) close(devnull);
    }
    // Flushed while descriptor 2 still leads to /dev/null, so leftovers are discarded rather than
    // printed after the restore.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace

struct SdlAudioBackend::State {
    bool audio_subsystem = false;
    SDL_AudioDeviceID device = 0;
    bool warned_full = false;
    std::unique_ptr<Mixer> mixer;

    // The device's thread: the mix of every voice, limited.
    static void fill(void* self, Uint8* stream, int bytes) {
        auto* s = static_cast<State*>(self);
        s->mixer->mix_int16(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
    }
};

// Voice changes come from the main thread while the device mixes on its
// own: each one holds the device's lock for the few writes it makes.
class SdlAudioBackend::Locked {
public:
    explicit Locked(const State& s) : device_(s.device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlAudioBackend::SdlAudioBackend() : state_(std::make_unique<State>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    State& s = *state_;
    if (s.device != 0) SDL_CloseAudioDevice(s.device);
    if (s.audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
    State& s = *state_;
    if (s.device != 0) return true;
    std::string error;
    SDL_AudioSpec have{};
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else {
            SDL_AudioSpec want{};
            want.freq = AudioClip::kSampleRate;
            want.format = AUDIO_S16SYS;
            want.channels = 2;
            want.samples = kDeviceFrames;
            want.callback = &State::fill;
            want.userdata = &s;
            // The rate may differ (the mixer resamples); format and channels
            // are converted by SDL if the device wants others.
            s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (s.device == 0) {
                error = SDL_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!error.empty()) {
        Log::warning("No audio device (" + error + "): the game goes on without sound");
        return false;
    }
    s.audio_subsystem = true;
    s.mixer = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

bool SdlAudioBackend::is_open() const { return state_->device != 0; }

void SdlAudioBackend::play_voice(const VoiceStart& v) {
    State& s = *state_;
    if (s.device == 0 || !v.clip || v.clip->frame_count() == 0) return;
    v.clip->samples(); // made here, not on the device's thread
    bool started = false;
    {
        const Locked lock(s);
        s.mixer->release_finished();
        started = s.mixer->start(v);
    }
    if (!started && !s.warned_full) {
        Log::warning("audio: every voice of the mixer is busy; some sounds are dropped");
        s.warned_full = true;
    }
}

void SdlAudioBackend::stop_voice(VoiceId id) {
    if (state_->device == 0) return;
    const Locked lock(*state_);
    state_->mixer->stop(id);
}

void SdlAudioBackend::set_voice_volume(VoiceId id, float volume) {
    if (state_->device == 0) return;
    const Locked lock(*state_);
    state_->mixer->set_volume(id, volume);
}

void SdlAudioBackend::set_voice_loop(VoiceId id, bool loop) {
    if (state_->device == 0) return;
    const Locked lock(*state_);
    state_->mixer->set_loop(id, loop);
}

void SdlAudioBackend::set_voice_paused(VoiceId id, bool paused) {
    if (state_->device == 0) return;
    const Locked lock(*state_);
    state_->mixer->set_paused(id, paused);
}

void SdlAudioBackend::set_master_volume(float volume) {
    // Voice volumes already carry the listener volume; silencing the whole
    // mix at once only spares a frame of sound before they are re-sent.
    if (state_->device == 0) return;
    const Locked lock(*state_);
    state_->mixer->set_master(volume <= 0.0f ? 0.0f : 1.0f);
}

int SdlAudioBackend::playing_voices() const {
    if (state_->device == 0) return 0;
    const Locked lock(*state_);
    return state_->mixer->sounding();
}

} // namespace ws
