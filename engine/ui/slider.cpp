/*
 * Turns pointer positions into values and values into bar anchors, for sliders and scroll bars. A
 * press or drag becomes a fraction of the control's screen rectangle, then passes through set,
 * which limits the value, redraws the bar and tells listeners if it changed. Both directions of
 * the mapping use the same reversal, so the bar stays under the pointer.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace ws {

namespace {

bool horizontal(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft; }
bool reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }

// 0..1 along the control's rectangle, in its direction.
float fraction_at(GameObject& o, SlideDirection d, Vector2 p) {
    const Rect r = screen_rect_of(o);
    // A rectangle without extent gives 0 rather than dividing by zero.
    const float t = horizontal(d) ? (r.width > 0 ? (p.x - r.x) / r.width : 0.0f)
                                  : (r.height > 0 ? (p.y - r.y) / r.height : 0.0f);
    const float c = mathf::clamp01(t);
    return reversed(d) ? 1.0f - c : c;
}

// Anchors of a bar covering [from, to] of its parent along the direction.
void place_bar(RectTransform& rt, SlideDirection d, float from, float to) {
    // Reversed, the bar is mirrored and its ends swap: 0 to 0.3 becomes 0.7 to 1, which keeps a no
    // greater than b.
    const float a = reversed(d) ? 1.0f - to : from;
    const float b = reversed(d) ? 1.0f - from : to;
    if (horizontal(d)) {
        rt.set_anchors({a, 0}, {b, 1});
    } else {
        rt.set_anchors({0, a}, {1, b});
    }
    // With zero offsets the bar's edges lie exactly on its anchors, whatever size it had before.
    rt.set_offset_min({0, 0});
    rt.set_offset_max({0, 0});
}

} // namespace

void Slider::set_range(float min, float max) {
    min_ = min;
    // A max below min collapses the range to min, so the clamp in set has ordered bounds.
    max_ = std::max(min, max);
    set(value_, true);
}

void Slider::set_whole_numbers(bool whole) {
    whole_ = whole;
    set(value_, true);
}

void Slider::set(float v, bool notify) {
    // NaN would pass through the clamp and never equal the stored value, so it becomes the
    // minimum.
    float next = std::isnan(v) ? min_ : mathf::clamp(v, min_, max_);
    if (whole_) next = std::round(next);
    if (next == value_) {
        // The bar can be out of date though the value is not: 5 in a range of 0 to 10 fills half,
        // after a change to 0 to 20 a quarter.
        update_visuals();
        return;
    }
    value_ = next;
    update_visuals();
    if (notify) on_value_changed_.invoke(value_);
}

float Slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::set_normalized_value(float t) { set_value(min_ + (max_ - min_) * mathf::clamp01(t)); }

void Slider::set_from_pointer(Vector2 p) {
    if (is_interactable()) set_normalized_value(fraction_at(game_object(), direction, p));
}

void Slider::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    set_from_pointer(e.position);
}

void Slider::on_drag(const PointerEvent& e) { set_from_pointer(e.position); }

void Slider::update_visuals() {
    if (fill_rect) place_bar(*fill_rect, direction, 0.0f, normalized_value());
}

void Scrollbar::set_size(float s) {
    size_ = mathf::clamp01(s);
    update_visuals();
}

void Scrollbar::set(float v, bool notify) {
    float next = std::isnan(v) ? 0.0f : mathf::clamp01(v);
    if (number_of_steps > 1) {
        const float steps = static_cast<float>(number_of_steps - 1);
        // Five positions have four gaps, so 0.3 becomes round(1.2) / 4 = 0.25.
        next = std::round(next * steps) / steps;
    }
    if (next == value_) {
        update_visuals();
        return;
    }
    value_ = next;
    update_visuals();
    if (notify) on_value_changed_.invoke(value_);
}

void Scrollbar::on_pointer_down(const PointerEvent& e) {
    Selectable::on_pointer_down(e);
    // A press counts as a first drag, so the handle jumps to the pointer at once.
    on_drag(e);
}

void Scrollbar::on_drag(const PointerEvent& e) {
    if (!is_interactable()) return;
    // The handle's centre follows the pointer.
    const float f = fraction_at(game_object(), direction, e.position);
    const float free = 1.0f - size_;
    // With size 0.2, f from 0.1 to 0.9 covers values 0 to 1; beyond that set clamps. A handle that
    // fills the bar has no travel and gives 0.
    set_value(free > 0.0f ? (f - size_ * 0.5f) / free : 0.0f);
}

void Scrollbar::update_visuals() {
    if (!handle_rect) return;
    // Value 0.5 and size 0.2 put the handle from 0.4 to 0.6.
    const float start = value_ * (1.0f - size_);
    place_bar(*handle_rect, direction, start, start + size_);
}

} // namespace ws
