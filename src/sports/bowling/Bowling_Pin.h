#pragma once
// Bowling_Pin: one pin of the rack. It stands upright when it starts and
// counts every contact with another pin or the ball into the controller's
// PinHitC, from which the controller plays its crash sounds.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Rigidbody;
}
class Bowling_Controller;

class Bowling_Pin : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Bowling_Pin"; }

    ws::Rigidbody* RB = nullptr;
    Bowling_Controller* BC = nullptr;
    // Kept for the scene; the game does not use them.
    ws::Vector3 StartPos;
    ws::Vector3 StartAng;
    ws::Vector3 DistPos;
    bool Hit1 = false;
    bool Hit2 = false;

    void start() override;
    void on_collision_enter(const ws::Collision& collision) override;
};
