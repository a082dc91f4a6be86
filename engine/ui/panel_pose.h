#pragma once
// The pose an animated panel is in: its animator's state says how far a
// panel has slid and faded (pose values "alpha", "x", "y"; see
// engine/animation/panel_animator.h). Drawing multiplies the alpha into the
// panel's subtree; layout and the pointer both see the offset, so buttons
// are hit where they are drawn.

#include "engine/core/math.h"

namespace ws {

class GameObject;

struct PanelPose {
    float alpha = 1.0f;
    Vector2 offset; // canvas units (reference pixels)
};

// The pose from the enabled Animator on this object; the neutral pose
// without one.
PanelPose panel_pose(const GameObject& object);

} // namespace ws
