#pragma once
// Bowling_Controller: the player's side of the lane, on "Player_Manager".
// After the 5 s start countdown it turns a touch swipe, the watch or (on the
// desktop development build) the arrow keys into a throw with a power
// (Speed) and a spin (SpinZ), runs the throw cycle of the bowler and the ball
// through Swing, moves the camera rig with the bowler and then the ball,
// plays the crash sounds, counts rolls for the advertisements and feeds the
// heads-up display and the activity meter.
//
// Throw states (Swing): 0 aiming, 1 run-up, 2 ball rolling, 3 waiting 10 s
// for the pins and the pin setter, 4 tidy, 5 ready again after 0.1 s.
// Judging the pins belongs to the pin setter; the controller only gives it
// time.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/kit/PanelTrio.h"
#include "src/platform/LaunchState.h"
#include "src/records/ActivityMeter.h"
#include "src/sports/bowling/BowlingScene.h"

namespace ws {
class MeshRenderer;
class AudioClip;
class AudioSource;
class Image;
class Slider;
class Text;
} // namespace ws
class Watch_Controller;
class Bowling_ball;
class Bowling_Player;
class UI_Manager;
class orrinAds;

class PinSetterControl;

class Bowling_Controller : public ws::Behaviour, public PanelTrio {
public:
    Bowling_Controller();
    std::string_view type_name() const override { return "Bowling_Controller"; }

    // References, taken from the holders when the scene starts.
    Watch_Controller* WC = nullptr;
    Bowling_ball* BB = nullptr;
    Bowling_Player* BP = nullptr;
    UI_Manager* UIM = nullptr; // not used further
    orrinAds* Uas = nullptr;
    ws::GameObject* WCO = nullptr;
    ws::GameObject* BBO = nullptr;
    PinSetterControl* PS = nullptr; // the machine: which pins stood for this ball and which are down
    ws::GameObject* BPO = nullptr;
    ws::GameObject* UW = nullptr;
    ws::GameObject* UniAds = nullptr;

    ws::Vector3 Dist;      // camera rig minus bowler, at start
    ws::Vector3 CameraPos; // working copy of the rig position

    // Heads-up display (the meter carries CalN, TimeHou, TimeMin, TimeSec).
    ws::Text* txtRollCount = nullptr;
    ws::Slider* Power = nullptr;
    ws::Image* RotX = nullptr;

    int RollCount = 0;    // throws in the current pair (1 or 2), 0 between pairs
    int CurrentCount = 0; // completed throw pairs
    // The throw states of Swing.
    static constexpr int kSwingAim = 0;     // aiming: a swipe, the watch or a key starts the throw
    static constexpr int kSwingRunUp = 1;   // the bowler runs up
    static constexpr int kSwingRolling = 2; // the ball rolls, the rig follows it
    static constexpr int kSwingWait = 3;    // waiting for the pins and the pin setter
    static constexpr int kSwingTidy = 4;    // back to the start
    static constexpr int kSwingReady = 5;   // ready again after a moment
    // The bowler's commands in Move (Bowling_Player acts on them).
    static constexpr int kMoveStand = 0;
    static constexpr int kMoveLeft = 1;
    static constexpr int kMoveRight = 2;
    static constexpr int kMoveRunUp = 3;   // start the run-up
    static constexpr int kMoveRunning = 4; // run up and release past the foul line
    static constexpr int kMoveBack = 5;    // back to the start after the release

    int Move = 0;         // bowler command (kMove...)
    int Score = 0;        // the game's score, written to Graph_Manager::BowlingS
    int Swing = 0;        // throw state (kSwing...)
    int PinHitC = 0;      // pin contacts during the current wait
    float TxAngle = 0.0f; // highest watch tilt X of this run-up, in [-7, 5]
    float WaitTime = 0.0f;
    ActivityMeter Meter;
    float HitTime = 0.0f; // deadline of the current state
    float Speed = 0.0f;   // throw power: forward force on the ball
    float SpinZ = 0.0f;   // spin: torque about the ball's z axis
    ws::Vector3 StartCameraPos;
    ws::Vector2 startPos; // where the current touch began
    bool HandXup = false; // watch: the arm is raised, a throw may follow
    bool PinSound = false;
    bool PinSoundAll = false;
    ws::GameObject* VRcam = nullptr; // the camera rig
    scenes::BowlingScene::Refs Scene; // the score keeper, from the builder
    std::shared_ptr<const ws::AudioClip> BGM_Bowling;
    std::shared_ptr<const ws::AudioClip> Bowling_Pin5;   // crash sound
    std::shared_ptr<const ws::AudioClip> Bowling_Strike; // strike sound
    ws::AudioSource* Naudio = nullptr;

    // Declared for the scene; the game does not use them.
    int TxCount = 0, SumCount = 0, RCPin1 = 0, PinCount = 0;
    float StopTime = 0.0f, BallTime = 0.0f, TxSum = 0.0f, TxAvg = 0.0f, LTime = 0.0f, RTime = 0.0f;
    bool BColStay = false;
    int Count = 0;
    float Hor = 0.0f, Rot = 0.0f;
    bool Strike = false, Spare = false, pinAtOnce = false;
    int bowlFrame = 0;

    // Written by the menu handlers and the crash sounds; nothing reads it.
    inline static bool& goNext = launch_state().bowling.goNext;
    // Set by GameOver::Hold: the cycle stays in its tidy state. Cleared when
    // a bowling scene starts, so a later visit plays again.
    inline static bool& ResetAble = launch_state().bowling.ResetAble;

    void start() override;
    void update() override;

    void ReGameMenu();
    void GoQuitMenu();
    void CameraPlayer();
    void CameraBall();
    void UI_Display();

    // A touch throw from a swipe. Every length is measured against the
    // screen's shorter side, so one swipe throws the same ball at every
    // screen shape (a phone held either way, a wide or a tall window).
    struct SwipeThrow {
        float Speed = 0.0f; // forward force
        float SpinZ = 0.0f; // torque about the ball's z axis
        float BallX = 0.0f; // sideways force
    };
    // The swipe from `from` to `to` on a screen of w x h, by the
    // orientations the app may rotate to (no power when neither).
    static SwipeThrow ThrowOfSwipe(ws::Vector2 from, ws::Vector2 to, float w, float h, bool landscape, bool portrait);
    // Whether the swipe is a throw: upwards and longer than a tenth of the
    // screen's shorter side.
    static bool SwipeIsThrow(ws::Vector2 from, ws::Vector2 to, float w, float h);

private:
    // Every pin of a full rack is down: the crash of a strike.
    bool StrikeOnTheDeck() const;
    void Aim();
    void AimByKeys();
    void AimByWatch();
    void AimByTouch();
    void RunUp();
    void Rolling();
    void WaitForPins();
    void ReportShortBall();
    void Tidy();
    void ReadyAgain();
    void Throw();
    void FollowGameScore();
    void PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip);
    float now() const;

    // The held tidy state repeats every frame; it counts its throw (and the
    // advertisement roll) only the first time.
    bool heldTidyCounted_ = false;

    // The bowler's shapes, hidden while the camera following the ball passes
    // beside them, so the view never fills with (or goes through) the figure.
    void ShowBowler(bool shown);
    std::vector<ws::MeshRenderer*> bowlerLook_;
    bool bowlerShown_ = true;
    bool keyThrow_ = false; // the throw under way was made by the Down key
    bool backHeld_ = false;   // the back key was down in the last frame
    bool backClosed_ = false; // this press of the back key closed the quit panel
};
