#pragma once
// RunCameraFollow: keeps the run's camera behind and above the runner,
// following its distance and half its lane, but not its jumps, so a jump
// is seen as one. On a narrow screen (portrait) it widens the camera's
// vertical field of view so the three lanes, with a margin, fit across it.

#include "engine/core/behaviour.h"

namespace ws {
class Transform;
}

class RunCameraFollow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "RunCameraFollow"; }

    // Half the horizontal angle the track needs from behind the runner:
    // the far lane with the runner's width and a margin, the camera
    // following half the lane, at the camera's distance.
    static constexpr float kTrackHalfAngle = 26.0f;
    static constexpr float kMaxFieldOfView = 90.0f;

    ws::Transform* target = nullptr;
    float back = 5.0f;   // metres behind the runner
    float height = 3.0f; // metres above the ground
    float laneShare = 0.5f; // share of the runner's x the camera follows

    void late_update() override;

    // The vertical field of view for a screen's aspect (width / height):
    // the landscape value, or wider so that the horizontal half-angle is at
    // least `halfWidthAngle` (degrees).
    static float FieldOfViewFor(float aspect, float landscapeFov, float halfWidthAngle);

private:
    float landscapeFov_ = 0.0f; // the scene's value, taken at the first frame
};
