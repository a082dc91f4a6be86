#include "src/sports/golf/Golf_Controller.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/watch_overlay.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/golf/GolfLabel.h"
#include "src/sports/golf/GolfSwing.h"
#include "src/sports/golf/Golf_Player.h"
#include "src/sports/golf/Golf_ball.h"

namespace {
using namespace golf_swing;
using namespace golf_move;

// The watch swing: the arm is up above this tilt X, and the swing starts when
// it drops below the second.
constexpr float kWatchArmUp = -5.0f;
constexpr float kWatchSwingDown = -8.0f;
constexpr float kWatchStartAngle = -10.0f;
constexpr float kWatchMinAngle = -7.0f;
constexpr float kWatchMaxAngle = 5.0f;
// Touch: an edge band that turns the aim, and the shortest swipe that swings
// (fractions of the screen).
constexpr float kEdgeBand = 0.1f;
constexpr float kMinSwipe = 0.1f;
constexpr float kTapTravel = 0.02f;     // of the screen height: less is a tap, not a try at a swing
constexpr float kSwipeFullPower = 0.5f; // of the screen height: strength 1 with Hor 1
// The watch's lean: the change of tilt Y at impact, scaled to a side factor.
constexpr float kWatchLeanFactor = 0.01f;
// Shot set-up: the rig behind and above the ball, pitched down; the golfer
// beside it.
constexpr ws::Vector3 kRigOffset{0.0f, 1.5f, -2.5f};
constexpr float kRigPitch = 10.0f;
constexpr ws::Vector3 kGolferOffset{-0.6f, 0.0f, -0.1f};
constexpr float kGolferTurn = 90.0f;
// Following the ball.
constexpr float kFlightScale = 200.0f; // BallSpeed / this: seconds before the rig jumps
constexpr ws::Vector3 kRigJump{4.0f, 0.5f, 3.0f};
constexpr float kRigNear = 2.0f;
constexpr int kStoppedSteps = 10; // the ball has stopped once its slow count exceeds this
constexpr float kPanelDelay = 2.0f;
} // namespace

// Both limits are exclusive: exactly 50 still gives the iron, exactly 15 the putter. The result
// indexes GolfClub, so the array must keep this order.
int golf_club::for_distance(float flag_dist) {
    if (flag_dist > kWoodBeyond) return kWood;
    if (flag_dist > kIronBeyond) return kIron;
    return kPutter;
}

Golf_Controller::Golf_Controller() {
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
    register_method("GONext", [this] { GONext(); });
}

float Golf_Controller::now() const { return static_cast<float>(world().time().time); }

void Golf_Controller::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Golf) {
        Naudio->clip = BGM_Golf;
        Naudio->loop = true;
        Naudio->play();
    }
    kit::force_watch_control_in_viewer(world());
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    GB = GBO ? GBO->get_component<Golf_ball>() : nullptr;
    GP = GPO ? GPO->get_component<Golf_Player>() : nullptr;
    UIM = UW ? UW->get_component<UI_Manager>() : nullptr;
    fetch_panel_animators();
    pause_while_open(Next); // the between-holes / end card stops play as the quit panel does
    Speed = 0.0f;
    Strength = Lean = 0.0f;
    Charging = false;
    HolesHoled = 0;
    if (GB) GB->BallX = 0.0f;
    Meter.Start();
    HandXup = false;
    Count = 1;
    ResetPos();
}

void Golf_Controller::update() {
    if (PanelTrio::back_key_held(world())) {
        GoQuitMenu();
    }
    const float tx = WC ? WC->Tx : 0.0f;
    const float ty = WC ? WC->Ty : 0.0f;
    transform().set_euler_angles({tx * -10.0f, 0.0f, ty * -10.0f});

    switch (Swing) {
    case kAddress: Address(); break;
    case kSwinging: Swinging(); break;
    case kJustHit: JustHit(); break;
    case kLeaving: Leaving(); break;
    case kFollowing: Following(); break;
    case kNextShot: NextShot(); break;
    case kHoled: Holed(); break;
    case kNextHole: NextHole(); break;
    default: break;
    }
    UI_Display();
}

void Golf_Controller::ReGameMenu() { re_game_menu_core(); }

void Golf_Controller::GoQuitMenu() { go_quit_menu_core(); }

// ---------------------------------------------------------------- shot set-up

void Golf_Controller::ResetPos() {
    // Turned frames count from the line set up below, so a new shot gets the full turn to both
    // sides again.
    if (GP) GP->AngleLimit = 0;
    if (HoleNum < 0 || HoleNum > kLastHole || !FlagHole[HoleNum] || !GBO) {
        return; // past the last hole: the scene is on its way out
    }
    const ws::Vector3 hole = FlagHole[HoleNum]->transform().position();
    const ws::Vector3 ball = GBO->transform().position();
    FlagDist = ws::Vector3::distance(hole, ball);

    const int club = golf_club::for_distance(FlagDist);
    for (int i = 0; i < static_cast<int>(GolfClub.size()); ++i) {
        if (GolfClub[i]) GolfClub[i]->set_active(i == club);
    }

    if (VRcam) {
        ws::Transform& rig = VRcam->transform();
        // The order matters: the rig stands on the ball and faces the hole first, so the offset in
        // its own axes lands behind the ball. Pitching before the move would tilt the offset too.
        rig.set_position(GBO->transform().local_position());
        rig.look_at(hole);
        rig.translate(kRigOffset, ws::Space::Self);
        rig.rotate({kRigPitch, 0.0f, 0.0f}, ws::Space::Self);
    }
    if (GPO) {
        ws::Transform& golfer = GPO->transform();
        golfer.set_position(ball);
        // Aiming at the golfer's own height keeps the figure upright when the hole lies higher or
        // lower.
        golfer.look_at({hole.x, golfer.position().y, hole.z});
        golfer.translate(kGolferOffset, ws::Space::Self);
        golfer.rotate({0.0f, kGolferTurn, 0.0f}, ws::Space::Self);
    }
}

// ---------------------------------------------------------------- power model

float Golf_Controller::ShotSpeed(float d, float gSpeed, bool desktopDev) {
    // The factor falls with distance, which levels the bands: at power 1 on a device, 40 gives 20
    // * 15, 20 gives 10 * 30 and 10 gives 5 * 60, each 300.
    const float a = d * 0.5f;
    if (d > 30.0f) return a * (desktopDev ? 6.0f : 15.0f) * gSpeed;
    if (d > 15.0f) return a * (desktopDev ? 16.0f : 30.0f) * gSpeed;
    if (d > 7.0f) return a * (desktopDev ? 30.0f : 60.0f) * gSpeed;
    return a * (desktopDev ? 60.0f : 100.0f) * gSpeed;
}

// Upward share of the launch against a forward share of 1, in the same distance bands as
// ShotSpeed.
float Golf_Controller::ShotHigh(float d) {
    if (d > 30.0f) return 0.9f;
    if (d > 15.0f) return 0.5f;
    if (d > 7.0f) return 0.1f;
    return 0.0f;
}

void Golf_Controller::TakeShot() {
    const golf_swing_judge::Shot shot = golf_swing_judge::judge(Strength, Lean);
    if (GB) GB->BallX = shot.side;
    if (WC) WC->Value1 = shot.side;
    Say(golf_swing_judge::words(shot.verdict));
    GolfShot(shot.power, FlagDist);
}

void Golf_Controller::Penalty(std::string_view words) {
    ++Stroke;
    Say(words);
}

void Golf_Controller::Say(std::string_view words) {
    Call = words;
    CallUntil = now() + kCallSeconds;
}

bool Golf_Controller::Calling() const { return !Call.empty() && now() < CallUntil; }

float Golf_Controller::AimDegrees() const {
    if (!VRcam || !GBO || HoleNum < 0 || HoleNum > kLastHole || !FlagHole[HoleNum]) return 0.0f;
    const ws::Vector3 view = VRcam->transform().forward();
    const ws::Vector3 toHole = FlagHole[HoleNum]->transform().position() - GBO->transform().position();
    const float a = std::atan2(view.x, view.z) - std::atan2(toHole.x, toHole.z);
    // Into -180..180 degrees.
    return std::remainder(a, 2.0f * std::numbers::pi_v<float>) * 180.0f / std::numbers::pi_v<float>;
}

void Golf_Controller::GolfShot(float GSpeed, float BDist) {
    float d = FlagDist;
    if (BDist > 200.0f) d = 200.0f;
    if (BDist < 2.0f) d = 2.0f;
    const ws::Input* input = ws::Input::of(world());
    const bool desktopDev = input && input->platform() == ws::Platform::DesktopDev;
    if (GB) {
        GB->BallSpeed = ShotSpeed(d, GSpeed, desktopDev);
        GB->BallHigh = ShotHigh(d);
        GB->BallSlowCount = 0;
    }
}

// ---------------------------------------------------------------- state 0: address

void Golf_Controller::Address() {
    if (play_held(world())) {
        // No turn and no swing behind a panel, while paused, or from a
        // finger on a button; a charge under way is dropped.
        Move = kReady;
        if (Charging) {
            Charging = false;
            Speed = 0.0f;
        }
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    if (input && input->sport_keys()) {
        AddressByKeys();
    }
    if (Watch_Controller::WatchC) {
        AddressByWatch();
    } else {
        AddressByTouch();
    }
}

void Golf_Controller::StartSwing(float lean) {
    Move = kSwing;
    Swing = kSwinging;
    Lean = lean;
    if (GB) {
        GB->BallX = 0.0f;
        GB->BallHit = false;
    }
}

// Down held charges the meter, up to the cap and back down again for as
// long as it is held; letting go swings with the strength it shows.
void Golf_Controller::AddressByKeys() {
    const ws::Input& input = *ws::Input::of(world());
    if (input.get_key(ws::KeyCode::Left)) Move = kTurnLeft;
    if (input.get_key_up(ws::KeyCode::Left)) Move = kReady;
    if (input.get_key(ws::KeyCode::Right)) Move = kTurnRight;
    if (input.get_key_up(ws::KeyCode::Right)) Move = kReady;
    if (input.get_key_down(ws::KeyCode::Down)) {
        Charging = true;
        ChargeDir = 1.0f;
        Speed = 0.0f;
    }
    if (!Charging) return;
    if (input.get_key(ws::KeyCode::Down)) {
        Speed += ChargeDir * kChargeRate * world().time().delta_time;
        if (Speed >= kMaxSpeed) {
            Speed = kMaxSpeed;
            ChargeDir = -1.0f;
        } else if (Speed <= 0.0f) {
            Speed = 0.0f;
            ChargeDir = 1.0f;
        }
    } else {
        Charging = false;
        Strength = Speed;
        StartSwing(0.0f);
    }
}

void Golf_Controller::AddressByWatch() {
    if (!WC) return;
    if (WC->Tx > kWatchArmUp) HandXup = true;
    if (WC->Tx < kWatchSwingDown && HandXup) {
        StartSwing(0.0f);
        Speed = Strength = 1.0f;
        TxAngle = kWatchStartAngle;
        HandXup = false;
    }
}

void Golf_Controller::AddressByTouch() {
    const ws::Input& input = *ws::Input::of(world());
    if (input.touch_count() < 1) return;
    const ws::Touch& touch = input.get_touch(0);
    const float w = static_cast<float>(input.screen_width());
    const float h = static_cast<float>(input.screen_height());
    switch (touch.phase) {
    case ws::TouchPhase::Began:
        startPos = touch.position;
        break;
    case ws::TouchPhase::Stationary:
        if (touch.position.x < kEdgeBand * w) Move = kTurnLeft;
        if (touch.position.x > (1.0f - kEdgeBand) * w) Move = kTurnRight;
        break;
    case ws::TouchPhase::Ended: {
        const ws::Vector2 end = touch.position;
        const float d = ws::Vector2::distance(startPos, end);
        if (WC) WC->Value1 = d;
        Move = kReady;
        const float up = end.y - startPos.y;
        if (up > 0.0f && d > kMinSwipe * h) {
            // The lean: sideways drift per unit of height, whatever the
            // screen's size.
            StartSwing((end.x - startPos.x) / up);
            Speed = Strength = Hor * d / (kSwipeFullPower * h);
            HandXup = false;
        } else if (up > 0.0f && d > kTapTravel * h) {
            Say(kTooShortCall);
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- states 1-7

void Golf_Controller::Swinging() {
    if (Watch_Controller::WatchC && WC) {
        // How far the arm whips through: the highest tilt X until impact.
        TxAngle = ws::mathf::clamp(std::max(TxAngle, WC->Tx), kWatchMinAngle, kWatchMaxAngle);
        Strength = (TxAngle + 10.0f) / 10.0f;
        Speed = Strength;
        Lean = (WC->Ty - WC->Py) * kWatchLeanFactor;
    }
    if (Speed > kMaxSpeed) Speed = kMaxSpeed;
}

void Golf_Controller::JustHit() {
    // This state lasts one update, so a shot counts once; water or out of bounds adds no further
    // stroke.
    ++Stroke;
    // A stronger shot holds the rig in place longer: BallSpeed 300 gives 300 / 200 = 1.5 seconds.
    HitTime = now() + (GB ? GB->BallSpeed : 0.0f) / kFlightScale;
    Swing = kLeaving;
}

void Golf_Controller::Leaving() {
    if (now() > HitTime && VRcam && GBO && GB) {
        // The jump runs along world axes and grows with the shot: BallSpeed 300 puts the rig at
        // (6, 0.75, 4.5) from the ball.
        VRcam->transform().set_position(GBO->transform().position() + kRigJump * (GB->BallSpeed / kFlightScale));
        Swing = kFollowing;
    }
}

void Golf_Controller::Following() {
    if (!VRcam || !GBO || !GB) return;
    ws::Transform& rig = VRcam->transform();
    if (ws::Vector3::distance(rig.position(), GBO->transform().position()) > kRigNear) {
        // Forward leads to the ball because Golf_Player keeps the rig facing it while Move is
        // kWatchBall. BallSpeed 300 gives 6.1 units a second.
        const float speed = GB->BallSpeed / 50.0f + 0.1f;
        rig.translate(ws::Vector3::forward() * (speed * world().time().delta_time), ws::Space::Self);
    }
    if (GB->BallSlowCount > kStoppedSteps) {
        Swing = kNextShot;
        Move = kReady;
        GB->BallSlowCount = 0;
    }
}

void Golf_Controller::NextShot() {
    if (GB && GBO && !InBounds(GBO->transform().position())) {
        GBO->transform().set_position(GB->StartBallPos);
        Penalty(kOutCall);
    }
    if (GB) GB->BallReset();
    ResetPos();
    Swing = kAddress;
    Speed = 0.0f;
    if (GB) GB->BallX = 0.0f;
}

void Golf_Controller::Holed() {
    if (now() > HitTime + kPanelDelay) {
        // After the last hole the card's Next leads home: it says so.
        const bool last = HoleNum >= kLastHole;
        if (NextTitle) NextTitle->text = last ? kRoundTitle : kHoleTitle;
        if (NextButtonText) NextButtonText->text = last ? kHomeCaption : kNextCaption;
        PanelTrio::set_open(NE, true);
        PanelTrio::set_open(GA, false);
    }
}

void Golf_Controller::GONext() {
    ++UI_Manager::AdPlayCount;
    Swing = kNextHole;
    // Raised before NextHole runs, since BallTee picks the tee by it. Past the last hole it is 18,
    // which ResetPos and ParOf treat as no hole.
    ++HoleNum;
    HitTime = now();
    Stroke = 0;
    PanelTrio::set_open(NE, false);
    PanelTrio::set_open(GA, true);
    if (HoleNum > kLastHole && UIM) {
        UIM->Main_Menu();
    }
}

// Acts on the controller's first step after GONext. Meant to be the step of
// the very frame GONext ran in (from the interface's event handling), but a
// press that lands after this step (a scripted click between frames, a
// gaze-dwell button updated later in the frame) would otherwise leave the
// round waiting in this state for good.
void Golf_Controller::NextHole() {
    // After the last hole the round is over and the home menu is loading:
    // no nineteenth hole is shown.
    if (HoleNum > kLastHole) return;
    ++Count;
    // This only places the ball; the kNextShot step that follows freezes it, saves its start and
    // sets up rig and golfer.
    if (GB) GB->BallTee();
    Swing = kNextShot;
}

bool Golf_Controller::InBounds(ws::Vector3 p) {
    // The edges count as inside, and height is ignored.
    return p.x >= kBoundsMinX && p.x <= kBoundsMaxX && p.z >= kBoundsMinZ && p.z <= kBoundsMaxZ;
}

int Golf_Controller::ParOf(int holeNum) {
    // The cases are zero-based, so 5 is the sixth hole. Three par 3s, two par 5s and thirteen par
    // 4s make 9 + 10 + 52 = 71.
    switch (holeNum) {
    case 5: case 13: case 15: return 3;
    case 2: case 16: return 5;
    default: return holeNum >= 0 && holeNum <= kLastHole ? 4 : 0;
    }
}

// ---------------------------------------------------------------- display

void Golf_Controller::UI_Display() {
    if (Count != shownCount_) {
        shownCount_ = Count;
        golf_label::set(CenterN, Count);
        golf_label::set(NextNum, Count);
    }
    if (FlagDist != shownFlagDist_ && CenterT) {
        shownFlagDist_ = FlagDist;
        CenterT->text = ws::format_number(FlagDist, "N0") + "m";
    }
    if (Stroke != shownStroke_) {
        shownStroke_ = Stroke;
        golf_label::set(strokeC, Stroke);
    }
    const int par = ParOf(HoleNum);
    if (par != 0 && par != shownPar_) {
        shownPar_ = par;
        golf_label::set(Par, par);
    }
    // Holes holed, not holes entered: a round left before the first putt
    // drops banks nothing.
    Graph_Manager::GolfS = static_cast<float>(HolesHoled);
    const float tpxA = WC ? WC->TpxA : 0.0f;
    const float tpyA = WC ? WC->TpyA : 0.0f;
    Meter.TpxyA = (tpxA + tpyA) * 0.5f;
    if (Power) Power->set_value(Speed);
    if (M) M->set_value(Speed);
    if (RotX && (Swing == kAddress || Swing == kSwinging)) {
        // The needle leans the way the shot's line is turned from the hole.
        const float aim = AimDegrees();
        if (aim != shownAim_) {
            shownAim_ = aim;
            RotX->transform().set_local_euler_angles({0.0f, 0.0f, -aim});
        }
    }
    Meter.UI_Display_Arm(world().time(), tpxA, tpyA);
}
