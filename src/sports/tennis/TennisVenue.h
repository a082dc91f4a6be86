#pragma once
// The dressing of a tennis court: the surface with its texture, the lines,
// the net on its posts, the windscreen fences and the stands behind them,
// the umpire's chair and the ball kids. Everything here is only drawn and
// built once, when the scene loads: the volumes that play reads ("Cort",
// "Land", "Coin") belong to the court builder, not to the dressing.

#include "engine/core/math.h"

namespace ws {
class World;
}

namespace scenes {

// What the court is laid in. The texture follows the kind: a hard court is
// one painted colour inside a painted run-off, clay shows the drag brush's
// bands, grass the mower's stripes across the court.
struct CourtSurface {
    enum class Kind { Hard, Clay, Grass };
    Kind kind = Kind::Hard;
    ws::Color court = ws::Color::rgb8(46, 96, 170);  // inside the lines (the whole surface on clay and grass)
    ws::Color runoff = ws::Color::rgb8(60, 130, 84); // around them, on a hard court
    ws::Color sky = ws::Color::rgb8(120, 170, 220);  // the camera's background
};

// The house court of the ordinary match: blue inside green.
CourtSurface hard_court();
CourtSurface hard_court(ws::Color court, ws::Color runoff, ws::Color sky);
CourtSurface clay_court();
CourtSurface grass_court();

// Where the dressing stands, for whoever fills the stands with a crowd.
struct TennisVenueLayout {
    static constexpr float kFenceX = 13.0f;      // side windscreens, at the run-off's edge
    static constexpr float kFenceZ = 21.0f;      // the far windscreen
    static constexpr float kFenceHeight = 2.2f;
    static constexpr int kStandSteps = 3;        // tiers of the stands, rising away from the court
    static constexpr float kStepDepth = 1.1f;
    static constexpr float kStepRise = 0.9f;
    static constexpr float kUmpireX = -7.0f;     // the chair beside the net, on the player's left
};

void build_tennis_venue(ws::World& world, const CourtSurface& surface);

} // namespace scenes
