#pragma once
// RunCameraFollow: keeps the run's camera behind and above the runner,
// following its distance and half its lane, but not its jumps, so a jump
// is seen as one.

#include "engine/core/behaviour.h"

class RunCameraFollow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "RunCameraFollow"; }

    ws::Transform* target = nullptr;
    float back = 5.0f;   // metres behind the runner
    float height = 3.0f; // metres above the ground
    float laneShare = 0.5f; // share of the runner's x the camera follows

    void late_update() override;
};
