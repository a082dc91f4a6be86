#pragma once
// ToggleSender: a toggle's label follows the toggle: ToggleOn while it is
// on, ToggleOff while it is off.

#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}

class ToggleSender : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ToggleSender"; }

    ws::Text* ToggleText = nullptr;
    std::string ToggleOn;
    std::string ToggleOff;

    void update() override;
};
