#pragma once
// CaptionPlate: the dark card under a HUD caption that stands over the 3D
// world, shown only while the caption has something to say (a countdown
// that has ended leaves no empty card behind).

#include "engine/core/behaviour.h"

namespace ws {
class Image;
class Text;
} // namespace ws

class CaptionPlate : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CaptionPlate"; }

    ws::Text* caption = nullptr;
    ws::Image* plate = nullptr;

    void late_update() override;
};
