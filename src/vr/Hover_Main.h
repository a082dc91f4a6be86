#pragma once
// Hover_Main: a sport button of the home menu chosen by gaze. Gaze in
// plays the roll-over and selects the button's sport for Hover_RBtn; gaze
// out lets the selected bar drop.

#include "src/vr/GazeDwell.h"
#include "src/platform/LaunchState.h"

class Hover_Main : public vr::DwellButton {
public:
    std::string_view type_name() const override { return "Hover_Main"; }
    // True while the gaze rests on one of the menu's sport buttons.
    inline static bool& Hover_MB = launch_state().vr.menu.Hover_MB;

    Hover_Main() : DwellButton(launch_state().vr.menu) {}
};
