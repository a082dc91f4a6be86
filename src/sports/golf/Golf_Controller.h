#pragma once
// Golf_Controller: the round of eighteen holes, on "Player_Manager". For each
// shot it stands the camera rig and the golfer behind the ball facing the
// flag and picks the club by the distance to go; it turns the aim, takes the
// swing from the watch, a touch swipe or (desktop development build) the
// arrow keys, hands the shot's power to the ball through its power model,
// follows the ball with the rig, counts strokes and opens the next-hole
// panel once the ball is holed. It shows hole, distance, par and strokes and
// feeds the activity meter.
//
// Shot states (Swing), see the constants below: address, swinging, just
// hit, ball leaving, following, next shot, holed, next hole.

#include <array>
#include <memory>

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
};
