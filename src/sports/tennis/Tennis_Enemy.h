#pragma once
// Tennis_Enemy: the computer opponent on the far side. It chases the ball
// sideways while the ball is in its half ("Enemy_Area"), swings when its
// racket has returned the ball, turns back to face the player, and plays
// its serve while play is held. It moves only along x, at Speed (set by the
// controller from the level: 3, 9 or 10; twice that while the target is
// 4 m or more away). Its animator's int "Tai":
//   0 standing                       1 turning; or chasing < 4 m to larger x
//   2 chasing < 4 m to smaller x     3 chasing >= 4 m to larger x
//   4 chasing >= 4 m to smaller x    5 / 6 near swing, smaller / larger x
//   12 serve                         13 / 14 far swing, smaller / larger x

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/sports/tennis/TennisScene.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
} // namespace ws
class Tennis_Controller;
class Tennis_Player;

class Tennis_Enemy : public ws::Behaviour {
public:
    // The animator's int "Tai" (see above).
    static constexpr int kTaiStand = 0;
    static constexpr int kTaiTurn = 1;          // also: chasing < 4 m to larger x
    static constexpr int kTaiChaseLargerX = 1;
    static constexpr int kTaiChaseSmallerX = 2;
    static constexpr int kTaiRunLargerX = 3;
    static constexpr int kTaiRunSmallerX = 4;
    static constexpr int kTaiSwingSmallerX = 5;
    static constexpr int kTaiSwingLargerX = 6;
    static constexpr int kTaiServe = 12;
    static constexpr int kTaiFarSwingSmallerX = 13;
    static constexpr int kTaiFarSwingLargerX = 14;

    static constexpr float kTurnDegreesPerSecond = 200.0f;
    static constexpr float kNearChase = 4.0f;
    static constexpr float kSwingSeconds = 0.2f;
    static constexpr float kServeDelay = 3.0f;

    Tennis_Enemy();
    std::string_view type_name() const override { return "Tennis_Enemy"; }

    scenes::TennisScene::Refs Scene; // the controller and the player, from the builder
    Tennis_Controller* TC = nullptr; // Scene.control, from the start
    Tennis_Player* TP = nullptr;     // Scene.player
    ws::Vector3 targetMove;
    ws::Vector3 targetDir;
    ws::Vector3 Dist; // never read
    ws::Vector3 NearDist; // chosen hit point (for the side and near/far only)
    float TDist1 = 0.0f, TDist2 = 0.0f, TDist3 = 0.0f;
    float NDist = 0.0f;
    float targetDist = 0.0f;
    ws::Quaternion targetRot = ws::Quaternion::euler(0.0f, 180.0f, 0.0f);
    bool Arrive = false;  // standing (true) or chasing
    bool SwingR = false;  // set by the ball when this racket returned it
    ws::Animator* anim = nullptr;
    bool AniActive = false;
    bool SwingReady = false;
    bool SoundL = false; // never set
    int AniP = 0;
    int SwingAng = 0; // never read
    std::shared_ptr<const ws::AudioClip> Tennis_Scuffs, Tennis_step, Tennis_Swing; // never played
    ws::AudioSource* Naudio = nullptr;
    bool PlayerTurn = false; // never read
    float Speed = 0.0f;
    ws::Vector3 BallPos; // where it runs: x follows the ball, y and z its start

    void start() override;
    void update() override;

    // Every chasing frame: the hit point, the animation and the step.
    void MoveSet();
    void PlayAni(int Val);

private:
    ws::Sequence AniEnd(float EndTime);
    // A held frame in which the opponent stands ready: its serve pose is
    // due kServeDelay later. ServesDue plays the ones due this frame.
    void Serve(double now);
    void ServesDue(double now);
    struct ServeSpan {
        double from = 0.0, to = 0.0; // game times of the first and last held frame
    };
    std::array<ServeSpan, 8> serveSpans_{};
    size_t serveSpanCount_ = 0;
    double servedUpTo_ = 0.0;   // the frame whose due serves were played last
    bool askedServe_ = false;   // this frame asked for a serve
    bool askedLastFrame_ = false;
    ws::Sequence SoundLoop(float EndTime, std::shared_ptr<const ws::AudioClip> AC); // never started
};
