/*
 * Each Position method stores a lane value in randomLane and then moves the object through SetX.
 */
#include "src/sports/running/ChangeLane.h"

#include "engine/core/world.h"

namespace {
constexpr float kBesideTrack = 2.0f;
} // namespace

void ChangeLane::SetX(float x) {
    ws::Vector3 p = transform().position();
    p.x = x;
    transform().set_position(p);
}

void ChangeLane::PositionLane() {
    randomLane = world().random().range(-1, 2);
    SetX(static_cast<float>(randomLane));
}

void ChangeLane::PositionNoLane() {
    randomLane = world().random().range(-1, 2);
    // Draws of -1 and 0 both give x -1 and a draw of 1 gives x 2, so randomLane can differ from
    // the final x.
    SetX(randomLane == 1 ? kBesideTrack : -1.0f);
}

void ChangeLane::PositionCoinLane() {
    randomLane = 0;
    SetX(0.0f);
}
