#pragma once
// MenuCameraFit: the run menu's camera on a screen narrower than it is tall
// opens its view a little, so the runner on the podium stands below the
// purse and distance cards at the top and above the mission card and the
// buttons at the bottom, as it does in landscape.

#include "engine/core/behaviour.h"

class MenuCameraFit : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "MenuCameraFit"; }

    static constexpr float kOpening = 0.6f; // share of the narrowing added to the field of view

    void late_update() override;

    // The field of view for a screen's aspect (width / height).
    static float FieldOfViewFor(float aspect, float landscapeFov);

private:
    float landscapeFov_ = 0.0f; // the scene's value, taken at the first frame
};
