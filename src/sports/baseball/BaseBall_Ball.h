#pragma once
// BaseBall_Ball: the one ball of the stage, reused for every pitch. Released
// by the pitcher it flies a scripted arc from the release point towards the
// plate and on; past z = -3 it is a strike. Touched by the swinging bat it
// becomes a physics body launched with a random force that the swing's
// timing bounds, and the zone it reaches calls it a home run, a hit or a
// foul. It also turns the camera rig towards a batted ball and sets the
// pitch speed from the level.
//
// Throw requests (Move): 0 pitcher idle, 1 next throw requested, 2 throw in
// progress.

#include <array>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/sports/baseball/BaseballScene.h"

namespace ws {
class AudioClip;
class AudioSource;
class Random;
class Rigidbody;
class SphereCollider;
class TrailRenderer;
} // namespace ws
class UI_Manager;
class BaseBall_Player;
class BaseBall_Controller;

// The force given to a batted ball: sideways Hx, up Hy, forward Hz.
struct LaunchForce {
    float Hay = 0.0f, Haz = 0.0f; // bounds of the up and forward force
    float Hx = 0.0f, Hy = 0.0f, Hz = 0.0f;

    // From the swing distance and three uniform draws in [0, 1].
    static LaunchForce from(float Dist, float ux, float uy, float uz);
};

class BaseBall_Ball : public ws::Behaviour {
public:
    static constexpr int kMoveIdle = 0;
    static constexpr int kMoveRequested = 1;
    static constexpr int kMoveThrowing = 2;

    static constexpr float kPitchSeconds = 5.5f;  // budget of one pitch
    static constexpr float kNextThrowDelay = 0.7f; // after the time-out
    static constexpr float kRetryTimeout = 5.0f;
    static constexpr float kStrikeZ = -3.0f;       // past the batter
    static constexpr float kCallClearZ = -10.0f;   // a strike's call ends here
    static constexpr float kTrailClearOfLens = 3.0f; // no trail this close to the camera rig
    static constexpr float kArcHeight = 0.5f;
    static constexpr float kProgressPerDegree = 0.005f;
    static constexpr float kAimHalfWidth = 0.3f;
    static constexpr float kMaxDrift = 0.004f;
    static constexpr float kSwingReach = 2.0f; // Dist = ball-bat distance less this
    static constexpr int kHitClips = 3;
    static const ws::Vector3 kForwardRig; // Euler angles of the rig facing the pitcher

    BaseBall_Ball();
    std::string_view type_name() const override { return "BaseBall_Ball"; }

    float BPlayTime = 0.0f; // the current pitch times out then
    ws::Rigidbody* RB = nullptr;
    ws::SphereCollider* SC = nullptr;
    int Move = kMoveIdle;
    ws::Vector3 StartPos; // the release point
    ws::Vector3 EndPos;   // the aim point (Xp, 0, 0)
    float BallPos = 0.0f; // progress from StartPos to EndPos
    float BallAng = 0.0f; // arc angle, degrees
    float DistBx = 0.0f, DistBz = 0.0f;
    float Mh = 0.0f;  // arc height: 0 until the first frame, then kArcHeight
    float Ma = 0.0f;  // arc angle rate, degrees a second, from the level
    float Mp = 0.0f;  // progress a second, fixed at release
    float Mha = 0.0f; // upward drift, accumulated per frame
    float Mx = 0.0f, My = 0.0f, Mz = 0.0f;
    float Xp = 0.0f; // aim x of this pitch
    float Yp = 0.0f; // drift per frame of this pitch
    float Hx = 0.0f, Hy = 0.0f, Hz = 0.0f;
    float Hay = 0.0f, Haz = 0.0f;
    bool BallHit = false; // not under scripted flight
    bool Ready = false;   // no call to show; the rig faces forward
    bool Strike = false, HomeRun = false, Hit = false, Faul = false;
    bool Btiming = false; // the swing distance is measured for this pitch
    UI_Manager* UIM = nullptr;
    BaseBall_Player* BP = nullptr;     // by the name "Sam_B_b"
    BaseBall_Controller* BC = nullptr; // by the name "Manager"
    std::array<std::shared_ptr<const ws::AudioClip>, kHitClips> Baseball_Hit; // by the swing kind
    std::shared_ptr<const ws::AudioClip> Baseball_Strike, Baseball_Glove, Baseball_Cheering, Baseball_Pitch;
    ws::AudioSource* Naudio = nullptr;
    ws::Quaternion rotation = ws::Quaternion::identity(); // last look rotation of the rig
    ws::GameObject* VRcam = nullptr; // scene
    ws::GameObject* UM = nullptr;    // scene: holder of the UI_Manager

    void start() override;
    void update() override;
    void on_trigger_enter(ws::Collider& other) override;
    void on_trigger_stay(ws::Collider& other) override;
    void on_trigger_exit(ws::Collider& other) override;
    // A batted ball's first landing raises a puff of chalk dust there.
    void on_collision_enter(const ws::Collision& collision) override;

    void BallStart();
    void BallTransform();
    void BallRestart();
    // Back to the home menu once the stages are done (the next panel's Next
    // calls it then).
    void GameOver();
    // The pitch is over and counted: a strike, or a batted ball that has
    // come to rest, gone over the fence or flown its time.
    bool Settled() const;
    // A pitch that has timed out is followed by the next throw within the
    // usual delay (after a stop, or for a new stage).
    void NextPitchSoon();
    // How far a swing of this kind (BaseBall_Player::kBai...) was from the
    // pitch's height at the contact, in bands: 0 the right band, up to 2.
    static int bands_off(int swingAng, float height);
    float ContactY = 0.0f; // the ball's height where the bat last met it

    // The arc rate of a pitch at a level; `unchanged` outside 1 to 5.
    static float pitch_rate(int level, float Mh, float unchanged, ws::Random& random);

private:
    void Launch();
    bool Reaches() const;
    void Call(bool& flag);
    void TurnRig();
    void TrailFollows();
    void PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip);
    float now() const;

    ws::TrailRenderer* trail_ = nullptr;
    bool batted_ = false;  // this pitch met the bat
    bool landed_ = false;  // and has touched the ground or the wall since
    const std::string dustTemplate_{scenes::BaseballScene::kChalkDust}; // made once, not at each landing
    float battedAt_ = 0.0f;
};
