#pragma once
// CanvasSystem: keeps the canvas laid out and runs the overlay pass.
// At the start of the frame (before the event system casts the pointer) and
// again before drawing, it brings every RectTransform in line with its
// Transform and applies the grid layouts. Its render hook begins the
// overlay frame, calls every component's on_gui and ends the frame, so
// systems added after it (the renderer) find this frame's overlay commands.
//
// Add it after Input and before EventSystem and the renderer.

#include <vector>

#include "engine/core/system.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/overlay.h"

namespace ws {

class CanvasSystem : public System {
public:
    std::string_view system_name() const override { return "Canvas"; }
    static CanvasSystem* of(World& world);
    // The overlay of the world's canvas system (nullptr without one).
    static Overlay* overlay_of(World& world);

    void frame_begin(World& world) override { layout(world); }
    void render(World& world) override;

    Overlay& overlay() { return overlay_; }
    const Overlay& overlay() const { return overlay_; }
    // This frame's canvas, back to front.
    std::vector<DrawItem> draw_items(World& world) const { return collect_draw_items(world); }

    // Syncs rectangles and applies grid layouts, parents before children.
    static void layout(World& world);

private:
    Overlay overlay_;
};

} // namespace ws
