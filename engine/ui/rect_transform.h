#pragma once
// RectTransform: the rectangle of an interface object, relative to its
// parent's rectangle (or the canvas). Anchors are fractions of the parent;
// the pivot is the fraction of the own rectangle that the transform's local
// position places. As on the phone engine, the anchored position is the
// pivot's offset from the anchor point, and the Transform's local position
// stays the real position in the parent's space: code may move either, and
// the other follows.
//
// Objects under a canvas without a RectTransform take their parent's
// rectangle, moved by their local position.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    std::string_view type_name() const override { return "RectTransform"; }

    Vector2 anchor_min() const { return anchor_min_; }
    Vector2 anchor_max() const { return anchor_max_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 size_delta() const { return size_delta_; }
    void set_anchor_min(Vector2 v);
    void set_anchor_max(Vector2 v);
    void set_anchors(Vector2 min, Vector2 max);
    void set_pivot(Vector2 v);
    void set_size_delta(Vector2 v);

    Vector2 anchored_position();
    void set_anchored_position(Vector2 p);

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offset_min();
    Vector2 offset_max();
    void set_offset_min(Vector2 v);
    void set_offset_max(Vector2 v);

    // Size in canvas units; setting it keeps the anchors and the pivot.
    Vector2 size() const;
    void set_size(Vector2 size);
    void set_size_with_current_anchors(Axis axis, float size);
    // The own rectangle in canvas units around the pivot (x, y: lower left).
    Rect rect() const;

    // Anchors (0,0)-(1,1) with no offsets: fills the parent.
    void fill_parent();

    // The rectangle on screen in pixels, y from the bottom like touches,
    // after canvas scale, local scales and the panel poses of animated
    // panels above.
    Rect screen_rect();
    // Pixels per canvas unit at this object (x, y).
    Vector2 pixel_scale();

    // Makes the anchored position and the Transform agree (done by every
    // accessor; the canvas system calls it once a frame for all).
    void sync();
    // The same with the parent's size and pivot known (a top-down walk).
    void sync_in(Vector2 parent_size, Vector2 parent_pivot);
    // The size within a parent of that size.
    Vector2 size_in(Vector2 parent_size) const;

private:
    // The anchor point relative to the parent's pivot, in canvas units.
    Vector2 anchor_reference() const;
    Vector2 anchor_reference(Vector2 parent_size, Vector2 parent_pivot) const;

    Vector2 anchor_min_{0.5f, 0.5f};
    Vector2 anchor_max_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_delta_{100, 100};
    Vector2 anchored_{};
    Vector3 last_local_{};
};

// Screen rectangle of any object on a canvas (its RectTransform's, or its
// parent's moved by its local position).
Rect screen_rect_of(const GameObject& object);
// Pixels per canvas unit at that object.
Vector2 pixel_scale_of(const GameObject& object);

} // namespace ws
