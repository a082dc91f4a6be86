#pragma once
// NullAudioBackend: plays nothing and records every voice started, with its
// time, clip, source object, effective volume and loop flag, so tests and
// headless runs can read what would have been heard.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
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
    Vector3 position;
};

class NullAudioBackend : public AudioBackend {
public:
    // Oldest records are dropped beyond this, so a long run stays small.
    static constexpr size_t kMaxRecords = 100000;

    void play_voice(const VoiceStart& voice) override;
    void stop_voice(VoiceId id) override;
    void set_voice_volume(VoiceId id, float volume) override;
    void set_voice_loop(VoiceId id, bool loop) override;
    void set_voice_paused(VoiceId id, bool paused) override;
    void set_master_volume(float volume) override { master_volume_ = volume; }

    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    // Plays of that clip name (all plays for an empty name).
    size_t count(std::string_view clip = {}) const;
    // The latest play of that clip (of any clip for an empty name), or null.
    const AudioPlayRecord* last(std::string_view clip = {}) const;
    std::vector<AudioPlayRecord> plays_of(std::string_view clip) const;

    // Voices still sounding.
    size_t live_voices() const { return live_.size(); }
    bool is_live(VoiceId id) const { return live_.count(id) != 0; }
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
        float volume = 0.0f;
        bool loop = false;
        bool paused = false;
    };
    std::vector<AudioPlayRecord> plays_;
    std::unordered_map<VoiceId, Live> live_;
    float master_volume_ = 1.0f;
    bool keep_records_ = true;
};

} // namespace ws
