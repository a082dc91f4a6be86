/*
 * Turns voice requests into SDL_mixer playback. play_voice fetches the clip's converted chunk,
 * picks a channel and records the pairing both ways: voices leads from id to channel,
 * channel_voice from channel to id. Stopping, volume, looping and pausing go through State::voice,
 * which checks that the two still agree. Until open succeeds there are no voices, so these calls
 * find nothing and return. Chunks point into memory owned by the chunks map, so a chunk must be
 * freed before its entry goes.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace ws {

namespace {

// free_channel doubles the channel count when all are busy: 32, 64, 128, then 256, where it stops.
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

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

// Maps 0..1 onto the mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 1 and gives 128.
int mixer_volume(float volume) { return static_cast<int>(std::lround(mathf::clamp01(volume) * MIX_MAX_VOLUME)); }

} // namespace

struct SdlAudioBackend::State {
    struct Chunk {
        // Weak, so the cache does not keep a clip alive. Expiry also tells a dead clip from a new
        // one created at the same address, which is the map's key.
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes; // owned here; the chunk only points at them
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        // Holding the clip keeps forget_dead_clips from freeing the chunk while this voice is
        // recorded.
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        float volume = 1.0f;
    };

    bool audio_subsystem = false;
    bool open = false;
    bool warned_full = false;
    // The format the device really runs at, which may differ from the one open asks for; chunk_for
    // converts to these three values.
    int device_rate = 0;
    Uint16 device_format = 0;
    int device_channels = 0;
    int channels = 0;
    std::unordered_map<const AudioClip*, Chunk> chunks;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<VoiceId> channel_voice; // which voice a channel plays, 0: none

    Mix_Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);
    void forget_dead_clips();
    int free_channel();
    Voice* voice(VoiceId id);
};

// Returns the cached chunk or converts the clip and caches the result. Null means the clip cannot
// be played; a failure is not cached, so the next play tries again.
Mix_Chunk* SdlAudioBackend::State::chunk_for(const std::shared_ptr<const AudioClip>& clip) {
    const auto it = chunks.find(clip.get());
    if (it != chunks.end() && !it->second.clip.expired()) return it->second.chunk;
    // Besides freeing memory, this removes a stale entry under the same address, whose chunk
    // pointer would otherwise be overwritten and lost below.
    forget_dead_clips();
    // Mono 16-bit at the clip's rate, converted to what the device plays.
    const std::vector<int16_t> mono = clip->to_int16();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sample_rate(), device_format,
                          static_cast<Uint8>(device_channels), device_rate) < 0) {
        Log::warning("audio: clip " + clip->name() + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    Chunk c;
    c.clip = clip;
    const size_t in_bytes = mono.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 samples
    // are 2000 bytes, and with a len_mult of 4 that asks for 8000.
    c.bytes.resize(std::max<size_t>(in_bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)), 4));
    std::copy_n(reinterpret_cast<const Uint8*>(mono.data()), in_bytes, c.bytes.data());
    if (cvt.needed) {
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(in_bytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::warning("audio: clip " + clip->name() + " cannot be converted: " + SDL_GetError());
            return nullptr;
        }
        // The converted length is known only now. Shrinking a vector does not move its storage.
        c.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        c.bytes.resize(in_bytes);
    }
    if (c.bytes.empty()) return nullptr;
    // The mixer does not copy these bytes, and Mix_FreeChunk releases only the small chunk header
    // for them.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    if (!c.chunk) return nullptr;
    Mix_Chunk* out = c.chunk;
    // Moving the vector hands over its buffer unchanged, so the chunk's pointer into it stays
    // valid.
    chunks[clip.get()] = std::move(c);
    return out;
}

void SdlAudioBackend::State::forget_dead_clips() {
    for (auto it = chunks.begin(); it != chunks.end();) {
        // A clip no one holds any more plays on no voice either (voices hold
        // their clip), so its chunk can go.
        if (it->second.clip.expired()) {
            // Freed before the erase, because the erase releases the bytes the chunk points at.
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds an idle channel, or grows the mixer, or returns -1 at the limit. A paused channel counts
// as taken, so its voice can resume later.
int SdlAudioBackend::State::free_channel() {
    for (int ch = 0; ch < channels; ++ch) {
        if (!Mix_Playing(ch) && !Mix_Paused(ch)) {
            // A sound that ran to its end leaves its records behind; they are cleared here, when
            // the channel is reused.
            if (channel_voice[static_cast<size_t>(ch)] != 0) voices.erase(channel_voice[static_cast<size_t>(ch)]);
            channel_voice[static_cast<size_t>(ch)] = 0;
            return ch;
        }
    }
    if (channels >= kMostChannels) return -1;
    // Many sounds at once: more channels rather than dropping one.
    const int first_new = channels;
    // With 32 busy channels this asks for 64 and hands out channel 32, the first new one.
    // channel_voice must grow in step, as it is indexed by channel.
    channels = Mix_AllocateChannels(std::min(channels * 2, kMostChannels));
    channel_voice.resize(static_cast<size_t>(channels), 0);
    return channels > first_new ? first_new : -1;
}

// Gives the record only while its channel is still assigned to this id, so a late call cannot
// touch another voice's sound. The pointer is good until the entry is erased.
SdlAudioBackend::State::Voice* SdlAudioBackend::State::voice(VoiceId id) {
    const auto it = voices.find(id);
    if (it == voices.end()) return nullptr;
    const int ch = it->second.channel;
    if (ch < 0 || channel_voice[static_cast<size_t>(ch)] != id) return nullptr;
    return &it->second;
}

SdlAudioBackend::SdlAudioBackend() : state_(std::make_unique<State>()) {}

// Channels are halted first because the mixer reads chunk bytes while they play; only then can
// chunks and device go.
SdlAudioBackend::~SdlAudioBackend() {
    State& s = *state_;
    if (s.open) {
        Mix_HaltChannel(-1);
        s.voices.clear();
        for (auto& [clip, c] : s.chunks) Mix_FreeChunk(c.chunk);
        s.chunks.clear();
        Mix_CloseAudio();
    }
    if (s.audio_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
    State& s = *state_;
    if (s.open) return true;
    std::string error;
    {
        // Its scope ends before the warning below is logged, which would otherwise vanish into
        // /dev/null too.
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
        } else if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
            // Copied out before the shutdown, which may change the library's error text.
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!error.empty()) {
        Log::warning("No audio device (" + error + "): the game goes on without sound");
        return false;
    }
    s.audio_subsystem = true;
    Mix_QuerySpec(&s.device_rate, &s.device_format, &s.device_channels);
    s.channels = Mix_AllocateChannels(kFirstChannels);
    s.channel_voice.assign(static_cast<size_t>(s.channels), 0);
    s.open = true;
    return true;
}

bool SdlAudioBackend::is_open() const { return state_->open; }

void SdlAudioBackend::play_voice(const VoiceStart& v) {
    State& s = *state_;
    if (!s.open || !v.clip || v.clip->frame_count() == 0) return;
    Mix_Chunk* chunk = s.chunk_for(v.clip);
    if (!chunk) return;
    const int ch = s.free_channel();
    if (ch < 0) {
        // The flag is not cleared again, so a busy scene gives one warning rather than one per
        // sound.
        if (!s.warned_full) Log::warning("audio: every mixer channel is busy; some sounds are dropped");
        s.warned_full = true;
        return;
    }
    // Set before the start, as a channel keeps its last volume and the sound could begin at the
    // previous voice's level.
    Mix_Volume(ch, mixer_volume(v.volume));
    // The mixer counts extra repeats: 0 plays once, -1 loops without end. On failure nothing is
    // recorded and the channel stays free.
    if (Mix_PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) return;
    s.channel_voice[static_cast<size_t>(ch)] = v.id;
    s.voices[v.id] = {ch, v.clip, chunk, v.volume};
}

void SdlAudioBackend::stop_voice(VoiceId id) {
    State& s = *state_;
    if (State::Voice* v = s.voice(id)) {
        Mix_HaltChannel(v->channel);
        s.channel_voice[static_cast<size_t>(v->channel)] = 0;
    }
    // Outside the check, so a record whose channel has passed to another voice is dropped as well.
    s.voices.erase(id);
}

void SdlAudioBackend::set_voice_volume(VoiceId id, float volume) {
    if (State::Voice* v = state_->voice(id)) {
        v->volume = volume;
        Mix_Volume(v->channel, mixer_volume(volume));
    }
}

void SdlAudioBackend::set_voice_loop(VoiceId id, bool loop) {
    State::Voice* v = state_->voice(id);
    if (!v || !loop) return;
    // Starting on the same channel replaces what plays there and keeps the channel's volume, so
    // both records stay right.
    Mix_PlayChannel(v->channel, v->chunk, -1);
}

void SdlAudioBackend::set_voice_paused(VoiceId id, bool paused) {
    if (State::Voice* v = state_->voice(id)) {
        if (paused) {
            Mix_Pause(v->channel);
        } else {
            Mix_Resume(v->channel);
        }
    }
}

void SdlAudioBackend::set_master_volume(float volume) {
    // Voice volumes already carry the listener volume; silencing the whole
    // mix at once only spares a frame of sound before they are re-sent.
    if (state_->open && volume <= 0.0f) Mix_Volume(-1, 0);
}

int SdlAudioBackend::playing_voices() const {
    // Channel -1 asks for the count over all channels; a paused one still counts as playing.
    return state_->open ? Mix_Playing(-1) : 0;
}

} // namespace ws
