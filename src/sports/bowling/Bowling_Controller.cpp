#include "src/sports/bowling/Bowling_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/effect_pool.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/ads/orrinAds.h"
#include "src/kit/Feedback.h"
#include "src/shell/UI_Manager.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/SceneRefs.h"
#include "src/kit/watch_overlay.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/Bowling_Player.h"
#include "src/sports/bowling/Bowling_ball.h"
#include "src/sports/bowling/PinSetterControl.h"
#include "engine/physics/rigidbody.h"

namespace {
constexpr float kStartDelay = 5.0f;
constexpr float kRollTime = 4.0f;
constexpr float kPinWait = 10.0f;
constexpr float kSoundWindow = 1.5f; // crash sounds only until 1.5 s before the wait ends
constexpr float kTidyTime = 0.1f;
constexpr float kRigPastPins = 19.0f;
constexpr float kShortOfPins = 0.5f;  // m before the head pin: it never reached them
constexpr float kPassLift = 0.5f;  // metres above its path as the rig passes the bowler
constexpr float kPassReach = 2.5f; // from this far before and after the bowler (the figure is hidden)
constexpr int kCrashContacts = 3;
constexpr int kStrikeContacts = 11;
// A touch throw, against the screen's shorter side (see ThrowOfSwipe).
constexpr float kSwipeShortest = 0.1f;  // shorter swipes are no throw
constexpr float kSwipeFullPower = 0.4f; // a swipe this long throws with kSwipePower
constexpr float kSwipePower = 600.0f;
constexpr float kSwipeFullSide = 0.5f;  // a swipe this far across spins by kSwipeSideSpin
constexpr float kSwipeSideSpin = 20.0f;
constexpr float kSpinToSideForce = -1.2f; // the ball is pushed against its spin
// Where a strike's splinters fly from: the middle of the rack, belly high.
const ws::Vector3 kScatterAt{scenes::BowlingLayout::kLaneX, 0.25f, scenes::BowlingLayout::kHeadPinZ + 0.4f};
const std::string kPinScatter{scenes::BowlingScene::kPinScatter}; // kept: a strike makes no new string
} // namespace

Bowling_Controller::Bowling_Controller() {
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
}

float Bowling_Controller::now() const { return static_cast<float>(world().time().time); }

void Bowling_Controller::start() {
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    BB = BBO ? BBO->get_component<Bowling_ball>() : nullptr;
    BP = BPO ? BPO->get_component<Bowling_Player>() : nullptr;
    UIM = UW ? UW->get_component<UI_Manager>() : nullptr;
    Uas = UniAds ? UniAds->get_component<orrinAds>() : nullptr;
    fetch_panel_animators();
    pause_while_open(Next); // the between-holes / end card stops play as the quit panel does
    PS = kit::require_component<PinSetterControl>(world(), scenes::BowlingScene::kMachine, "Bowling_Controller");
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Bowling) {
        Naudio->clip = BGM_Bowling;
        Naudio->loop = true;
        Naudio->play();
    }
    kit::force_watch_control_in_viewer(world());
    // A hold belongs to the visit that asked for it.
    ResetAble = false;
    Speed = 0.0f;
    SpinZ = 0.0f;
    Meter.Start();
    WaitTime = now() + kStartDelay;
    if (VRcam) {
        StartCameraPos = VRcam->transform().position();
        if (BPO) {
            Dist = StartCameraPos - BPO->transform().position();
        }
    }
    // The strike's burst waits in the effect pool: a strike in play takes it
    // back instead of making one.
    ws::prepare_effect(world(), kPinScatter);
    if (BPO) bowlerLook_ = BPO->get_components_in_children<ws::MeshRenderer>();
}

void Bowling_Controller::ShowBowler(bool shown) {
    if (shown == bowlerShown_) return;
    bowlerShown_ = shown;
    for (ws::MeshRenderer* r : bowlerLook_) r->visible = shown;
}

void Bowling_Controller::update() {
    // The back key opens the quit confirmation in every frame it is held;
    // pressed again while the panel is open, it closes it as No does (it
    // used to do nothing: the lane sat behind the panel for good).
    const bool back = PanelTrio::back_key_held(world());
    if (back) {
        if (!backHeld_ && is_open(QU)) {
            ReGameMenu();
            backClosed_ = true;
        } else if (!backClosed_) {
            GoQuitMenu();
        }
    } else {
        backClosed_ = false;
    }
    backHeld_ = back;
    const float tx = WC ? WC->Tx : 0.0f;
    const float ty = WC ? WC->Ty : 0.0f;
    transform().set_euler_angles({tx * -10.0f, 0.0f, ty * -10.0f});

    if (WaitTime < now()) {
        switch (Swing) {
        case kSwingAim: Aim(); break;
        case kSwingRunUp: RunUp(); break;
        case kSwingRolling: Rolling(); break;
        case kSwingWait: WaitForPins(); break;
        case kSwingTidy: Tidy(); break;
        case kSwingReady: ReadyAgain(); break;
        default: break;
        }
    }
    UI_Display();
}

void Bowling_Controller::ReGameMenu() {
    re_game_menu_core();
    goNext = false;
}

void Bowling_Controller::GoQuitMenu() {
    go_quit_menu_core();
    goNext = true;
}

void Bowling_Controller::CameraPlayer() {
    if (!VRcam || !BPO) {
        return;
    }
    ws::Vector3 p = VRcam->transform().position();
    p.z = BPO->transform().position().z + Dist.z;
    VRcam->transform().set_position(p);
    CameraPos = p;
    ShowBowler(true);
}

void Bowling_Controller::CameraBall() {
    if (!VRcam || !BBO) {
        return;
    }
    const ws::Vector3 ball = BBO->transform().position();
    ws::Vector3 p = VRcam->transform().position();
    p.y = ball.y + Dist.y - 0.5f;
    p.z = ball.z + Dist.z + 0.5f;
    // Passing the bowler the rig rises a little and the figure steps out of
    // the picture, so the camera never goes through them.
    if (BPO) {
        const float along = p.z - BPO->transform().position().z;
        p.y += kPassLift * ws::mathf::clamp01(1.0f - std::fabs(along) / kPassReach);
        ShowBowler(along < -kPassReach || along > kPassReach);
    }
    VRcam->transform().set_position(p);
    CameraPos = p;
}

void Bowling_Controller::UI_Display() {
    if (txtRollCount) {
        txtRollCount->text = std::to_string(CurrentCount);
    }
    FollowGameScore();
    Graph_Manager::BowlingS = static_cast<float>(Score);
    const float tpxA = WC ? WC->TpxA : 0.0f;
    const float tpyA = WC ? WC->TpyA : 0.0f;
    Meter.TpxyA = (tpxA + tpyA) * 0.5f;
    if (Power) {
        Power->set_value(Speed / 500.0f);
    }
    if (RotX) {
        RotX->transform().set_local_euler_angles({0.0f, 0.0f, SpinZ * 0.5f});
    }
    Meter.UI_Display_Arm(world().time(), tpxA, tpyA);
}

// The records screen banks the score of the latest game: the keeper's running
// total once the game has its first bowl, and the finished game's score from
// its end until the next game's first bowl is reported.
void Bowling_Controller::FollowGameScore() {
    if (const auto* keeper = Scene.keeper; keeper && !keeper->scoresPerBowl.empty()) {
        Score = keeper->totalScore;
    }
}

// The design scaled the power by the height (0.7 of it when the app may
// turn only to landscape, 0.4 when it may turn to portrait) and the
// sideways force by the width: with every orientation allowed one swipe
// threw a harder ball on a tall screen than on a wide one, and sideways a
// wide screen's whole width never reached the gutter. Here every length
// is measured against the shorter side, which is the same both ways up;
// on a landscape screen the power is the design's portrait rule, as before.
Bowling_Controller::SwipeThrow Bowling_Controller::ThrowOfSwipe(ws::Vector2 from, ws::Vector2 to, float w, float h,
                                                                bool landscape, bool portrait) {
    const float side = std::max(1.0f, std::min(w, h));
    SwipeThrow t;
    t.SpinZ = (from.x - to.x) / (kSwipeFullSide * side) * kSwipeSideSpin;
    t.BallX = t.SpinZ * kSpinToSideForce;
    if (landscape || portrait) t.Speed = ws::Vector2::distance(from, to) / (kSwipeFullPower * side) * kSwipePower;
    return t;
}

bool Bowling_Controller::SwipeIsThrow(ws::Vector2 from, ws::Vector2 to, float w, float h) {
    return to.y > from.y && ws::Vector2::distance(from, to) > kSwipeShortest * std::min(w, h);
}

void Bowling_Controller::Throw() {
    keyThrow_ = false;
    Move = kMoveRunUp;
    Swing = kSwingRunUp;
    ++RollCount;
}

void Bowling_Controller::Aim() {
    if (play_held(world()) || (PS && PS->endGame)) {
        // No throw and no step behind a panel, while paused, or from a
        // finger on a button; and none from the end of a game until its
        // RePlay (the card shows the game that ended, not one begun behind it).
        Move = 0;
        CameraPlayer();
        return;
    }
    const ws::Input* input = ws::Input::of(world());
    if (input && input->sport_keys()) {
        AimByKeys();
    }
    if (Watch_Controller::WatchC) {
        AimByWatch();
    } else {
        AimByTouch();
    }
    CameraPlayer();
}

void Bowling_Controller::AimByKeys() {
    const ws::Input& input = *ws::Input::of(world());
    if (input.get_key(ws::KeyCode::Left)) Move = kMoveLeft;
    if (input.get_key_up(ws::KeyCode::Left)) Move = kMoveStand;
    if (input.get_key(ws::KeyCode::Right)) Move = kMoveRight;
    if (input.get_key_up(ws::KeyCode::Right)) Move = kMoveStand;
    if (input.get_key(ws::KeyCode::Down)) {
        Throw();
        keyThrow_ = true;
        Speed = 0.0f;
        SpinZ = 0.0f;
    }
}

void Bowling_Controller::AimByWatch() {
    if (!WC) {
        return;
    }
    if (WC->Tx > -5.0f) {
        HandXup = true;
    }
    if (WC->Tx < -8.0f && HandXup) {
        SpinZ = 0.0f;
        Throw();
        TxAngle = -10.0f;
        HandXup = false;
    }
}

void Bowling_Controller::AimByTouch() {
    const ws::Input& input = *ws::Input::of(world());
    if (input.touch_count() < 1) {
        return;
    }
    const ws::Touch& touch = input.get_touch(0);
    const float w = static_cast<float>(input.screen_width());
    const float h = static_cast<float>(input.screen_height());
    switch (touch.phase) {
    case ws::TouchPhase::Began:
        startPos = touch.position;
        break;
    case ws::TouchPhase::Stationary:
        if (touch.position.x < 0.2f * w) Move = kMoveLeft;
        if (touch.position.x > 0.8f * w) Move = kMoveRight;
        break;
    case ws::TouchPhase::Ended: {
        Move = kMoveStand;
        const ws::Vector2 end = touch.position;
        if (SwipeIsThrow(startPos, end, w, h)) {
            Throw();
            const SwipeThrow t = ThrowOfSwipe(startPos, end, w, h,
                                              input.autorotate_to_landscape_left || input.autorotate_to_landscape_right,
                                              input.autorotate_to_portrait);
            SpinZ = t.SpinZ;
            if (BB) {
                BB->BallX = t.BallX;
            }
            Speed = t.Speed;
            HandXup = true;
        }
        break;
    }
    default:
        break;
    }
}

void Bowling_Controller::RunUp() {
    const ws::Input* input = ws::Input::of(world());
    // The run-up's keys set the power and spin of a throw by keys. The
    // editor branch keeps its test rule (every throw by keys' power); on
    // the desktop, where keys are on beside touch, a swipe keeps the power
    // and line it was thrown with.
    const bool keys = input && input->sport_keys() && (keyThrow_ || input->platform() == ws::Platform::DesktopDev);
    if (keys) {
        Speed = 500.0f;
        if (input->get_key(ws::KeyCode::Left)) {
            SpinZ = 1000.0f;
            if (BB) BB->BallX = -10.0f;
        }
        if (input->get_key(ws::KeyCode::Right)) {
            SpinZ = -1000.0f;
            if (BB) BB->BallX = 10.0f;
        }
        if (input->get_key(ws::KeyCode::Alpha1)) Speed = 30.0f;
        if (input->get_key(ws::KeyCode::Alpha2)) Speed = 500.0f;
        if (input->get_key(ws::KeyCode::Alpha3)) Speed = 700.0f;
    }
    if (Watch_Controller::WatchC && WC) {
        TxAngle = std::max(TxAngle, WC->Tx);
        TxAngle = ws::mathf::clamp(TxAngle, -7.0f, 5.0f);
        Speed = (TxAngle + 10.0f) * 50.0f;
        float v = WC->Ty * -100.0f;
        if (v > -250.0f && v < 250.0f) {
            v *= 0.1f;
        }
        SpinZ = v;
        WC->Value1 = v;
    }
    CameraPlayer();
    HitTime = now() + kRollTime;
}

void Bowling_Controller::Rolling() {
    CameraBall();
    const bool pastPins = VRcam && VRcam->transform().position().z > kRigPastPins;
    if (pastPins || HitTime < now()) {
        PinHitC = 0;
        PinSound = false;
        PinSoundAll = false;
        HitTime = now() + kPinWait;
        Swing = kSwingWait;
    }
}

void Bowling_Controller::WaitForPins() {
    if (HitTime < now()) {
        Swing = kSwingTidy;
    }
    ReportShortBall();
    if (now() < HitTime - kSoundWindow) {
        if (PinHitC >= kCrashContacts && !PinSound) {
            PinSound = true;
            PlayOnce(Bowling_Pin5);
            goNext = true;
        }
        // Many contacts mark a big crash, not a strike: the strike sound
        // waits until a full rack lies down as well.
        if (PinHitC >= kStrikeContacts && !PinSoundAll && StrikeOnTheDeck()) {
            PinSoundAll = true;
            PlayOnce(Bowling_Strike);
            kit::Feedback::shake(world());
            ws::spawn_effect(world(), kPinScatter, kScatterAt, ws::Quaternion::identity());
            goNext = true;
        }
    }
}

// A weak throw that comes to rest (or crawls) on the lane before the pins
// never reaches the pin setter's trigger; unjudged, the next ball would be
// scored in its place. A ball that cannot reach the pins before the wait
// ends (and the ball is taken off the lane) is a bowl of 0 pins.
void Bowling_Controller::ReportShortBall() {
    PinSetterControl* setter = Scene.setter;
    if (!setter || setter->BallArrived() || !setter->bReadyToBowl || !BBO || !BBO->active_self()) return;
    const ws::Rigidbody* rb = BB ? BB->RB : nullptr;
    if (!rb) return;
    const float to_pins = scenes::BowlingLayout::kHeadPinZ - kShortOfPins - BBO->transform().position().z;
    const float reach = rb->velocity().magnitude() * std::max(0.0f, HitTime - now());
    if (to_pins > 0.0f && reach < to_pins) setter->BallStoppedShort();
}

bool Bowling_Controller::StrikeOnTheDeck() const {
    if (!PS) return true; // without the machine, the contact count alone
    const auto& stood = PS->pinSetList;
    if (std::find(stood.begin(), stood.end(), false) != stood.end()) return false; // not a full rack
    const ws::GameObject* rack = PS->currentPinGroup.get();
    if (!rack) return false;
    int down = 0;
    for (const ws::Transform* pin : rack->transform().children()) {
        if (PinSetterControl::PinIsDown(pin->game_object())) ++down;
    }
    return down >= PinSetterControl::kPins;
}

void Bowling_Controller::Tidy() {
    // Held, this step repeats every frame: counted every time it would run
    // the advertisement counter up by the frame rate and past its threshold.
    if (!heldTidyCounted_) {
        if (RollCount > 1) {
            ++CurrentCount;
        }
        ++UI_Manager::AdPlayCount;
        if (Uas) {
            Uas->Check();
        }
    }
    heldTidyCounted_ = ResetAble;
    goNext = false;
    if (!ResetAble) {
        Swing = kSwingReady;
    }
    if (VRcam) {
        VRcam->transform().set_position(StartCameraPos);
        CameraPos = StartCameraPos;
    }
    if (BP && BP->HandBall) {
        BP->HandBall->set_active(true);
    }
    if (BBO) {
        BBO->set_active(false);
    }
    HitTime = now() + kTidyTime;
}

void Bowling_Controller::ReadyAgain() {
    if (HitTime < now()) {
        Swing = kSwingAim;
        Move = kMoveStand;
        Speed = 0.0f;
        SpinZ = 0.0f;
        if (RollCount > 1) {
            RollCount = 0;
        }
    }
}

void Bowling_Controller::PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) {
        Naudio->play_one_shot(clip);
    }
}
