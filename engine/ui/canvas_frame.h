#pragma once
// CanvasFrame: how an object's rectangle sits on screen, worked out from
// its parent's frame. The canvas system, the draw list and the pointer's
// raycast walk each canvas top-down and hand every object its parent's
// frame, so a frame costs one step, not a walk to the root with a component
// lookup at every level. screen_rect_of (rect_transform.h) answers single
// questions the same way from the root down.

#include "engine/core/math.h"

namespace ws {

class Canvas;
class GameObject;

struct CanvasFrame {
    Vector2 size;              // canvas units
    Vector2 pivot{0.5f, 0.5f}; // fraction of the own rectangle
    Vector2 pivot_px;          // screen pixels, y from the bottom
    Vector2 ppu{1, 1};         // pixels per canvas unit

    // Screen pixels, y from the bottom.
    Rect rect() const;
};

// The whole screen, for objects on no canvas.
CanvasFrame screen_frame(Vector2 screen);
// A root canvas: its size in canvas units over the screen, at its scale.
CanvasFrame root_canvas_frame(const Canvas& canvas, Vector2 screen);
// An object below a canvas, from its parent's frame. Brings the object's
// RectTransform in line with its Transform first (RectTransform::sync).
CanvasFrame child_canvas_frame(GameObject& object, const CanvasFrame& parent);

} // namespace ws
