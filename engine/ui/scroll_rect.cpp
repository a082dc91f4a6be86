/*
 * Moves the content under the viewport in response to drags, code and scroll bars, working in
 * screen pixels. Each of these ends in scroll_by, which limits the move, converts it to the
 * parent's units and shifts the anchored position. It then refreshes the bars and keeps the values
 * they show, so that update can tell a bar moved from outside from one written here. Without
 * content nothing moves.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"

namespace ws {

namespace {

// Where along [0, 1] the view sits over content on one axis.
float axis_position(float content_min, float content_size, float view_min, float view_size) {
    // Content at -50 and 300 wide under a view at 50 and 100 wide: free is 200, the position (50 +
    // 50) / 200 = 0.5. Content no larger than the view reads 0.
    const float free = content_size - view_size;
    return free > 0.0f ? mathf::clamp01((view_min - content_min) / free) : 0.0f;
}

// How many pixels the content may still move on one axis: [lo, hi].
void axis_limits(float content_min, float content_size, float view_min, float view_size, float& lo, float& hi) {
    const float free = std::max(0.0f, content_size - view_size);
    // content_min ranges over [view_min - free, view_min].
    lo = (view_min - free) - content_min;
    // For the same content and view, lo is -100 and hi is 100.
    hi = view_min - content_min;
}

} // namespace

Rect ScrollRect::view_rect() { return viewport ? viewport->screen_rect() : screen_rect_of(game_object()); }

Vector2 ScrollRect::normalized_position() {
    if (!content) return {};
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    return {axis_position(c.x, c.width, v.x, v.width), axis_position(c.y, c.height, v.y, v.height)};
}

void ScrollRect::set_normalized_position(Vector2 p) {
    if (!content) return;
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    // The inverse of axis_position: 0.5 with 200 pixels free and the view at 50 wants the content
    // at -50.
    const float want_x = v.x - mathf::clamp01(p.x) * std::max(0.0f, c.width - v.width);
    const float want_y = v.y - mathf::clamp01(p.y) * std::max(0.0f, c.height - v.height);
    scroll_by({horizontal ? want_x - c.x : 0.0f, vertical ? want_y - c.y : 0.0f});
}

void ScrollRect::scroll_by(Vector2 px) {
    if (!content) return;
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    float lo = 0, hi = 0;
    Vector2 move;
    if (horizontal) {
        axis_limits(c.x, c.width, v.x, v.width, lo, hi);
        // Zero is kept within the limits, so content already out of bounds is not pulled back by a
        // zero move, yet cannot go further out.
        move.x = mathf::clamp(px.x, std::min(lo, 0.0f), std::max(hi, 0.0f));
    }
    if (vertical) {
        axis_limits(c.y, c.height, v.y, v.height, lo, hi);
        move.y = mathf::clamp(px.y, std::min(lo, 0.0f), std::max(hi, 0.0f));
    }
    const Vector2 ppu = content->pixel_scale();
    const Vector3 s = content->transform().local_scale();
    // Pixels to the parent's units: the content's own scale is not part of its move.
    const Vector2 parent_ppu{s.x != 0 ? ppu.x / s.x : 1.0f, s.y != 0 ? ppu.y / s.y : 1.0f};
    // At 6 pixels per unit and an own scale of 2 the parent has 3, so 30 pixels become 10 units. A
    // zero scale gives no move instead of a division by zero.
    const Vector2 units{parent_ppu.x != 0 ? move.x / parent_ppu.x : 0.0f,
                        parent_ppu.y != 0 ? move.y / parent_ppu.y : 0.0f};
    content->set_anchored_position(content->anchored_position() + units);
    update_scrollbars();
}

void ScrollRect::on_drag(const PointerEvent& e) { scroll_by(e.delta); }

void ScrollRect::update() {
    Vector2 p = normalized_position();
    bool moved = false;
    // Compared with the value read back, not with the position: a bar of 5 steps shows 0.25 for a
    // view at 0.3, and must not drag the view there.
    if (horizontal_scrollbar && horizontal_scrollbar->value() != shown_h_) {
        p.x = horizontal_scrollbar->value();
        moved = true;
    }
    if (vertical_scrollbar && vertical_scrollbar->value() != shown_v_) {
        p.y = vertical_scrollbar->value();
        moved = true;
    }
    if (moved) set_normalized_position(p);
}

void ScrollRect::update_scrollbars() {
    if (!content) return;
    const Rect c = content->screen_rect();
    const Rect v = view_rect();
    const Vector2 p = normalized_position();
    if (horizontal_scrollbar) {
        horizontal_scrollbar->set_size(c.width > 0 ? v.width / c.width : 1.0f);
        horizontal_scrollbar->set_value_without_notify(p.x);
        // Read back after the write, since the bar may have snapped the value to a step.
        shown_h_ = horizontal_scrollbar->value();
    }
    if (vertical_scrollbar) {
        vertical_scrollbar->set_size(c.height > 0 ? v.height / c.height : 1.0f);
        vertical_scrollbar->set_value_without_notify(p.y);
        shown_v_ = vertical_scrollbar->value();
    }
}

} // namespace ws
