#pragma once
// ColorManager: the current palette's seven colours, on the scene object
// named "UI_ColorManager". PaletteApply writes them; they are there for
// elements that want the palette's colours.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class ColorManager : public ws::Behaviour {
public:
    static constexpr const char* kObjectName = "UI_ColorManager";

    std::string_view type_name() const override { return "ColorManager"; }

    ws::Color BG_001;
    ws::Color BG_002;
    ws::Color Spot_001;
    ws::Color Spot_002;
    ws::Color Icon_001;
    ws::Color Text_001;
    ws::Color Text_002;
};
