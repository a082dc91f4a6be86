#pragma once
// ToggleSender1: a toggle that fades a companion button in while it is on
// and out while it is off, and labels itself. The fade moves by Step per
// frame (not per second), so about ten frames at the default.

#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class CanvasGroup;
class Text;
} // namespace ws

class ToggleSender1 : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ToggleSender1"; }

    ws::CanvasGroup* CG = nullptr;
    ws::Text* ToggleText = nullptr;
    std::string ToggleOn;
    std::string ToggleOff;
    ws::GameObject* Button = nullptr;
    float Step = 0.1f;
    bool FadeIn = false;
    float Transparence = 0.0f;

    void start() override;
    void update() override;
};
