/*
 * Keeps keyframes sorted by time and interpolates linearly between them. The binary searches rely
 * on that order, which the constructors and add_key maintain.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace ws {

Curve::Curve(std::initializer_list<Keyframe> keys) : keys_(keys) { sort_keys(); }

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { sort_keys(); }

void Curve::sort_keys() {
    // Stable sorting keeps keys of equal time in the given order, so two keys at one time can form
    // a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void Curve::add_key(float time, float value) {
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
        return;
    }
    keys_.insert(it, Keyframe{time, value});
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The end checks above leave a time strictly between two keys, so both neighbours exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // Keys (0, 0) and (2, 10) give 2.5 at 0.5.
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

} // namespace ws
