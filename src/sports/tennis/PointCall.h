#pragma once
// PointCall: the short call-out of who won the last point, over the court
// for a moment after each point, so a lost point is no silent pause before
// the next serve. It watches the controller's counts; nothing calls it.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}
class Tennis_Controller;

class PointCall : public ws::Behaviour {
public:
    static constexpr float kShowSeconds = 1.6f;
    static constexpr const char* kWon = "Your point!";
    static constexpr const char* kLost = "Point to the CPU";

    std::string_view type_name() const override { return "PointCall"; }

    Tennis_Controller* TC = nullptr;
    ws::Text* label = nullptr;

    void start() override;
    void update() override;

private:
    int count_ = 0;
    int miss_ = 0;
    float shown_until_ = -1.0f;
};
