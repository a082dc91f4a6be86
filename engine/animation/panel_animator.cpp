/*
 * Builds the two-state panel controller from a duration, a start flag and a slide offset, and
 * gives an animator its own instance behind a shared pointer.
 */
#include "engine/animation/panel_animator.h"

#include <string>

#include "engine/animation/animator.h"

namespace ws {

AnimatorController panel_controller(float duration, bool open_by_default, Vector2 slide_from) {
    AnimatorController c;
    c.name = "Panel";
    c.add_bool("IsOpen", open_by_default);
    const std::string alpha(kPanelPoseAlpha), x(kPanelPoseX), y(kPanelPoseY);
    c.add_state("Closed", duration).with_pose(alpha, 0.0f).with_pose(x, slide_from.x).with_pose(y, slide_from.y);
    c.add_state("Open", duration).with_pose(alpha, 1.0f).with_pose(x, 0.0f).with_pose(y, 0.0f);
    // The default state and the first value of IsOpen come from one flag, so neither transition
    // condition holds at the start and the panel rests until IsOpen changes.
    c.default_state = open_by_default ? "Open" : "Closed";
    c.add_transition("Closed", "Open", duration).when_true("IsOpen");
    c.add_transition("Open", "Closed", duration).when_false("IsOpen");
    return c;
}

void setup_panel_animator(Animator& animator, bool open_at_start, Vector2 slide_from, float duration) {
    animator.set_controller(
        std::make_shared<const AnimatorController>(panel_controller(duration, open_at_start, slide_from)));
}

} // namespace ws
