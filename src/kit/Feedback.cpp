#include "src/kit/Feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "src/kit/TimeScale.h"

namespace kit {

namespace {

// Three unrelated wobbles per axis: a shake that never repeats visibly and
// draws nothing from the game's random source.
float wobble(float t, float a, float b, float c) {
    return (std::sin(t * a) + 0.6f * std::sin(t * b + 1.3f) + 0.35f * std::sin(t * c + 2.1f)) / 1.95f;
}

} // namespace

Feedback* Feedback::of(const ws::World& world) { return world.find_object_of_type<Feedback>(); }

void Feedback::shake(const ws::World& world, float strength) {
    if (Feedback* f = of(world)) f->start_shake(strength);
}

void Feedback::slow_motion(const ws::World& world, float scale, float seconds) {
    if (Feedback* f = of(world)) f->start_slow_motion(scale, seconds);
}

void Feedback::awake() { reduced_ = ws::Preferences::current().get_int(kReducedMotionKey, 0) == 1; }

void Feedback::start_shake(float strength) {
    if (reduced_ || !(strength > 0.0f)) return;
    // A second hit while the first still shakes: the stronger of the two, from now.
    shake_strength_ = std::max(std::min(strength, 2.0f), shaking() ? shake_strength_ * shake_left_ / kShakeSeconds : 0.0f);
    shake_left_ = kShakeSeconds;
}

void Feedback::start_slow_motion(float scale, float seconds) {
    if (reduced_ || !(seconds > 0.0f)) return;
    slow_scale_ = std::clamp(scale, 0.05f, 1.0f);
    slow_length_ = seconds;
    slow_left_ = seconds;
}

bool Feedback::play_held() const {
    const TimeScale* pause = TimeScale::of(world());
    return (pause && pause->holding()) || world().time().time_scale <= 0.0f;
}

void Feedback::settle_camera() {
    if (ws::Camera* camera = shaken_.get()) {
        camera->shake_offset = {};
        camera->shake_angles = {};
    }
    shaken_.reset();
}

void Feedback::late_update() {
    const float dt = world().time().unscaled_delta_time;
    const bool held = play_held();
    if (shaking()) {
        ws::Camera* camera = ws::Camera::main(world());
        if (camera != shaken_.get()) settle_camera();
        if (held) {
            settle_camera(); // a still picture under the pause card
        } else if (camera) {
            shake_left_ = std::max(0.0f, shake_left_ - dt);
            shake_time_ += dt;
            // Strong at once, settling to nothing.
            const float k = shake_strength_ * (shake_left_ / kShakeSeconds) * (shake_left_ / kShakeSeconds);
            const float t = shake_time_;
            camera->shake_offset = ws::Vector3{wobble(t, 71.0f, 113.0f, 173.0f), wobble(t, 83.0f, 127.0f, 191.0f), 0.0f} *
                                   (kShakeMetres * k);
            camera->shake_angles = ws::Vector3{wobble(t, 67.0f, 109.0f, 157.0f), wobble(t, 79.0f, 131.0f, 181.0f),
                                               wobble(t, 89.0f, 139.0f, 199.0f)} *
                                   (kShakeDegrees * k);
            shaken_ = camera;
            if (!shaking()) settle_camera();
        }
    }
    if (slowed() && !held) {
        slow_left_ = std::max(0.0f, slow_left_ - dt);
        const float ease = slow_length_ * kSlowEaseShare;
        // Held at the slow scale, then eased back to full speed.
        const float back = ease > 0.0f ? std::clamp(1.0f - slow_left_ / ease, 0.0f, 1.0f) : 1.0f;
        const float eased = back * back * (3.0f - 2.0f * back);
        world().time().time_scale = slowed() ? slow_scale_ + (1.0f - slow_scale_) * eased : 1.0f;
    }
}

void Feedback::on_destroy() {
    settle_camera();
    // A scene left in slow motion does not leave the next one slow (the
    // pause's own leaving gives back full speed as well).
    if (slowed() && world().time().time_scale > 0.0f) world().time().time_scale = 1.0f;
}

Feedback& add_feedback(ws::World& world) {
    if (Feedback* existing = Feedback::of(world)) return *existing;
    return world.create_object(Feedback::kObjectName).add_component<Feedback>();
}

} // namespace kit
