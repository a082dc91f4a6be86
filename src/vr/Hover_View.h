#pragma once
// Hover_View: the preview menu's dwell driver: as Hover_RBtn, but a full
// bar only clicks; it opens nothing.

#include "src/vr/GazeDwell.h"
#include "src/platform/LaunchState.h"

class Hover_View : public vr::DwellBars {
public:
    std::string_view type_name() const override { return "Hover_View"; }
    inline static std::int32_t& ShotSN = launch_state().vr.preview.ShotSN;

    Hover_View() : DwellBars(launch_state().vr.preview, false) {}
};
