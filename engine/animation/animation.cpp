/*
 * Plays named clips by keeping a time and a weight for each, and mixes their track values when
 * asked for a pose. Calls that start, fade or stop clips only change these states; advance() then
 * moves times and weights and switches off what has ended. The last sampled value of each track is
 * kept beside the states, so a pose outlives its clips. Sampling skips disabled clips, so values
 * must be remembered before a clip is switched off.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ws {

// Maps a running time onto the clip, also for negative times. With length 2, Loop turns -0.5 into
// 1.5, and PingPong folds 3 back to 1 within its period of 4. A length of zero returns early,
// since fmod by zero gives NaN.
float AnimationClip::wrapped_time(float time) const {
    if (length <= 0.0f) return 0.0f;
    switch (wrap) {
    case WrapMode::Loop: {
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
        const float period = 2.0f * length;
        float t = std::fmod(time, period);
        if (t < 0.0f) t += period;
        return t <= length ? t : period - t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: return std::clamp(time, 0.0f, length);
    }
    return 0.0f;
}

void Animation::awake() { owner_name_ = game_object().name(); }

void Animation::start() {
    if (play_automatically && !default_clip.empty()) play(default_clip);
}

// Replacing a clip keeps its time, weight and enabled flag, so a playing clip carries on with the
// new curves. Adding a new one can move the vector's storage, so pointers from state() must not be
// kept across this call.
void Animation::add_clip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (AnimationState* s = state(clip->name)) {
        s->clip = std::move(clip);
        return;
    }
    AnimationState s;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

void Animation::remove_clip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.clip->name == name; });
}

AnimationState* Animation::state(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.clip->name == name) return &s;
    }
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const AnimationState& s : states_) {
        if (s.clip->name == name) return &s;
    }
    return nullptr;
}

void Animation::warn_unknown(std::string_view name) const {
    Log::warning("Animation on \"" + owner_name_ + "\": the clip \"" + std::string(name) +
                 "\" could not be played because it is not on the component");
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    if (!target) {
        warn_unknown(name);
        return false;
    }
    remember_pose();
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        s.enabled = false;
        s.time = 0.0f;
        s.weight = 0.0f;
        s.fade_rate = 0.0f;
    }
    // A clip that is still fading out counts as enabled, so it also keeps its time and only jumps
    // to full weight.
    if (!target->enabled) target->time = 0.0f;
    target->enabled = true;
    target->weight = target->target_weight = 1.0f;
    target->fade_rate = 0.0f;
    return true;
}

// Without a default clip this falls back to the one added first, which start() does not do.
bool Animation::play() {
    if (default_clip.empty()) {
        if (states_.empty()) return false;
        return play(states_.front().clip->name);
    }
    return play(default_clip);
}

bool Animation::cross_fade(std::string_view name, float fade_length) {
    AnimationState* target = state(name);
    if (!target) {
        warn_unknown(name);
        return false;
    }
    if (fade_length <= 0.0f) return play(name);
    remember_pose();
    // Weight per second for a full fade: 0.25 s gives 4, so a step of 0.05 s moves a weight by
    // 0.2. A clip already at 0.5 gets there in half the time.
    const float rate = 1.0f / fade_length;
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.target_weight = 0.0f;
        s.fade_rate = rate;
    }
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0.0f;
        target->weight = 0.0f;
    }
    target->target_weight = 1.0f;
    target->fade_rate = rate;
    return true;
}

void Animation::stop() {
    remember_pose();
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
        s.weight = 0.0f;
        s.fade_rate = 0.0f;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        remember_pose();
        s->enabled = false;
        s->time = 0.0f;
        s->weight = 0.0f;
        s->fade_rate = 0.0f;
    }
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = state(name)) s->time = 0.0f;
}

bool Animation::is_playing() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::is_playing(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

// Weights below 1 in total are filled up with the held value: weight 0.25 on 8 over a held 4 gives
// 2 + 3 = 5.
float Animation::pose_value(std::string_view track, float fallback) const {
    float weighted = 0.0f;
    float total = 0.0f;
    float plain = 0.0f;
    int count = 0;
    for (const AnimationState& s : states_) {
        if (!s.enabled) continue;
        const auto it = s.clip->tracks.find(track);
        if (it == s.clip->tracks.end()) continue;
        const float v = it->second.evaluate(s.clip->wrapped_time(s.time));
        weighted += s.weight * v;
        total += s.weight;
        plain += v;
        ++count;
    }
    const auto held = held_.find(track);
    if (count == 0) return held == held_.end() ? fallback : held->second;
    // Weights can add up to more than 1 during a fade, so the sum is normalised.
    if (total >= 1.0f) return weighted / total;
    // Fading in from rest: the rest of the weight keeps the earlier value.
    if (held != held_.end()) return weighted + (1.0f - total) * held->second;
    // With nothing held, the weights are scaled up to 1; if all are zero, a plain average avoids
    // dividing by zero.
    return total > 0.0f ? weighted / total : plain / static_cast<float>(count);
}

void Animation::remember_pose() {
    for (const AnimationState& s : states_) {
        if (!s.enabled) continue;
        // The fallback is never used here, because the track belongs to an enabled clip.
        for (const auto& [name, curve] : s.clip->tracks) held_[name] = pose_value(name, 0.0f);
    }
}

void Animation::advance(float dt) {
    if (dt <= 0.0f) return;
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.fade_rate > 0.0f) {
            const float delta = s.fade_rate * dt;
            // Clamping lands exactly on the target, which the equality test below relies on to end
            // the fade.
            s.weight = s.weight < s.target_weight ? std::min(s.target_weight, s.weight + delta)
                                                  : std::max(s.target_weight, s.weight - delta);
            if (s.weight == s.target_weight) s.fade_rate = 0.0f;
        }
        // A clip that ends this step ends exactly on its last frame.
        const bool at_end = s.clip->wrap == WrapMode::Once || s.clip->wrap == WrapMode::ClampForever;
        if (at_end && s.time >= s.clip->length - 1e-6f) s.time = s.clip->length;
    }
    // Values reached this step stay when a clip ends or fades out.
    remember_pose();
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        // ClampForever is left out: it holds its last frame and still counts as playing.
        const bool ended = s.clip->wrap == WrapMode::Once && s.time >= s.clip->length;
        // The target tells a finished fade-out from a fade-in that still has weight 0.
        const bool faded = s.target_weight == 0.0f && s.weight <= 0.0f;
        if (ended || faded) {
            s.enabled = false;
            s.time = 0.0f;
            s.weight = 0.0f;
            s.fade_rate = 0.0f;
        }
    }
}

} // namespace ws
