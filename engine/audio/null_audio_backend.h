#pragma once
// NullAudioBackend: plays nothing and records every voice started, with its
// time, clip, source object, effective volume and loop flag, so tests and
// headless runs can read what would have been heard.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ws {

struct AudioPlayRecord {
    VoiceId id = 0;
    double time = 0.0;      // frame clock
    double game_time = 0.0; // scaled game time
    std::string clip;
    std::string source; // object name
    float volume = 0.0f; // effective
    bool loop = false;
    bool one_shot = false;
    bool muted = false; // heard at volume 0
    float pitch = 1.0f;     // a one-shot's variation
    float variation = 1.0f;
    Vector3 position;
};

class NullAudioBackend : public AudioBackend {
public:
    // Oldest records are dropped beyond this, so a long run stays small.
    static constexpr size_t kMaxRecords = 100000;
    static constexpr size_t kLiveRoom = 64;

    void play_voice(const VoiceStart& voice) override;
    void stop_voice(VoiceId id) override;
    void set_voice_volume(VoiceId id, float volume) override;
    void set_voice_loop(VoiceId id, bool loop) override;
    void set_voice_paused(VoiceId id, bool paused) override;
    void set_master_volume(float volume) override { master_volume_ = volume; }
    NullAudioBackend() { live_.reserve(kLiveRoom); }

    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    // Plays of that clip name (all plays for an empty name).
    size_t count(std::string_view clip = {}) const;
    // The latest play of that clip (of any clip for an empty name), or null.
    const AudioPlayRecord* last(std::string_view clip = {}) const;
    std::vector<AudioPlayRecord> plays_of(std::string_view clip) const;

    // Voices still sounding.
    size_t live_voices() const { return live_.size(); }
    bool is_live(VoiceId id) const { return find(id) != nullptr; }
    // Current effective volume of a live voice (-1 when not live).
    float voice_volume(VoiceId id) const;
    bool voice_paused(VoiceId id) const;
    float master_volume() const { return master_volume_; }

    void clear() { plays_.clear(); }
    // Off: voices are still tracked while they sound, but no play is
    // recorded (a normal run, which nobody reads the records of).
    void set_keep_records(bool keep);
    bool keeps_records() const { return keep_records_; }

private:
    struct Live {
        VoiceId id = 0;
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
    };
    Live* find(VoiceId id);
    const Live* find(VoiceId id) const;

    std::vector<AudioPlayRecord> plays_;
    // The voices sounding now: a few dozen at most, kept in a list that keeps
    // its room, so a play that is not recorded costs no heap.
    std::vector<Live> live_;
    float master_volume_ = 1.0f;
    bool keep_records_ = true;
};

// A sound device that plays nothing and keeps nothing: the product's
// headless runs and the frame-allocation tests, where no one reads what
// played.
class SilentAudioBackend : public AudioBackend {
public:
    void play_voice(const VoiceStart&) override {}
    void stop_voice(VoiceId) override {}
    void set_voice_volume(VoiceId, float) override {}
    void set_voice_loop(VoiceId, bool) override {}
    void set_voice_paused(VoiceId, bool) override {}
    void set_master_volume(float) override {}
};

} // namespace ws
