#pragma once
// ScrollRect: a viewport onto larger content that a drag moves along the
// permitted axes, kept inside the content's bounds. Normalised positions
// run 0..1: horizontally 0 shows the content's left edge, vertically 0 its
// bottom edge. Scroll bars, when set, follow and steer it.

#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace ws {

class ScrollRect : public Component, public DragHandler {
public:
    std::string_view type_name() const override { return "ScrollRect"; }

    RectTransform* content = nullptr;
    // The visible area; this object's rectangle when unset.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    Scrollbar* horizontal_scrollbar = nullptr;
    Scrollbar* vertical_scrollbar = nullptr;

    Vector2 normalized_position();
    void set_normalized_position(Vector2 p);
    // Moves the content by screen pixels, within its bounds.
    void scroll_by(Vector2 pixels);

    void on_drag(const PointerEvent& e) override;
    void start() override { update_scrollbars(); }
    // A scroll bar moved by the player steers the view.
    void update() override;

private:
    Rect view_rect();
    void update_scrollbars();
    float shown_h_ = -1.0f; // scroll bar values last written
    float shown_v_ = -1.0f;
};

} // namespace ws
