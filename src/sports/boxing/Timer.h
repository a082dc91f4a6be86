#pragma once
// Timer: the round clock. It takes the round length from the boxing
// controller when it starts (so it must start after the controller) and
// counts it down to 0, showing the seconds left rounded up.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}
class Boxing_Controller;

class Timer : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Timer"; }

    float PlayTime = 0.0f;         // seconds left
    float StartTime = 0.0f;        // declared; not used
    ws::Text* TimeText = nullptr;  // scene
    Boxing_Controller* BC = nullptr;

    void start() override;
    void update() override;

    // A new round: the controller's round length again.
    void Restart();

private:
    void show();
    int shown_ = -1; // the whole seconds on the label, so it is written only when they change
};
