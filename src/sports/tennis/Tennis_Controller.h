#pragma once
// Tennis_Controller: one tennis match in "Tennis_P3", the player (near side,
// negative z) against a computer opponent (far side). It holds the match
// state, turns keys, touch swipes or watch motion into a swing request for
// the player's character, plans every shot (start point, landing point and
// arc) and spawns its ball, shows the heads-up texts, feeds the activity
// meter and, when the match is over, stores the new level, leaves a
// MatchInfo record and loads "Tennis_Result".
//
// Its object is named "Player" (MenuManager3 finds it there) and tagged
// "Control" (the ball, the opponent, the markers and the countdown find it
// by that tag). Court frame: y up, net at z = 0, x across the court.
//
// Match states, as the flags say them: held (BallStop: 4 s at the start and
// after every lost point) -> rally (a ball in flight, BallClear false) ->
// shot planning (BallClear true for one frame, then a new ball) -> ... ->
// finished (TotalCount = Round: goNext true, banner, scene change 2 s later).

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/shell/GoNextSource.h"
#include "src/kit/PanelTrio.h"
#include "src/records/ActivityMeter.h"
#include "src/platform/SceneNames.h"

namespace ws {
class Animator;
class AudioClip;
class AudioSource;
class Rigidbody;
class Text;
} // namespace ws
class Watch_Controller;
class Tennis_Ball;
class Tennis_Player;
class Tennis_Enemy;
class Load_Text_Tennis;
namespace kit {
class Face;
}

class Tennis_Controller : public ws::Behaviour, public PanelTrio, public GoNextSource {
public:
    // Where the characters stand at the start of every point.
    static constexpr ws::Vector3 kPlayerStart{-0.02f, 0.06f, -9.41f};
    static constexpr ws::Vector3 kEnemyStart{-0.02f, 0.06f, 8.56f};
    static constexpr float kHoldSeconds = 4.0f;   // Ready
    static constexpr float kMoveSeconds = 1.0f;   // Move
    static constexpr float kEndSeconds = 2.0f;    // End: banner, then the result screen
    static constexpr float kRecordSeconds = 0.25f; // Done
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kResultScene = scene_names::kTennisResult;
    static constexpr const char* kHomeScene = scene_names::kHomeMenu;

    Tennis_Controller();
    std::string_view type_name() const override { return "Tennis_Controller"; }

    // References taken when the scene starts (PanelTrio holds GA, QU, NE and
    // the panels Game, Quit, Next).
    Watch_Controller* WC = nullptr; // from WCO
    Tennis_Ball* TB = nullptr;      // the ball template is no live object here: stays null, nothing reads it
    Tennis_Player* TP = nullptr;    // from Player
    ws::AudioSource* Naudio = nullptr; // own source, plays BGM_Tennis
    ws::Rigidbody* rigidBody = nullptr; // never read
    ws::Animator* EM = nullptr;     // opponent's animator, not used further
    Load_Text_Tennis* LTT = nullptr; // from Card
    Tennis_Enemy* TE = nullptr;     // from Enemy

    // Heads-up labels (scene). CenterT is never written. The meter holds
    // CalN, TimeHou, TimeMin and TimeSec.
    ws::Text* CenterT = nullptr;
    ws::Text* CenterN = nullptr; // "Count : Miss"
    ws::Text* CenterM = nullptr; // Count
    ws::Text* CenterO = nullptr; // Miss
    ws::Text* CenterP = nullptr; // Dispoint
    ws::Text* Total = nullptr;   // Score
    ws::Text* C_levelNum = nullptr;
    ws::Text* levelNum = nullptr;

    // The current shot. The ball reads most of these every frame and writes
    // some back (see Tennis_Ball).
    float HitPos1 = 0.0f, HitPos2 = 0.0f, HitPos3 = 0.0f; // hit-point fractions, set by each ball
    float Mh = 0.0f;      // arc height factor
    float Ma = 0.0f;      // arc angle rate, degrees per second
    float Mp = 0.0f;      // progress rate, start-to-landing distances per second
    float HitTime = 0.0f; // racket contacts before this game time are ignored
    float Ah = 0.0f;      // 1 after a stroke, 0 after a smash: raises the player's next shot
    float Dh = 0.0f;      // ball to player's racket when the swing was measured; 0 until then
    ws::Vector3 BallPos;  // the ball now
    ws::Vector3 StartPos;
    ws::Vector3 EndPos1;  // first landing point (y 0)
    ws::Vector3 EndPos2;  // second landing point
    ws::Vector3 HEndPos1, HEndPos2, HEndPos3; // hit points: x, z from the ball, y from the scene
    ws::Vector3 BLPos;    // ball at the last racket contact; its y starts the player's shot
    ws::Vector3 BEPos;    // scene: its y + 0.75 starts the opponent's shot
    bool BColStay = false; // ball in "Area" (until it leaves "SwingZone"): swing input is taken
    bool SColStay = false; // ball in "SwingZone": a requested swing starts
    bool BallClear = false; // no ball in play: plan and spawn the next shot
    bool PlayerTurn = false; // the next shot is the player's return
    bool BallStop = false;  // play held: no ball is spawned, the opponent stands ready to serve

    // Scene objects and assets.
    std::string Ball;            // template of the ball
    ws::GameObject* PRacket = nullptr; // the player's racket
    ws::GameObject* PEacket = nullptr; // the opponent's racket
    ws::GameObject* Player = nullptr;  // the player's character
    ws::GameObject* Enemy = nullptr;   // the opponent's character
    ws::GameObject* WCO = nullptr;     // holder of the Watch_Controller
    ws::GameObject* Card = nullptr;    // holder of the Load_Text_Tennis countdown
    ws::Animator* matchPoint = nullptr; // end-of-match banner, trigger "Show"
    std::shared_ptr<const ws::AudioClip> BGM_Tennis;

    // The match.
    int Continue = 0;   // +1 at start, never read
    int level = 0;      // difficulty, from the preference "Level"
    bool goNext = false; // finished, or suspended by a menu: no ball is spawned
    int Miss = 0;       // points lost
    int Count = 0;      // points won
    int TotalCount = 0; // Miss + Count
    int Round = 0;      // scene: points in a match
    // A game built on this match (the arcade tour) sets these: the first
    // side to FirstTo points wins (0: the match is Round points), the level
    // is read from and stored under LevelKey ("" : neither), the match ends
    // on ResultScene.
    int FirstTo = 0;
    std::string LevelKey = kLevelKey;
    std::string ResultScene = kResultScene;
    int Dispoint = 0;   // the point being played, capped at Round

    ActivityMeter Meter; // TimeNum, ActTime, Cal, METs, CalTime, CalSeg, TpxyA, CalSum

    int TxCount = 0, SumCount = 0; // never read
    float XSpeed = 0.0f;           // never read
    float DistH = 0.0f; // spread factor of the player's last shot
    float Score = 0.0f; // 10 x (Count - Miss), never below 0
    bool enable = false; // the level was changed for this match
    bool once = false;   // the banner was shown
    bool isSwipping = false;
    ws::Vector2 startingTouch; // where the tracked swipe began, pixels

    void start() override;
    void update() override;

    // GoNextSource, for MenuManager3.
    bool go_next() const override { return goNext; }

    // After a lost point (the ball calls it).
    void Reset();
    // Applies the level rule and starts Done.
    void LevelCheck();
    // Fires the banner's "Show" once.
    void Show();
    // Heads-up texts, the pending statistic and the activity meter.
    void UI_Display();

    // Menu handlers.
    void GONext();
    void ReGameMenu();
    void GoQuitMenu();
    // The quit panel's Yes: home, by a direct load (the scene holds no
    // UI_Manager, whose start would reset the level this match read).
    void Main_Menu();

    // Whether the match end was detected (End and LevelCheck ran).
    bool match_over() const { return match_over_; }
    // The opponent's speed at a level.
    static float enemy_speed(int level);
    // The match score shown: 10 a point of lead, 0 when behind.
    static float MatchScore(int count, int miss);
    // The level after a match, by the level rule.
    static int next_level(int level, bool won);

private:
    ws::Sequence Ready();
    ws::Sequence Move();
    ws::Sequence End();
    ws::Sequence Done(bool wonMatch);

    static constexpr int kNoSwing = 0;
    void SwingInput();
    // Each gives the swing asked for this frame, or kNoSwing.
    int KeyInput();
    int TouchInput();
    int WatchInput();
    void RequestSwing(int swingAng);
    void PlanShot();
    void CountScore();
    void HoldPlay(); // Escape and GoQuitMenu
    void StoreLevel();
    float now() const;

    bool match_over_ = false;
    float lastReportTime_ = 0.0f; // the watch's tilt report already read
    // The players' faces follow the points (found at start).
    kit::Face* playerFace_ = nullptr;
    kit::Face* enemyFace_ = nullptr;
    int facedCount_ = 0;
    int facedMiss_ = 0;
    void ShowFaces();
};
