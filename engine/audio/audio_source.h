#pragma once
// AudioSource: plays clips from its object. Its own clip plays with play()
// (looping or once); play_one_shot layers short clips over it. Audio runs on
// the frame clock like a real device, so pausing the game (time scale 0)
// does not hold sounds. A source that is disabled, deactivated or destroyed
// falls silent.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace ws {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    // Room for the shots a source overlaps in play, taken as it is made (at
    // scene load), so no shot in play grows the list.
    AudioSource() { shots_.reserve(kShotsAtOnce); }
    std::string_view type_name() const override { return "AudioSource"; }

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;   // may change while playing
    float volume = 1.0f; // 0..1; may change while playing
    bool mute = false;
    // Plays the clip whenever the source becomes enabled and active.
    bool play_on_awake = false;

    // Starts the clip from its beginning (again, if it plays already).
    void play();
    // Plays `one_shot` once over whatever plays, at volume x volume_scale.
    void play_one_shot(const std::shared_ptr<const AudioClip>& one_shot, float volume_scale = 1.0f);
    // Stops the clip and every one-shot.
    void stop();
    void pause();
    void unpause();

    // The source's own clip sounds: started, not paused, not played out
    // (one-shots do not count).
    bool is_playing() const;
    bool is_paused() const { return main_ && main_->paused; }
    // Seconds into the clip (within the loop when looping).
    float time() const;
    size_t playing_one_shots() const;
    // The object is destroyed once nothing of this source sounds any more
    // (play_clip_at_point's temporary objects).
    void set_destroy_object_when_done(bool destroy) { destroy_when_done_ = destroy; }
    bool destroys_object_when_done() const { return destroy_when_done_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    // The audio system's per-frame work: ends voices that have played out
    // and passes volume and loop changes on. Returns whether anything of this
    // source still sounds.
    bool update_voices(AudioSystem& system);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;
        double start = 0.0;      // frame clock when it started (moved on by pauses and loops)
        double paused_at = 0.0;
        bool paused = false;
        bool one_shot = false;
        float sent_volume = -1.0f;
        bool sent_loop = false;
    };

    double now() const;
    double position(const Voice& v) const;
    bool played_out(const Voice& v, bool looping) const;
    float effective_volume(float scale) const;
    Voice start_voice(const std::shared_ptr<const AudioClip>& c, float scale, bool one_shot, bool looping);
    void end_voice(const Voice& v);
    void set_paused(bool paused);
    void warn_inactive();

    static constexpr size_t kShotsAtOnce = 32; // a ball among the pins overlaps many
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool destroy_when_done_ = false;
    bool warned_no_clip_ = false;
    bool warned_inactive_ = false;
};

} // namespace ws
