#pragma once
// BaseBall_Controller: the batting stages, on the object "Manager". The
// pitcher throws GetBall balls a stage; touch (screen bands), the watch or
// the arrow keys request a swing of the batter while the ball comes; the
// ball counts hits, misses, home runs and fouls here. When every ball was
// hit or missed and the last one has settled, the level rule runs once and
// the "next" panel opens (no earlier than 3 s after the last swing input),
// naming the outcome. Next plays the following stage in place at the
// earned level, until the stages are done; then it leads home. The display
// routine writes the heads-up texts, the pending hits for the records and
// runs the activity meter.
//
// Swing input states (Swing): 0 idle, input read; 1 input seen; 2 follow-up
// (HitTime set). Input is read only in state 0.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/kit/PanelTrio.h"
#include "src/records/ActivityMeter.h"

namespace ws {
class AudioClip;
class AudioSource;
class Rigidbody;
class Text;
} // namespace ws
class Watch_Controller;
class UI_Manager;
class BaseBall_Player;
class BaseBall_Pitcher;
class BaseBall_Ball;

class BaseBall_Controller : public ws::Behaviour, public PanelTrio {
public:
    static constexpr int kSwingIdle = 0;
    static constexpr int kSwingSeen = 1;
    static constexpr int kSwingFollow = 2;

    static constexpr const char* kColumnHeader = "Hit     Miss"; // five spaces
    static constexpr const char* kColumnGap = "   ";             // between hits and misses
    static constexpr float kNextPanelDelay = 3.0f; // after the last swing input
    static constexpr int kPointsPerHit = 50;
    static constexpr float kTiltToDegrees = -10.0f; // the manager turns with the wrist
    static constexpr float kWatchSwingChange = 0.5f;
    static constexpr float kWatchHighTilt = 3.0f; // |Tx| from which a watch swing is high
    static constexpr int kHighestSlowLevel = 3;   // a poor stage lowers the level only up to here
    static const ws::Vector3 kHitCameraOffset;

    // What the level rule made of a stage.
    enum class Outcome { None, LevelUp, Kept, LevelDown };

    BaseBall_Controller();
    std::string_view type_name() const override { return "BaseBall_Controller"; }

    Watch_Controller* WC = nullptr;
    UI_Manager* UIM = nullptr; // never set or read here
    BaseBall_Player* BP = nullptr;
    BaseBall_Pitcher* PT = nullptr;
    BaseBall_Ball* BB = nullptr;
    // NE, GA, QU and the Next, Game, Quit objects come from PanelTrio.
    ws::Rigidbody* rigidBody = nullptr; // never read
    int TxCount = 0, SumCount = 0;      // never read
    float XSpeed = 0.0f, DistH = 0.0f;  // never read
    ws::Text* CenterT = nullptr; // scene: "Hit     Miss"
    ws::Text* CenterN = nullptr; // scene: hits and misses
    ws::Text* CenterM = nullptr; // scene: balls left
    ws::Text* levelNum = nullptr; // scene
    bool BColStay = false;  // the ball is in "Area": swing input accepted
    bool SColStay = false;  // the ball is in "SwingZone": the batter's swing may start
    bool BallClear = false; // the level rule is still to be applied
    bool PlayerTurn = false; // never read
    ws::GameObject* Bat = nullptr;  // scene: the bat (collider tagged "Bat")
    ws::GameObject* WCO = nullptr;  // scene: holder of the Watch_Controller
    ws::GameObject* Ball = nullptr; // scene: the ball, for its z
    int Miss = 0;       // strikes
    int Count = 0;      // balls hit (every bat contact)
    int TotalCount = 0; // Miss + Count
    int Left = 0;       // balls left
    int HomeRunCount = 0;
    int HitCount = 0; // bat contacts (as Count)
    int FaulCount = 0;
    int GetBall = 0; // scene: balls in the stage
    int Swing = kSwingIdle;
    float HitTime = 0.0f; // last swing input + the batter's Dh
    std::shared_ptr<const ws::AudioClip> BGM_Baseball;
    std::shared_ptr<const ws::AudioClip> Baseball_Start;
    ws::GameObject* VRcam = nullptr; // scene: the camera rig
    ActivityMeter Meter; // TimeNum, ActTime, Cal, METs, CalTime, CalSeg, TpxyA, CalSum; CalN and the time labels
    ws::AudioSource* Naudio = nullptr;
    ws::GameObject* BBO = nullptr;     // scene: the ball
    ws::GameObject* Sam = nullptr;     // scene: the batter "Sam_B_b"
    ws::GameObject* Pitcher = nullptr; // scene
    int level = 0;        // scene start value; chooses the pitch speed
    int currentLevel = 0; // never read
    int nextStage = 0;    // scene start value; + 1 per level rule
    int UpLevelPoint = 0; // scene: points of a stage that go up a level
    float TotalScore = 0.0f;   // score at the last level rule
    float currentScore = 0.0f; // 50 x (HomeRunCount + HitCount) at the last level rule
    float animationTime = 1.0f; // never read

    void start() override;
    void update() override;

    void LevelCheck();
    void UI_Display();
    void ReGameMenu();
    void GoQuitMenu();
    // The next panel's Next: the following stage in place, or home through
    // the ball's GameOver once the stages are done.
    void NextStage();

    // The stages are done: the card shows " Next " and Next leads home.
    bool StagesDone() const;
    // Misses of the whole game (Miss counts the current stage's).
    int GameMiss() const { return missBefore_ + Miss; }
    Outcome LastOutcome() const { return outcome_; }

    // The next panel's heading and message, which name the stage's outcome
    // (scene; may be missing).
    ws::Text* NextTitle = nullptr;
    ws::Text* NextMessage = nullptr;

    // The level after a stage of d points (before the floor at 0).
    static int next_level(int level, float d, int upLevelPoint);

private:
    void SwingInput();
    void SwingByKeys();
    void SwingByWatch();
    void SwingByTouch();
    void Request(int SwingAng);
    void EndOfStage();
    void ShowOutcome();
    float now() const;

    Outcome outcome_ = Outcome::None;
    int missBefore_ = 0;      // misses of the stages before this one
    float stagePoints_ = 0.0f; // points the last stage earned (the level rule's d)
    ws::Animator* calls_ = nullptr; // "/Canvas/Panel_Next": closed between stages
    ws::Vector3 rigStart_;    // where the camera rig stood when the scene started
    bool stopped_ = false;    // the back key stopped the pitcher

    // What the labels show, so they are rewritten only on a change.
    int shownHits_ = -1, shownMiss_ = -1, shownLeft_ = -1, shownLevel_ = -1;
};
