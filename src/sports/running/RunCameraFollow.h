#pragma once
// RunCameraFollow: keeps the run's camera behind and above the runner,
// following its distance and half its lane, but not its jumps, so a jump
// is seen as one. On a screen too narrow for the track at the scene's
// distance (portrait, a viewer's eye) it moves back along its own line of
// sight until the three lanes with a margin fit across the view, keeping
// its field of view: the runner stays where it stands on the screen and
// the view does not bend at its edges as a wide lens would.

#include "engine/core/behaviour.h"

namespace ws {
class Transform;
}

class RunCameraFollow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "RunCameraFollow"; }

    ws::Transform* target = nullptr;
    float back = 5.0f;      // metres behind the runner
    float height = 3.0f;    // metres above the ground
    float laneShare = 0.5f; // share of the runner's x the camera follows
    // Half the width that must fit across the view at the runner: the
    // track's outer edge with a margin, seen from a camera that follows
    // only part of the lane (the runner's lane offset it does not follow
    // is added by the scene).
    float fitHalfWidth = 2.4f;

    void late_update() override;

    // How much further than the scene's offset the camera stands for a view
    // of `aspect` (width / height) and vertical field of view `fov`
    // (degrees): 1 when `halfWidth` fits across it at `depth` (metres
    // along the line of sight), more when it does not.
    static float PullBackFor(float aspect, float fov, float halfWidth, float depth);
    // The factor applied in the last frame.
    float pullBack() const { return pullBack_; }

private:
    float pullBack_ = 1.0f;
};
