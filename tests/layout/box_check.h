#pragma once
// The layout check's boxes: a frame seen as a player sees its shapes. Every
// picture of the canvas (plates, cards, buttons, pictures) and every text is
// a box in screen pixels; every part of the play that matters (the player,
// the ball, the pins, the opponent's face, the note lane) is a box too, the
// 3D ones projected from their shapes through the camera that draws them.
//
//   What fails                  how it is judged
//   plates overlap              two boxes of one layer, one of them a text
//                               or a plate (a picture carrying text), cross
//                               where both paint (neither stands wholly on
//                               the other), or the later covers the other
//   covers the play             a picture of the screen (not an open
//                               overlay, nor a call-out that leaves by
//                               itself) covers more than kCoveredPlay of a
//                               part of the play's box; or trails and
//                               particles cover more than kEffectShare of
//                               the screen
//   off screen                  a plate (a picture carrying text) or a card
//                               of the immediate overlay leaves the screen
//   out of frame                less than kInFrame of the player, the
//                               opponent or the pins is on the screen
//   above an open overlay       something drawn after an open covering panel
//                               (quit, advertisement, result card) that is
//                               not part of it
//   hides                       the player's own opaque figure stands in
//                               front of more than kHiddenTarget of the
//                               opponent's face or the ball
//
// Touches of a few pixels (a shadow, anti-aliasing) are not faults. The play
// is judged only while no overlay is open: an open panel may cover it.

#include <string>
#include <vector>

#include "engine/render/render_frame.h"
#include "tests/layout/layout_check.h"

namespace ws {
class CanvasFonts;
class World;
}

namespace layout {

// Pixels two boxes may share before they count as overlapping.
inline constexpr float kTouchSlack = 6.0f;
inline constexpr float kCoveredPlay = 0.25f;
inline constexpr float kInFrame = 0.8f;
inline constexpr float kHiddenTarget = 0.3f;
// Trails and particles may cover this share of the screen.
inline constexpr float kEffectShare = 0.15f;

// A part of the play, found by the path of its objects (a 3D figure: every
// shape at or below that path; a canvas object: its pictures).
struct PlayPart {
    std::string what; // "the player", "the ball" ...
    std::string path; // "/Boxer", "/Canvas/Game/NoteLane"
    bool in_frame = false;   // must stay on the screen
    bool uncovered = false;  // no picture of the screen may cover it
    bool own_figure = false; // the player's figure: must hide no `behind_own` part
    bool behind_own = false; // must not be hidden by the player's own figure
};
using ScenePlay = std::vector<PlayPart>;

// The animated panels open in the world and the advertisement card, by the
// paths of their objects. One of them is an overlay where it draws a picture
// over the whole screen; a call-out (an open panel without a button: a
// "STRIKE!") may stand over the play for its moment.
struct OpenPanels {
    std::vector<std::string> panels;
    std::vector<std::string> callouts;
};
OpenPanels open_panels(ws::World& world);

std::vector<Failure> check_boxes(const ws::RenderFrame& frame, const ws::CanvasFonts& fonts, const OpenPanels& open,
                                 const ScenePlay& play);

} // namespace layout
