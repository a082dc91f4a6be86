#pragma once
// ChangeLane: on every obstacle and coin. Puts its object in a lane of the
// track (world x -1, 0 or 1; x 2 lies beside the track), keeping its world
// y and z.

#include "engine/core/behaviour.h"

class ChangeLane : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ChangeLane"; }

    int randomLane = 0; // the lane value last drawn

    // Any of the three lanes.
    void PositionLane();
    // Never the middle lane: the left lane two times in three, else beside
    // the track. The design used it under watch control, where the runner
    // keeps to the middle lane, and so no run there ever met an obstacle;
    // the track no longer calls it.
    void PositionNoLane();
    // The middle lane.
    void PositionCoinLane();

private:
    void SetX(float x);
};
