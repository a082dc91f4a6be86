#pragma once
// Feedback: what a big moment feels like besides its sound and its text: a
// short shake of the main camera's picture and a slow-motion moment (the
// game's time slowed for a breath, then back to full speed). One per sport
// scene, made at load by kit::add_feedback; play calls the statics:
//
//   kit::Feedback::shake(world());           // a strike, a perfect punch
//   kit::Feedback::slow_motion(world());     // a home run, a hole in one
//
// Both are off when the player chose "Reduced motion" (the int preference
// kReducedMotionKey at 1).
//
// Slow motion and the one pause (TimeScale) share the scene's time scale:
// slow motion only ever writes a scale above zero, never while the pause
// holds play, and waits out a pause (its own clock stands still) to go on
// where it was, so a pause is never lifted or deepened by it, and the pause
// never mistakes it for one. It ends by giving back full speed once.
// The shake moves only the picture (Camera::shake_offset): aiming, touch
// and the layout see the camera where play put it.
//
// Both run on the frame clock and take no heap after the scene starts.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/weak_ref.h"
#include "engine/render/camera.h"

namespace ws {
class World;
}

namespace kit {

inline constexpr const char* kReducedMotionKey = "ReducedMotion";

class Feedback : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "Feedback";
    // A strong hit's shake: how far the picture moves and turns at its
    // start, and how long it takes to settle.
    static constexpr float kShakeMetres = 0.06f;
    static constexpr float kShakeDegrees = 0.8f;
    static constexpr float kShakeSeconds = 0.35f;
    // A slow-motion moment: the game at this share of its speed, held, then
    // eased back over the last kSlowEaseShare of its length.
    static constexpr float kSlowScale = 0.3f;
    static constexpr float kSlowSeconds = 0.7f;
    static constexpr float kSlowEaseShare = 0.5f;

    std::string_view type_name() const override { return "Feedback"; }

    // The scene's, or null in a scene without one.
    static Feedback* of(const ws::World& world);
    // Through the scene's Feedback; nothing where it has none.
    static void shake(const ws::World& world, float strength = 1.0f);
    static void slow_motion(const ws::World& world, float scale = kSlowScale, float seconds = kSlowSeconds);

    void start_shake(float strength = 1.0f);
    void start_slow_motion(float scale = kSlowScale, float seconds = kSlowSeconds);

    bool shaking() const { return shake_left_ > 0.0f; }
    bool slowed() const { return slow_left_ > 0.0f; }
    // The player's choice, read when the scene starts.
    bool reduced_motion() const { return reduced_; }

    void awake() override;
    void late_update() override;
    void on_destroy() override;

private:
    void settle_camera();
    bool play_held() const;

    ws::WeakRef<ws::Camera> shaken_;
    float shake_left_ = 0.0f;
    float shake_strength_ = 0.0f;
    float shake_time_ = 0.0f;
    float slow_left_ = 0.0f;
    float slow_length_ = 0.0f;
    float slow_scale_ = 1.0f;
    bool reduced_ = false;
};

// Makes the scene's Feedback (once; a second call finds the first).
Feedback& add_feedback(ws::World& world);

} // namespace kit
