#pragma once
// Mixer: sums the voices a sound device plays into its output, in floats,
// through one gain per bus and a limiter on the master, so that however many
// hits land at once the output never clips. It knows nothing of SDL: the
// device's callback asks it for frames (on the device's thread); the main
// thread starts, changes and ends voices between the callbacks (the caller
// holds the device's lock for both).
//
// Every voice slot is made up front: starting a voice in play takes no heap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_backend.h"

namespace ws {

class AudioClip;

// What a voice is mixed into; each bus has its own gain (clip_bus names the
// bus of a clip).
enum class AudioBus : uint8_t { Effects, Ambience, Music };
inline constexpr size_t kAudioBusCount = 3;
AudioBus clip_bus(std::string_view clip_name);

class Mixer {
public:
    // Beyond this many voices at once a new one is dropped (a burst of pins
    // is a few dozen).
    static constexpr size_t kMaxVoices = 128;
    // The limiter holds every sample under this (about -1 dBFS) and lets the
    // gain come back over kReleaseSeconds, so a loud hit ducks the mix
    // briefly instead of clipping it.
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.25f;
    // Gains of the buses: a few overlapping hits at full volume still sum
    // near the ceiling, with the music and ambience beneath them.
    static constexpr std::array<float, kAudioBusCount> kBusGains{0.7f, 0.4f, 0.5f};

    explicit Mixer(int device_rate = 44100);

    // False when every slot is taken.
    bool start(const VoiceStart& voice);
    void stop(VoiceId id);
    void set_volume(VoiceId id, float volume);
    // Looping on after a voice played once carries on from where it is.
    void set_loop(VoiceId id, bool loop);
    void set_paused(VoiceId id, bool paused);
    void set_master(float volume) { master_ = volume; }
    void set_bus_gain(AudioBus bus, float gain) { bus_gains_[static_cast<size_t>(bus)] = gain; }

    // Interleaved stereo floats, `frames` of them, each within the ceiling.
    void mix(float* out, size_t frames);
    // The same as 16-bit samples, as devices take them.
    void mix_int16(int16_t* out, size_t frames);

    // Voices sounding now (not played out, paused ones included).
    int sounding() const;
    // Slots of played-out voices are freed here (their clips let go), on the
    // main thread.
    void release_finished();

private:
    struct Voice {
        VoiceId id = 0;                         // 0: the slot is free
        std::shared_ptr<const AudioClip> clip;  // keeps the samples alive
        const float* samples = nullptr;
        size_t count = 0;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per output frame (pitch and rates)
        float volume = 1.0f;
        float variation = 1.0f; // the one-shot's gain jitter
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool paused = false;
        bool done = false;
    };
    Voice* find(VoiceId id);

    static constexpr size_t kBlock = 256;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<float, kBlock> scratch_{}; // one block of the mono sum
    std::array<float, kAudioBusCount> bus_gains_ = kBusGains;
    int device_rate_;
    float master_ = 1.0f;
    float gain_ = 1.0f;    // the limiter's gain now
    float release_ = 0.0f; // the share of the way back to 1 it goes each frame
};

} // namespace ws
