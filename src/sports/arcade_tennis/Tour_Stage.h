#pragma once
// Tour_Stage: the lobby's little stage where the equipped character stands
// and slowly turns. Its camera draws into the part of the screen the lobby
// keeps for it: the left third of a wide screen, the top of a tall one.

#include "engine/core/behaviour.h"

namespace ws {
class Camera;
class Transform;
} // namespace ws

class Tour_Stage : public ws::Behaviour {
public:
    static constexpr float kTurnDegreesPerSecond = 25.0f;

    std::string_view type_name() const override { return "Tour_Stage"; }

    ws::Camera* Camera = nullptr;   // the stage's camera (builder)
    ws::Transform* Turntable = nullptr; // what the figure stands on

    void update() override;

private:
    float yaw_ = 200.0f; // starts turned a little towards the screen's centre
};
