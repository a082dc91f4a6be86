#pragma once
// Animation: plays named clips on its object, one at a time or cross-faded
// into each other. The AnimatorSystem advances it with the animators, by
// the scaled frame time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace ws {

// One clip's playback on an Animation.
struct AnimationState {
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f; // seconds since the clip started
    float speed = 1.0f;
    float weight = 0.0f;
    bool enabled = false; // playing (also while fading out)

    const std::string& name() const { return clip->name; }
    float length() const { return clip->length; }
    float normalized_time() const { return clip->length > 0.0f ? time / clip->length : 1.0f; }

private:
    friend class Animation;
    float target_weight = 0.0f;
    float fade_rate = 0.0f; // weight per second; 0: no fade running
};

class Animation : public Component {
public:
    std::string_view type_name() const override { return "Animation"; }

    // A clip of the same name replaces the earlier one.
    void add_clip(std::shared_ptr<const AnimationClip> clip);
    void add_clip(AnimationClip clip) { add_clip(std::make_shared<const AnimationClip>(std::move(clip))); }
    void remove_clip(std::string_view name);
    bool has_clip(std::string_view name) const { return state(name) != nullptr; }
    size_t clip_count() const { return states_.size(); }
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;

    // The clip played by play() and, when play_automatically, at start.
    std::string default_clip;
    bool play_automatically = true;

    // Starts the clip at once and stops every other. A clip already playing
    // carries on from where it is. False (and a warning) for an unknown clip.
    bool play(std::string_view name);
    bool play();
    // Fades the clip in over `fade_length` seconds and the others out.
    bool cross_fade(std::string_view name, float fade_length = 0.3f);
    void stop();
    void stop(std::string_view name);
    void rewind(std::string_view name);

    bool is_playing() const;
    bool is_playing(std::string_view name) const;

    // The value of a track, blended over the playing clips by weight. Once
    // nothing plays, the last sampled value stays; `fallback` before any.
    float pose_value(std::string_view track, float fallback = 0.0f) const;

    void advance(float dt);

    void awake() override;
    void start() override;

private:
    void remember_pose();
    void warn_unknown(std::string_view name) const;

    std::vector<AnimationState> states_;
    std::map<std::string, float, std::less<>> held_; // last sampled values
    std::string owner_name_ = "?";
};

} // namespace ws
