/*
 * Keeps two separate lists: the voices now live, found by id, and a log of plays in the order they
 * started. play_voice always updates the first and adds to the second only while records are kept.
 * No clip is ever played out here, so a voice, looping or not, stays live until stop_voice is
 * called for it. The queries only read these lists.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/audio/audio_clip.h"

namespace ws {

void NullAudioBackend::set_keep_records(bool keep) {
    keep_records_ = keep;
    // Only the log is dropped; live voices stay tracked. clear alone would keep the vector's
    // storage, hence the request to shrink it.
    if (!keep) {
        plays_.clear();
        plays_.shrink_to_fit();
    }
}

NullAudioBackend::Live* NullAudioBackend::find(VoiceId id) {
    for (Live& v : live_) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const NullAudioBackend::Live* NullAudioBackend::find(VoiceId id) const {
    return const_cast<NullAudioBackend*>(this)->find(id);
}

void NullAudioBackend::play_voice(const VoiceStart& voice) {
    // Starting a live id again overwrites its entry and unpauses it, so an id never appears twice.
    if (Live* v = find(voice.id)) {
        *v = Live{voice.id, voice.volume, voice.loop, false};
    } else {
        live_.push_back(Live{voice.id, voice.volume, voice.loop, false});
    }
    if (!keep_records_) return;
    // At 100000 records the oldest 50000 go in one erase, so the cost of shifting the rest is not
    // paid on each play. Pointers obtained from last do not survive this.
    if (plays_.size() >= kMaxRecords) {
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    }
    AudioPlayRecord r;
    r.id = voice.id;
    r.time = voice.time;
    r.game_time = voice.game_time;
    r.clip = voice.clip ? voice.clip->name() : std::string();
    r.source = std::string(voice.source_name);
    r.volume = voice.volume;
    r.loop = voice.loop;
    r.one_shot = voice.one_shot;
    r.muted = voice.volume <= 0.0f;
    r.position = voice.position;
    r.pitch = voice.pitch;
    r.variation = voice.variation;
    plays_.push_back(std::move(r));
}

void NullAudioBackend::stop_voice(VoiceId id) {
    if (Live* v = find(id)) {
        *v = live_.back();
        // The last entry fills the gap, which avoids shifting the others. The order of live_
        // changes, which is harmless because lookups go by id.
        live_.pop_back();
    }
}

void NullAudioBackend::set_voice_volume(VoiceId id, float volume) {
    if (Live* v = find(id)) v->volume = volume;
}

void NullAudioBackend::set_voice_loop(VoiceId id, bool loop) {
    if (Live* v = find(id)) v->loop = loop;
}

void NullAudioBackend::set_voice_paused(VoiceId id, bool paused) {
    if (Live* v = find(id)) v->paused = paused;
}

size_t NullAudioBackend::count(std::string_view clip) const {
    if (clip.empty()) return plays_.size();
    size_t n = 0;
    for (const AudioPlayRecord& r : plays_) n += r.clip == clip ? 1 : 0;
    return n;
}

const AudioPlayRecord* NullAudioBackend::last(std::string_view clip) const {
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it) {
        if (clip.empty() || it->clip == clip) return &*it;
    }
    return nullptr;
}

std::vector<AudioPlayRecord> NullAudioBackend::plays_of(std::string_view clip) const {
    std::vector<AudioPlayRecord> out;
    for (const AudioPlayRecord& r : plays_) {
        // An empty name is no wildcard here, unlike in count and last: it matches only plays
        // recorded with an empty clip name.
        if (r.clip == clip) out.push_back(r);
    }
    return out;
}

float NullAudioBackend::voice_volume(VoiceId id) const {
    const Live* v = find(id);
    return v ? v->volume : -1.0f;
}

bool NullAudioBackend::voice_paused(VoiceId id) const {
    const Live* v = find(id);
    return v && v->paused;
}

} // namespace ws
