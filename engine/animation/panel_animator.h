#pragma once
// The controller every menu panel uses: states "Closed" and "Open", driven
// by the bool "IsOpen". Opening fades the panel in (alpha 0 -> 1) while it
// slides from `slide_from` (canvas units) to its place; closing plays the
// same motion back. The panel reaches "Open" only when the motion is over.

#include <memory>
#include <string_view>

#include "engine/animation/animator_controller.h"
#include "engine/core/math.h"

namespace ws {

class Animator;

// Pose values the panel states carry (the canvas reads them).
inline constexpr std::string_view kPanelPoseAlpha = "alpha";
inline constexpr std::string_view kPanelPoseX = "x";
inline constexpr std::string_view kPanelPoseY = "y";

inline constexpr float kPanelMotionSeconds = 0.35f;

AnimatorController panel_controller(float duration = kPanelMotionSeconds, bool open_by_default = false,
                                    Vector2 slide_from = {0.0f, -80.0f});

// Gives the animator a panel controller of its own.
void setup_panel_animator(Animator& animator, bool open_at_start, Vector2 slide_from = {0.0f, -80.0f},
                          float duration = kPanelMotionSeconds);

} // namespace ws
