#pragma once
// Tennis_Player: the player's character on the near side. When a ball is
// spawned it picks one of the ball's three hit points and runs there; it
// swings when the controller has accepted a swing request and the ball is
// in the swing zone; it plays footsteps and the swing sound and nudges the
// camera. It drives its animator only through the int "Tai":
//   0 standing, facing the net      1 turning; or running < 4 m to smaller x
//   2 running < 4 m to larger x     3 running >= 4 m to smaller x
//   4 running >= 4 m to larger x    5 stroke, hit point at smaller x
//   6 stroke, hit point at larger x 11 smash

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
class Camera;
} // namespace ws
class Tennis_Controller;
class CameraAspectRatioScaler;

// The hit point a character runs to, from its position and the ball's three
// hit points; later points are preferred by 2 m and 3 m, and one behind
// z = -10 is never chosen after the first.
struct HitPointChoice {
    float TDist1 = 0.0f, TDist2 = 0.0f, TDist3 = 0.0f;
    ws::Vector3 NearDist;
    float NDist = 0.0f;
    ws::Vector3 targetMove; // unit direction towards NearDist
    float targetDist = 0.0f;

    static HitPointChoice choose(ws::Vector3 position, ws::Vector3 h1, ws::Vector3 h2, ws::Vector3 h3);
};

class Tennis_Player : public ws::Behaviour {
public:
    // The swings the controller asks for (Swing, SwingAng).
    static constexpr int kHitStroke = 1;
    static constexpr int kHitSmash = 2;
    // The animator's int "Tai" (see above).
    static constexpr int kTaiStand = 0;
    static constexpr int kTaiTurn = 1;         // also: running < 4 m to smaller x
    static constexpr int kTaiStepSmallerX = 1;
    static constexpr int kTaiStepLargerX = 2;
    static constexpr int kTaiRunSmallerX = 3;
    static constexpr int kTaiRunLargerX = 4;
    static constexpr int kTaiStrokeSmallerX = 5;
    static constexpr int kTaiStrokeLargerX = 6;
    static constexpr int kTaiSmash = 11;

    static constexpr float kTurnDegreesPerSecond = 200.0f;
    static constexpr float kNearRun = 4.0f; // metres: nearer runs go at 4 m/s, farther ones at 8
    static constexpr float kSwingSeconds = 1.0f;

    Tennis_Player();
    std::string_view type_name() const override { return "Tennis_Player"; }

    Tennis_Controller* TC = nullptr; // from Control
    ws::Quaternion targetRot = ws::Quaternion::euler(0.0f, 0.0f, 0.0f);
    ws::AudioSource* Naudio = nullptr;
    CameraAspectRatioScaler* CamAspect = nullptr; // the fitter of cam
    ws::Vector3 targetDir; // never read
    ws::Vector3 Dist;      // main camera position - own position, at start
    ws::Vector3 NearDist;  // the chosen hit point
    ws::Vector3 targetMove; // unit direction of the run; zero: stand still
    bool Arrive = false;   // standing (true) or running to the hit point
    bool SwingR = false;   // a swing is in progress
    // The swing in progress began with no ball to meet (asked for before the
    // ball came into reach, or after it passed): its racket meets nothing,
    // and the player is committed to it until it ends.
    bool SwingMissed = false;
    ws::GameObject* Control = nullptr; // scene: the controller's object
    ws::Animator* anim = nullptr;
    ws::Camera* cam = nullptr;         // scene: the camera whose fitter is nudged
    std::shared_ptr<const ws::AudioClip> Tennis_Scuffs; // never played
    std::shared_ptr<const ws::AudioClip> Tennis_step;
    std::shared_ptr<const ws::AudioClip> Tennis_Swing;
    float TDist1 = 0.0f, TDist2 = 0.0f, TDist3 = 0.0f; // distances to the hit points at the spawn
    float NDist = 0.0f;      // biased distance of the chosen hit point
    float targetDist = 0.0f; // distance to it at the spawn
    int AniP = 0;            // last value written to "Tai"
    int SwingAng = 0;        // requested swing: kHitStroke or kHitSmash
    bool AniActive = false;  // "Tai" may change (not during a swing)
    bool SwingReady = false; // requested and not yet started
    bool SoundL = false;     // a footstep is playing
    float CurrentPos = 0.0f; // x at the last swing start

    void start() override;
    void update() override;

    // Called by each new ball: chooses the hit point and the run.
    void MoveSet();
    // For on-screen swing buttons: the same request the controller writes.
    void Swing(int Hit);
    void Swing_Ani(int Hit);
    // A swing asked for out of time: it runs its whole course (the same
    // pose, sound and length as a swing that meets the ball) and no other
    // swing can start before it ends.
    void MissedSwing(int Hit);
    void PlayAni(int Val);

private:
    ws::Sequence AniEnd(float EndTime);
    ws::Sequence SoundLoop(float EndTime, std::shared_ptr<const ws::AudioClip> AC);
    void NudgeCamera();
    int RunAni() const; // 3 or 4 by the side of the hit point
    float now() const;

    float start_time_ = 0.0f;
};
