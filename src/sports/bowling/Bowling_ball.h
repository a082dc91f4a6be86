#pragma once
// Bowling_ball: the rolling ball (tag "BowlingBall"). It hides itself when
// the scene starts; the bowler activates it at the release and RollingBall()
// launches it with the controller's power and spin and the sideways force
// BallX. A contact with a pin plays the pin-hit sound.

#include <memory>

#include "engine/core/behaviour.h"

namespace ws {
class AudioClip;
class AudioSource;
class Rigidbody;
} // namespace ws
class Bowling_Controller;

class Bowling_ball : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Bowling_ball"; }

    ws::Rigidbody* RB = nullptr;
    Bowling_Controller* BC = nullptr;
    std::shared_ptr<const ws::AudioClip> Bowing_PinHit;
    ws::AudioSource* Naudio = nullptr;
    float BallX = 0.0f; // sideways force of the next launch

    void start() override;
    void on_collision_enter(const ws::Collision& collision) override;

    void RollingBall();
};
