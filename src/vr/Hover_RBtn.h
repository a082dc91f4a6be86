#pragma once
// Hover_RBtn: the home menu's dwell driver. While the gaze rests on a sport
// button its bar fills over waitTime seconds; a full bar clicks once and
// opens the sport through the scene transition. The selected sport's
// preview picture shows. The selection survives scene changes, so the last
// chosen sport's preview shows on returning to the menu.

#include "src/vr/GazeDwell.h"
#include "src/platform/LaunchState.h"

class Hover_RBtn : public vr::DwellBars {
public:
    std::string_view type_name() const override { return "Hover_RBtn"; }
    // The selected sport index, 0 running .. 5 golf; kept for the whole launch.
    inline static std::int32_t& ShotSN = launch_state().vr.menu.ShotSN;

    Hover_RBtn() : DwellBars(launch_state().vr.menu, true) {}
};
