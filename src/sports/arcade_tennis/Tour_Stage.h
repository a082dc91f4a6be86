#pragma once
// Tour_Stage: the lobby's little stage where the equipped character stands
// and slowly turns. Its camera draws into the part of the screen the lobby
// keeps for it: the left third of a wide screen, the top of a tall one.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Camera;
class Transform;
} // namespace ws

class Tour_Stage : public ws::Behaviour {
public:
    static constexpr float kTurnDegreesPerSecond = 25.0f;
    // The stage's places in normalised screen coordinates (from the bottom
    // left): the left third of a 16:9 screen, the band under a tall one's title.
    static constexpr ws::Rect kWideRect{0.0f, 0.18f, 0.3f, 0.66f};
    static constexpr ws::Rect kTallRect{0.0f, 0.664f, 1.0f, 0.203f};
    static constexpr float kWideAspect = (0.3f * 16.0f) / (0.66f * 9.0f); // the wide place's width over its height

    // Where the stage draws on a screen of this size.
    static ws::Rect stage_rect(int width, int height, bool portrait);

    std::string_view type_name() const override { return "Tour_Stage"; }

    ws::Camera* Camera = nullptr;   // the stage's camera (builder)
    ws::Transform* Turntable = nullptr; // what the figure stands on

    void update() override;

private:
    float yaw_ = 200.0f; // starts turned a little towards the screen's centre
};
