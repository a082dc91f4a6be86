#pragma once
// Running_Controller: the runner of "Running_P3". After a 3 s wait it runs
// forward on the three-lane track; the distance run is the score. Under
// touch control swipes or the arrow keys change lanes, jump and slide;
// under watch control the runner keeps to the middle lane, its speed
// follows the arm swing (each physics step), a flick of the wrist jumps and
// a twist slides. Coins are counted, obstacles stop the runner and take
// half a life, the second one kills (and a dead runner stays still: nothing
// sets its speed again); speed pickups double the speed level for
// SpeedTime seconds. The speed stays within 0 and maxSpeed. When the run
// ends the coins and the distance are added to the saved record and the
// run menu "Running_Result" opens.
//
// Needs a rigid body, a box collider and an audio source on its object and
// an animator below it (parameters in RunningScene.h).

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/kit/PanelTrio.h"
#include "src/sports/running/GameData.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider;
class Rigidbody;
} // namespace ws
class PauseButton;
class RunDust;
class UI_Running;
class Watch_Controller;

class Running_Controller : public ws::Behaviour {
public:
    Running_Controller();
    std::string_view type_name() const override { return "Running_Controller"; }

    // Scene references.
    ws::GameObject* WCO = nullptr;
    Watch_Controller* WC = nullptr;
    UI_Running* UIRun = nullptr;
    ws::Rigidbody* rb = nullptr;
    ws::Animator* anim = nullptr;
    ws::BoxCollider* boxCollider = nullptr;
    ws::GameObject* Quit = nullptr; // (scene) the quit panel, opened by the HUD's Menu
    PauseButton* Pause = nullptr;   // (scene) the HUD's pause, which the quit panel uses
    RunDust* Dust = nullptr;        // (scene) dust at the feet on each step, a sparkle on a coin

    float speed = 0.0f;        // forward speed, metres a second
    float CurrentSpeed = 0.0f; // speed level before a boost
    float DoubleSpeed = 0.0f;  // the boosted level
    float minSpeed = 0.0f;     // (scene) start and recovery speed
    float maxSpeed = 0.0f;     // (scene) cap of the speed steps and boosts
    float LaneSpeed = 0.0f;    // (scene) follow rate, times Offset
    float Offset = 0.0f;       // (scene) lane spacing

    int currentLane = 1; // 0 left, 1 middle, 2 right
    ws::Vector3 verticalTargetPosition; // target x (lane) and y (jump height)
    float jumpHeight = 0.0f, jumpLength = 0.0f; // (scene)
    float slideLengh = 0.0f;                    // (scene)
    bool jumping = false, sliding = false;
    float jumpStart = 0.0f, slideStart = 0.0f;
    ws::Vector3 boxColliderSize;
    bool isSwipping = false;
    ws::Vector2 startingTouch;

    bool invincible = false;
    float invincibleTime = 0.0f;     // (scene) blinking after a hit
    ws::GameObject* model = nullptr; // (scene) hidden and shown while blinking
    float SpeedTime = 0.0f;          // (scene) boost seconds; the boost sound's volume scale

    float score = 0.0f; // metres of this run
    int coins = 0;      // coins of this run
    int totalCoins = 0; // the saved purse plus this run's coins (display)
    GameData gameData;
    bool canMove = false; // the run is live
    bool dead = false;    // the second obstacle was hit: nothing moves the runner again
    bool SoundL = false;  // a footstep is sounding

    std::shared_ptr<const ws::AudioClip> BGM_Running, Running_Step1, Running_Step2, Running_Step3, Running_Step4,
        SpeedWind, Oops, coinCatch;
    ws::AudioSource* Naudio = nullptr;
    ws::AudioSource* audio = nullptr;

    // Declared by the scene data; the run does not use them.
    int maxLife = 3;
    int Index = 0;

    void awake() override;
    void start() override;
    void update() override;
    void fixed_update() override;
    void on_trigger_enter(ws::Collider& other) override;
    void on_destroy() override;

    // Invoked by name after their delays.
    void StarRun();
    void CanMove();
    void CallMenu();
    // The HUD's Menu: the quit panel, the run paused under it; No closes it
    // and the run goes on.
    void GoQuitMenu();
    void ReGameMenu();

    void ChangeLane(int direction);
    void Jump();
    void Slide();
    // Lane buttons: touch control only; the runner goes there at its next
    // lane change.
    void Left();
    void Middle();
    void Right();
    // One speed step: x1.15 into CurrentSpeed, speed capped at maxSpeed.
    void InCreaseSpeed();
    // The run's coins and metres into the saved record, once per run.
    void GameOver();

    // The watch rule of one physics step, on its own for the tests.
    static float WatchSpeed(float speed, float Tx, float Tpx, float TpxA, float TpyA);
    // The watch's gestures: a flick jumps, a twist slides.
    void OnFlick();
    void OnTwist();

private:
    // The run's panels: the quit panel, the game-over card and the pause
    // button; this asks them whether to take input.
    PanelTrio panels_;

    void TouchInput();
    void Swipe();
    void JumpAndSlideProgress(float dt);
    void Footsteps();
    void PlayStep(const std::shared_ptr<const ws::AudioClip>& clip, float seconds);
    void HitObstacle();
    void TakeSpeed();
    // Speed into 0..maxSpeed; 0 once dead.
    void KeepSpeedInRange();
    void SubscribeGestures();
    bool gesturesSubscribed_ = false;

    // The run's timed moments are deadlines on the game clock, checked
    // after each frame's update where a named delayed call or a timed
    // sequence would resume: the start, the recovery and the run menu after
    // their delays, the blink after a hit, the dead runner's stop and the
    // end of a boost. A deadline costs nothing a frame; a delayed call or a
    // sequence makes room for itself in the frame it comes due, and each run
    // is a new runner. A moment not due is below 0.
    void RunDueMoments();
    void Blink(float blinkTime);   // invincible at once, the blinking after kBlinkVisible
    void BlinkFrame(double now);
    void StopRunning();
    void Boost();
    void Frame();
    double starRunAt_ = -1.0, canMoveAt_ = -1.0, callMenuAt_ = -1.0;
    double blinkAt_ = -1.0;     // the model starts blinking
    double blinkSince_ = -1.0;  // it blinks from here (below 0: not blinking)
    double blinkChanged_ = 0.0; // its last change of visibility
    float blinkFor_ = 0.0f;
    bool blinkVisible_ = false;
    double stopAt_ = -1.0, boostEndsAt_ = -1.0;

    double stepEnds_ = 0.0; // game time when the sounding footstep ends
    bool saved_ = false;    // GameOver ran for this run
    int lastShownScore_ = -1;
};
