#pragma once
// The canvas as the renderer draws it: each of the interface's draw items
// (images with their sprite and fill, raw images, labels, in the canvas's
// order) turned into coloured triangles or a text box in screen pixels,
// then the overlay's commands on top.

#include <vector>

#include "engine/render/render_frame.h"
#include "engine/ui/draw_list.h"

namespace ws {

class World;

// The triangles or text of one item, rotated about its rectangle's centre.
CanvasDraw canvas_draw_of(const DrawItem& item);

// The whole canvas of the world this frame, back to front.
void collect_canvas(World& world, CanvasLayer& layer);

// The overlay's commands of this frame (windows, boxes, labels), drawn over
// the canvas: backgrounds as rectangles, texts inside their padding.
void collect_overlay(World& world, CanvasLayer& layer);

} // namespace ws
