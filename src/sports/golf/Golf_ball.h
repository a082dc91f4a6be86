#pragma once
// Golf_ball: the ball of the course, a physics body. It waits on each hole's
// tee and, before every shot, frozen and facing the hole; it leaves when the
// golfer's club (a trigger tagged "GolfClub") touches it during the swing,
// with the launch values of the controller's power model, and tells the
// controller when it has stopped (eleven slow physics steps), landed in
// water ("Water": back to where the shot was played) or dropped into the
// hole ("FlagHole"). Landing on "Land" bounces; touching the "green" lets
// the shot texts show "On Green".

#include <array>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
class TrailRenderer;
} // namespace ws
class Golf_Controller;
class Load_Text_Golf;

class Golf_ball : public ws::Behaviour {
public:
    static constexpr int kHoles = 18;
    static constexpr int kMaxSlowCount = 12; // the slow count stops here
    static constexpr float kPuttStopV = 0.2f; // stop threshold within kPuttDistance of the hole
    static constexpr float kStopV = 0.4f;
    static constexpr float kPuttDistance = 7.0f;

    std::string_view type_name() const override { return "Golf_ball"; }

    ws::Rigidbody* RB = nullptr;
    Golf_Controller* GC = nullptr;  // found on "Player_Manager"
    Load_Text_Golf* LGT = nullptr;  // found on "/Canvas/Panel_Shot"
    ws::Vector3 pushDir;            // not used
    bool BallHit = false;           // struck; slow steps count only while set
    float BallX = 0.0f;             // side component of the launch direction
    float BallHigh = 0.0f;          // up component (power model)
    float BallSpeed = 0.0f;         // launch strength (power model)
    float BallVSpeed = 0.0f;        // speed measured over the last physics step
    int BallSlowCount = 0;          // slow steps since the shot, up to 12
    std::array<ws::GameObject*, kHoles> Tee{}; // scene: one tee per hole
    ws::GameObject* VRcam = nullptr;           // scene: the camera rig (the shot leaves along its view)
    ws::GameObject* Particle = nullptr;        // scene: the effect's holder, moved away once copied
    std::string ParticleTemplate;              // scene: the effect copied at the ball when it is holed
    float BallStopV = kStopV;
    ws::Vector3 lastPosition;
    ws::Collider* ObjectCollider = nullptr;
    ws::Vector3 StartBallPos; // where the current shot is played from
    std::shared_ptr<const ws::AudioClip> Golf_HoleCup, Golf_Drive, Golf_ChipShot, Golf_Clap, Golf_Putt, Golf_Bounce,
        Golf_Water;
    ws::AudioSource* Naudio = nullptr;

    void start() override;
    void fixed_update() override;
    void on_trigger_enter(ws::Collider& other) override;
    void on_collision_enter(const ws::Collision& collision) override;

    // To the tee of the controller's hole, at rest.
    void BallTee();
    // Solid, facing the hole, frozen: ready to be addressed where it lies.
    void BallReset();

private:
    void Impact();
    void Holed();
    void PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip);
    void Trail(bool on);
    ws::TrailRenderer* trail_ = nullptr;
};
