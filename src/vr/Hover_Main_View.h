#pragma once
// Hover_Main_View: a sport button of the preview menu: as Hover_Main, with
// a selection of its own for Hover_View.

#include "src/vr/GazeDwell.h"
#include "src/platform/LaunchState.h"

class Hover_Main_View : public vr::DwellButton {
public:
    std::string_view type_name() const override { return "Hover_Main_View"; }
    inline static bool& Hover_MB = launch_state().vr.preview.Hover_MB;

    Hover_Main_View() : DwellButton(launch_state().vr.preview) {}
};
