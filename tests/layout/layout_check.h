#pragma once
// The layout check: reads one frame's canvas as a player sees it and names
// every text that cannot be read. Texts are measured line by line with the
// canvas's own fonts (the glyphs the GL renderer draws), so a failure is
// about drawn text, not about boxes.
//
//   What fails                     how it is judged
//   two texts overlap              glyph bands of their lines intersect, with
//                                  no opaque picture drawn between the two
//   off the screen                 a line's band leaves the screen
//   out of its box                 a line is wider, or the lines taller, than the label's box
//   a word broken                  wrapping cut a word (a number) in two
//   too small                      a text's em is below kMinTextPixels; in a
//                                  viewer, spans less than the viewer's
//                                  least angle (ws::kViewerMinTextDegrees)
//   lone word                      wrapping left one short word alone on the last line
//   low contrast                   text against what lies beneath it (the pictures
//                                  under it over the 3D world's colour) below kMinContrast;
//                                  a text with a halo (outline) is read against its halo
//
// Texts hidden under an opaque picture drawn later are not looked at.

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"

namespace ws {
class CanvasFonts;
}

namespace layout {

inline constexpr float kMinContrast = 3.0f;
// Texts fainter than this (mid-fade, ghosted) are not read.
inline constexpr float kVisibleAlpha = 0.3f;
// A screen's text is read from arm's length: below this size (pixels of the
// screen) its letters blur.
inline constexpr float kMinTextPixels = 12.0f;
// A last line this much shorter than the one above it holding one word
// reads as a word left behind.
inline constexpr float kLoneWordShare = 0.15f;

struct Failure {
    std::string what; // "overlap", "off screen", "out of box", "broken word", "contrast", "too small"
    std::string message;
};

// degrees_per_pixel: in a viewer the angle one pixel of the frame spans (0
// outside one: no angular rule).
std::vector<Failure> check_frame(const ws::RenderFrame& frame, const ws::CanvasFonts& fonts, float degrees_per_pixel = 0.0f);

// A rectangle as the check's messages write it: "[x 10..200, y 40..80]".
std::string rect_text(const ws::Rect& r);

// The colour a canvas item paints at a point (alpha 0 where it does not).
ws::Color paint_at(const ws::CanvasDraw& d, ws::Vector2 p);

// Half extents of a primitive in its own space (round shapes by their box).
ws::Vector3 half_extent(ws::Primitive p);

// Where a ray (origin o, direction d, in a shape's own space) enters a box
// of those half extents about the origin; < 0 when it misses.
float slab_hit(ws::Vector3 o, ws::Vector3 d, ws::Vector3 half);

// WCAG's contrast ratio of two opaque colours (1 .. 21).
float contrast_ratio(ws::Color a, ws::Color b);

} // namespace layout
