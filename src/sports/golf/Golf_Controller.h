#pragma once
// Golf_Controller: the round of eighteen holes, on "Player_Manager". For each
// shot it stands the camera rig and the golfer behind the ball facing the
// flag and picks the club by the distance to go; it turns the aim, takes the
// swing from the watch, a touch swipe or the desktop keys (a hold-to-charge
// meter), judges the swing (GolfSwing.h) and hands the shot's power and line
// to the ball through its power model, follows the ball with the rig, counts
// strokes and penalty strokes (water, out of bounds) and opens the next-hole
// panel once the ball is holed. It shows hole, distance, par, strokes and
// the aim and feeds the activity meter; the records get the holes holed.
//
// Shot states (Swing), see the constants below: address, swinging, just
// hit, ball leaving, following, next shot, holed, next hole.

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "src/kit/PanelTrio.h"
#include "src/records/ActivityMeter.h"

namespace ws {
class AudioClip;
class AudioSource;
class Image;
class Slider;
class Text;
} // namespace ws
class Watch_Controller;
class Golf_ball;
class Golf_Player;
class UI_Manager;

// Values of Golf_Controller::Swing.
namespace golf_swing {
inline constexpr int kAddress = 0;
inline constexpr int kSwinging = 1;
inline constexpr int kJustHit = 2;
inline constexpr int kLeaving = 3;
inline constexpr int kFollowing = 4;
inline constexpr int kNextShot = 5;
inline constexpr int kHoled = 6;
inline constexpr int kNextHole = 7;
} // namespace golf_swing

// Values of Golf_Controller::Move: what the golfer does.
namespace golf_move {
inline constexpr int kReady = 0;
inline constexpr int kTurnLeft = 1;
inline constexpr int kTurnRight = 2;
inline constexpr int kSwing = 3;
inline constexpr int kWatchBall = 4;
} // namespace golf_move

// The three clubs of GolfClub, by the distance still to go.
namespace golf_club {
inline constexpr int kPutter = 0;
inline constexpr int kIron = 1;
inline constexpr int kWood = 2;
inline constexpr float kWoodBeyond = 50.0f; // farther than this: the wood
inline constexpr float kIronBeyond = 15.0f; // farther than this (up to the wood): the iron
// The club for a distance to the hole.
int for_distance(float flag_dist);
} // namespace golf_club

class Golf_Controller : public ws::Behaviour, public PanelTrio {
public:
    static constexpr int kHoles = 18;
    static constexpr int kLastHole = kHoles - 1;
    static constexpr float kMaxSpeed = 1.2f; // swing power cap
    static constexpr float kBoundsMinX = -454.0f, kBoundsMaxX = 676.0f;
    static constexpr float kBoundsMinZ = -942.0f, kBoundsMaxZ = 226.0f;

    Golf_Controller();
    std::string_view type_name() const override { return "Golf_Controller"; }

    // References, taken from the holders when the scene starts.
    Watch_Controller* WC = nullptr;
    Golf_ball* GB = nullptr;
    Golf_Player* GP = nullptr;
    UI_Manager* UIM = nullptr; // returns to the home menu after the last hole
    ws::GameObject* WCO = nullptr;
    ws::GameObject* GBO = nullptr;
    ws::GameObject* GPO = nullptr;
    ws::GameObject* UW = nullptr;

    // Scene data.
    std::array<ws::GameObject*, kHoles> FlagHole{}; // the holes, by HoleNum
    std::array<ws::GameObject*, 3> GolfClub{};      // putter, iron, wood; one shown
    ws::GameObject* VRcam = nullptr;                // the camera rig
    ws::Text* CenterT = nullptr;                    // distance to the hole
    ws::Text* CenterN = nullptr;                    // hole number
    ws::Text* NextNum = nullptr;                    // hole number, on the next-hole panel
    ws::Text* NextTitle = nullptr;                  // the next-hole card's title: the round's end names itself
    ws::Text* NextButtonText = nullptr;             // and its button, which then leads home
    static constexpr const char* kHoleTitle = "Hole out!";
    static constexpr const char* kRoundTitle = "Round over";
    static constexpr const char* kNextCaption = "Next";
    static constexpr const char* kHomeCaption = "Home";
    ws::Text* Par = nullptr;
    ws::Text* strokeC = nullptr;
    ws::Slider* Power = nullptr; // both show Speed
    ws::Slider* M = nullptr;
    ws::Image* RotX = nullptr;   // aim indicator, turned by the ball's side factor
    std::shared_ptr<const ws::AudioClip> BGM_Golf;
    ws::AudioSource* Naudio = nullptr;

    int Move = golf_move::kReady;
    int HoleNum = 0; // 0..17
    int Swing = golf_swing::kAddress;
    int Stroke = 0;      // strokes on the current hole
    float TxAngle = 0.0f; // highest watch tilt X of this swing, in [-7, 5]
    bool HandXup = false; // watch: the arm is raised, a swing may follow
    int Count = 1;        // hole number shown, 1..18
    ActivityMeter Meter;  // TimeNum, ActTime, Cal, METs, CalTime, CalSeg, TpxyA, CalSum; CalN and the clock
    float HitTime = 0.0f; // deadline of the current state
    float Speed = 0.0f;   // swing power, 0..1.2
    float FlagDist = 0.0f; // ball to hole, measured at each shot's set-up
    float Hor = 0.0f;      // touch power factor, written by the camera fitter
    ws::Vector2 startPos;  // where the current touch began

    // The swing as measured, before the judge: its strength (1 at the sweet
    // spot, uncapped) and its lean (sideways part; see GolfSwing.h).
    float Strength = 0.0f;
    float Lean = 0.0f;
    bool Charging = false;    // keys: Down is held and the meter moves
    float ChargeDir = 1.0f;   // keys: the meter rises (1) or falls (-1)
    int HolesHoled = 0;       // holes finished this round: what the records bank
    // A call over the course ("Nice Shot", "Hook", "Water hazard: +1"),
    // shown until CallUntil on the game clock.
    std::string_view Call;
    float CallUntil = 0.0f;

    // Keys: the charge meter's speed, strength units a second (the sweet
    // spot is reached a little after a second of holding, and the window
    // through it lasts about a fifth of a second).
    static constexpr float kChargeRate = 0.8f;
    static constexpr float kCallSeconds = 2.5f;
    static constexpr std::string_view kTooShortCall = "Swipe longer";
    static constexpr std::string_view kWaterCall = "Water hazard: +1";
    static constexpr std::string_view kOutCall = "Out of bounds: +1";

    // Declared for the scene; the game does not use them.
    ws::GameObject* LT = nullptr;
    ws::GameObject* Cube = nullptr;
    int RollCount = 0, TxCount = 0, SumCount = 0;
    float StopTime = 0.0f, BallTime = 0.0f, TxSum = 0.0f, TxAvg = 0.0f, LTime = 0.0f, RTime = 0.0f;
    bool BColStay = false;
    ws::Vector3 Offset;

    void start() override;
    void update() override;

    void ReGameMenu();
    void GoQuitMenu();
    void ResetPos();
    // The power model: the shot's launch values on the ball, by the distance
    // to go (BDist) and the swing power.
    void GolfShot(float GSpeed, float BDist);
    // The swing judged and played through the power model, at impact.
    void TakeShot();
    // A penalty stroke, said over the course.
    void Penalty(std::string_view words);
    void Say(std::string_view words);
    // Whether the call is still shown.
    bool Calling() const;
    // The aim: degrees the shot's line is turned from the hole (right
    // positive), from the rig's view.
    float AimDegrees() const;
    void GONext();
    void UI_Display();

    // Par of a hole index; 0 outside 0..17.
    static int ParOf(int holeNum);
    // The launch strength of the power model for a distance (already
    // limited to 2..200) and power, by build.
    static float ShotSpeed(float d, float gSpeed, bool desktopDev);
    static float ShotHigh(float d);
    // Whether a position lies inside the course area.
    static bool InBounds(ws::Vector3 p);

private:
    void Address();
    void AddressByKeys();
    void AddressByWatch();
    void AddressByTouch();
    void StartSwing(float ballX);
    void Swinging();
    void JustHit();
    void Leaving();
    void Following();
    void NextShot();
    void Holed();
    void NextHole();
    float now() const;

    // Labels are rewritten only when their value changes.
    int shownCount_ = -1;
    int shownStroke_ = -1;
    int shownPar_ = -1;
    float shownFlagDist_ = -1.0f;
    float shownAim_ = 1000.0f;
};
