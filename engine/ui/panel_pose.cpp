/*
 * Turns the Animator's pose values into a PanelPose; an Animator that is missing, disabled or
 * without a controller gives the neutral pose.
 */
#include "engine/ui/panel_pose.h"

#include "engine/animation/animator.h"
#include "engine/animation/panel_animator.h"
#include "engine/core/game_object.h"

namespace ws {

PanelPose panel_pose(const GameObject& object) {
    const Animator* a = object.get_component<Animator>();
    if (!a || !a->enabled() || !a->controller()) {
        return {};
    }
    return {a->pose_value(kPanelPoseAlpha, 1.0f), {a->pose_value(kPanelPoseX, 0.0f), a->pose_value(kPanelPoseY, 0.0f)}};
}

} // namespace ws
