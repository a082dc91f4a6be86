/*
 * Launches the ball and sounds its pin hits. start() looks up the audio source, the controller and
 * the rigidbody before it deactivates the object, and RollingBall() needs that rigidbody, so a
 * launch has to come after start(). Power and spin are read from the controller at the moment of
 * launch.
 */
#include "src/sports/bowling/Bowling_ball.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"

void Bowling_ball::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    BC = kit::require_component<Bowling_Controller>(world(), scenes::BowlingScene::kManager, "Bowling_ball");
    RB = game_object().get_component<ws::Rigidbody>();
    game_object().set_active(false); // hidden until the release
}

void Bowling_ball::RollingBall() {
    if (!RB) {
        return;
    }
    // Motion and rotation left from the last roll are cleared first. The push is relative to the
    // ball's own axes, so a ball still turned would not go straight down the lane.
    RB->set_velocity(ws::Vector3::zero());
    RB->set_angular_velocity(ws::Vector3::zero());
    transform().set_rotation(ws::Quaternion::identity());
    const float speed = BC ? BC->Speed : 0.0f;
    const float spin = BC ? BC->SpinZ : 0.0f;
    RB->add_relative_force({BallX, 0.0f, speed}, ws::ForceMode::Force);
    RB->add_torque(ws::Vector3{0.0f, 0.0f, spin} * world().time().delta_time, ws::ForceMode::Force);
}

void Bowling_ball::on_collision_enter(const ws::Collision& collision) {
    if (collision.game_object().compare_tag(scenes::BowlingScene::kPinTag) && Naudio && Bowing_PinHit) {
        Naudio->play_one_shot(Bowing_PinHit);
    }
}
