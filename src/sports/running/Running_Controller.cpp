#include "src/sports/running/Running_Controller.h"

#include <cmath>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "src/input/VeltoBridge.h"
#include "src/kit/Feedback.h"
#include "src/kit/PauseButton.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/RunDust.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/SaveSystem.h"
#include "src/sports/running/UI_Running.h"

namespace {
// Animator parameter names, made once: the per-frame paths pass them on.
const std::string kMoveSpeed = scenes::run_anim::kMoveSpeed;
const std::string kJumpSpeed = scenes::run_anim::kJumpSpeed;
const std::string kJumping = scenes::run_anim::kJumping;
const std::string kSliding = scenes::run_anim::kSliding;
const std::string kHit = scenes::run_anim::kHit;
const std::string kDead = scenes::run_anim::kDead;

constexpr float kStartDelay = 3.0f;     // StarRun after the scene starts
constexpr float kRecoverDelay = 0.75f;  // CanMove after a hit
constexpr float kMenuDelay = 3.0f;      // CallMenu after death
constexpr float kStepFactor = 1.15f;    // one speed step
constexpr float kSwipeTravel = 0.01f;   // of the screen width: a swipe is decided
constexpr float kLandRate = 5.0f;       // target y back to the ground, units a second
constexpr float kBlinkVisible = 1.0f;   // the model stays visible this long after a hit
constexpr float kBlinkToggle = 0.1f;    // seconds between visibility changes
constexpr float kStopDelay = 0.5f;      // the dead runner stops after this
constexpr float kSlideHeight = 0.25f;   // a slide's share of the collider's height
constexpr float kWatchGain = 0.2f;      // per physics step while the arm swings hard
constexpr float kWatchLoss = 0.02f;     // per physics step otherwise, and again while the wrist rests
constexpr float kOnTheGround = 0.05f;   // metres: below this a step raises dust
} // namespace

Running_Controller::Running_Controller() {
    register_method("StarRun", [this] { StarRun(); });
    register_method("CanMove", [this] { CanMove(); });
    register_method("CallMenu", [this] { CallMenu(); });
    register_method("GoQuitMenu", [this] { GoQuitMenu(); });
    register_method("ReGameMenu", [this] { ReGameMenu(); });
    register_method("Left", [this] { Left(); });
    register_method("Middle", [this] { Middle(); });
    register_method("Right", [this] { Right(); });
}

// This record is the base for both the purse shown during the run and the totals that GameOver
// saves.
void Running_Controller::awake() { gameData = SaveSystem::LoadPlayer(); }

void Running_Controller::start() {
    canMove = false;
    dead = false;
    if (gameData.chrIndex != 0) {
        // The paid runner's ticket is spent as the run starts (a run killed
        // half-way must not leave it for a free run later); this run keeps
        // the runner in memory.
        GameData spent = gameData;
        spent.chrIndex = 0;
        SaveSystem::SavePlayer(spent);
    }
    rb = game_object().get_component<ws::Rigidbody>();
    anim = game_object().get_component_in_children<ws::Animator>();
    boxCollider = game_object().get_component<ws::BoxCollider>();
    if (boxCollider) {
        boxColliderSize = boxCollider->size();
    }
    UIRun = world().find_object_of_type<UI_Running>();
    panels_.Game = world().find(scenes::kGamePath);
    panels_.Quit = Quit;
    panels_.fetch_panel_animators();
    if (UIRun) panels_.hold_while_shown(UIRun->GameOverPannel);
    if (Game_Manager::GM) {
        Game_Manager::GM->StartMissions();
    }
    WC = WCO ? WCO->get_component<Watch_Controller>() : nullptr;
    Naudio = audio = game_object().get_component<ws::AudioSource>();
    if (audio && BGM_Running) {
        audio->clip = BGM_Running;
        audio->loop = true;
        audio->play();
    }
    starRunAt_ = world().time().time + kStartDelay;
}

void Running_Controller::StarRun() {
    if (anim) {
        anim->play(scenes::run_anim::kIdleState);
    }
    canMove = true;
    speed = minSpeed;
    // The level a boost doubles: without it a pickup before the first
    // segment would double 0 and stop the runner for good.
    CurrentSpeed = minSpeed;
}

void Running_Controller::CanMove() { canMove = !dead; }

void Running_Controller::GoQuitMenu() {
    panels_.go_quit_menu_core();
    if (Pause && !Pause->pausing()) Pause->Toggle();
}

void Running_Controller::ReGameMenu() {
    panels_.re_game_menu_core();
    if (Pause) Pause->Resume();
}

void Running_Controller::CallMenu() {
    world().load_scene(scene_names::kRunningResult);
    GameOver();
}

void Running_Controller::GameOver() {
    // Death and the back key may both end the run; it is banked once.
    if (saved_) {
        return;
    }
    saved_ = true;
    gameData.totalCoins = SaveSystem::AddCoins(gameData.totalCoins, coins);
    gameData.totalScore += score;
    LaunchState::Running& last = launch_state().running;
    last.hasLastRun = true;
    last.lastRunMetres = score;
    last.lastRunCoins = coins;
    last.lastRunner = gameData.chrIndex;
    // A paid runner is paid for one run: the next one, from the run menu or
    // the home menu, starts with the free runner unless it is paid again.
    gameData.chrIndex = 0;
    SaveSystem::SavePlayer(gameData);
}

// ---------------------------------------------------------------- every frame

void Running_Controller::update() {
    Frame();
    RunDueMoments();
}

// A deadline that has come: cleared, and true once.
static bool due(double& at, double now) {
    if (at < 0.0 || now + 1e-9 < at) return false;
    at = -1.0;
    return true;
}

void Running_Controller::RunDueMoments() {
    const double now = world().time().time;
    if (due(starRunAt_, now)) StarRun();
    if (due(canMoveAt_, now)) CanMove();
    if (due(stopAt_, now)) speed = 0.0f;
    if (due(boostEndsAt_, now)) {
        CurrentSpeed = DoubleSpeed * 0.5f;
        if (!dead) speed = CurrentSpeed;
    }
    BlinkFrame(now);
    if (due(callMenuAt_, now)) CallMenu();
}

void Running_Controller::Frame() {
    const ws::Input* input = ws::Input::of(world());
    if (input && input->get_key(ws::KeyCode::Escape)) {
        CallMenu();
    }
    SubscribeGestures();
    if (!canMove) {
        return;
    }
    KeepSpeedInRange();
    const float dt = world().time().delta_time;
    score += dt * speed;
    const int shown = static_cast<int>(score);
    if (UIRun && shown != lastShownScore_) {
        lastShownScore_ = shown;
        UIRun->UpdateScore(shown);
    }
    if (!Watch_Controller::WatchC) {
        TouchInput();
    }
    JumpAndSlideProgress(dt);
    Footsteps();

    const ws::Vector3 p = transform().position();
    const ws::Vector3 target{verticalTargetPosition.x, verticalTargetPosition.y, p.z};
    transform().set_position(ws::Vector3::move_towards(p, target, LaneSpeed * Offset * dt));
}

void Running_Controller::TouchInput() {
    const ws::Input* input = ws::Input::of(world());
    if (!input) {
        return;
    }
    if (panels_.play_held(world())) {
        // No lane change, jump or slide while paused, behind the game-over
        // card or from a finger on the pause button; a swipe begun before
        // is dropped.
        isSwipping = false;
        return;
    }
    if (input->get_key_down(ws::KeyCode::Left)) {
        ChangeLane(-1);
    } else if (input->get_key_down(ws::KeyCode::Right)) {
        ChangeLane(1);
    } else if (input->get_key_down(ws::KeyCode::Up)) {
        Jump();
    } else if (input->get_key_down(ws::KeyCode::Down)) {
        Slide();
    }
    // Exactly one finger steers; with two or more down, swipes are not followed.
    if (input->touch_count() == 1) {
        Swipe();
    }
}

// One swipe, one action: decided once the finger has travelled a hundredth
// of the screen width, by its main direction (an exact diagonal changes lane).
void Running_Controller::Swipe() {
    // TouchInput has already checked that the input exists and that one touch is down, so neither
    // is tested again here.
    const ws::Input& input = *ws::Input::of(world());
    const ws::Touch& touch = input.get_touch(0);
    if (isSwipping) {
        const float width = static_cast<float>(input.screen_width());
        // Both axes are divided by the width, so they stay comparable. On a screen 1000 wide, a
        // move of (3, 12) gives (0.003, 0.012), which passes 0.01 and, being mainly upward, jumps.
        const ws::Vector2 d{(touch.position.x - startingTouch.x) / width, (touch.position.y - startingTouch.y) / width};
        if (d.magnitude() > kSwipeTravel) {
            if (std::fabs(d.y) > std::fabs(d.x)) {
                if (d.y < 0.0f) {
                    Slide();
                } else {
                    Jump();
                }
            } else {
                ChangeLane(d.x < 0.0f ? -1 : 1);
            }
            // Further travel of the same finger does nothing until a new touch begins.
            isSwipping = false;
        }
    }
    // The phase is read after the travel test, so a quick flick still counts in the frame in which
    // the finger lifts.
    if (touch.phase == ws::TouchPhase::Began) {
        startingTouch = touch.position;
        isSwipping = true;
    } else if (touch.phase == ws::TouchPhase::Ended) {
        isSwipping = false;
    }
}

void Running_Controller::JumpAndSlideProgress(float dt) {
    const float z = transform().position().z;
    if (jumping) {
        // Progress goes by distance, not time, so a faster runner finishes the jump sooner. With
        // jumpStart 20, jumpLength 5 and jumpHeight 1.2, z 22.5 gives ratio 0.5 and the full 1.2,
        // and z 25 ends the jump.
        const float ratio = (z - jumpStart) / jumpLength;
        if (ratio >= 1.0f) {
            jumping = false;
            if (anim) anim->set_bool(kJumping, false);
        } else {
            verticalTargetPosition.y = std::sin(ratio * std::numbers::pi_v<float>) * jumpHeight;
        }
    } else {
        // The arc's last height remains in the target when a jump ends; this lowers the rest to
        // the ground.
        verticalTargetPosition.y = ws::mathf::move_towards(verticalTargetPosition.y, 0.0f, kLandRate * dt);
    }
    if (sliding && (z - slideStart) / slideLengh >= 1.0f) {
        sliding = false;
        if (anim) anim->set_bool(kSliding, false);
        if (boxCollider) boxCollider->set_size(boxColliderSize);
    }
}

void Running_Controller::Footsteps() {
    // Waits for the current step's deadline before another may start, so a change of speed alters
    // the pace from the next step on.
    if (SoundL && world().time().time < stepEnds_) {
        return;
    }
    SoundL = false;
    if (speed <= 0.0f) {
        return;
    }
    // Faster bands use shorter gaps: 2.9 plays the second clip every 0.5 s, while exactly 3.0
    // already falls in the third band at 0.4 s.
    if (speed < 1.5f) {
        PlayStep(Running_Step1, 0.6f);
    } else if (speed < 3.0f) {
        PlayStep(Running_Step2, 0.5f);
    } else if (speed < 4.5f) {
        PlayStep(Running_Step3, 0.4f);
    } else {
        PlayStep(Running_Step4, 0.3f);
    }
}

// A footstep is a deadline rather than a timed sequence: steps come several
// times a second for the whole run, and a deadline costs no allocation.
void Running_Controller::PlayStep(const std::shared_ptr<const ws::AudioClip>& clip, float seconds) {
    if (audio && clip) {
        audio->play_one_shot(clip);
    }
    SoundL = true;
    stepEnds_ = world().time().time + seconds;
    const ws::Vector3 feet = transform().position();
    if (Dust && feet.y < kOnTheGround) Dust->Puff(feet);
}

// ---------------------------------------------------------------- physics step

float Running_Controller::WatchSpeed(float speed, float Tx, float Tpx, float TpxA, float TpyA) {
    // An arm reading must exceed the present speed to raise it, so holding a high speed takes a
    // harder swing. From speed 3, a TpyA of 4 with a moving wrist gives 3.2; a TpyA of 2 gives
    // 2.98, or 2.96 when Tx equals Tpx.
    if ((TpyA > speed || TpxA > speed) && Tx != Tpx) {
        speed += kWatchGain;
    } else {
        speed -= kWatchLoss;
    }
    if (Tx == Tpx) {
        speed -= kWatchLoss;
    }
    return speed < 0.0f ? 0.0f : speed;
}

void Running_Controller::KeepSpeedInRange() {
    if (dead || !(speed > 0.0f)) {
        speed = 0.0f; // also a NaN
    } else if (maxSpeed > 0.0f && speed > maxSpeed) {
        speed = maxSpeed;
    }
}

void Running_Controller::SubscribeGestures() {
    if (gesturesSubscribed_) return;
    if (Velto::VeltoBridge* bridge = Velto::VeltoBridge::existing(world())) {
        bridge->OnFlickEvent.add<&Running_Controller::OnFlick>(this);
        bridge->OnTwistEvent.add<&Running_Controller::OnTwist>(this);
        gesturesSubscribed_ = true;
    }
}

void Running_Controller::on_destroy() {
    if (!gesturesSubscribed_) return;
    gesturesSubscribed_ = false;
    if (Velto::VeltoBridge* bridge = Velto::VeltoBridge::existing(world())) {
        bridge->OnFlickEvent.remove<&Running_Controller::OnFlick>(this);
        bridge->OnTwistEvent.remove<&Running_Controller::OnTwist>(this);
    }
}

void Running_Controller::OnFlick() {
    if (Watch_Controller::WatchC && canMove && !panels_.play_held(world())) Jump();
}

void Running_Controller::OnTwist() {
    if (Watch_Controller::WatchC && canMove && !panels_.play_held(world())) Slide();
}

void Running_Controller::fixed_update() {
    // In the viewer, watch control forced by an earlier sport with no watch
    // sending would leave the runner standing for good: until a tilt report
    // has come, it runs by itself as under touch control.
    const ws::Input* input = ws::Input::of(world());
    const bool noWatchYet = WC && WC->PastTime <= 0.0f && input && input->viewer_active();
    if (Watch_Controller::WatchC && noWatchYet) {
        // the speed stays as the run set it
    } else if (Watch_Controller::WatchC && WC) {
        speed = WatchSpeed(speed, WC->Tx, WC->Tpx, WC->TpxA, WC->TpyA);
    } else if (Watch_Controller::WatchC) {
        speed = WatchSpeed(speed, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    KeepSpeedInRange();
    if (rb) {
        rb->set_velocity(transform().forward() * speed);
    }
    if (anim) {
        anim->set_float(kMoveSpeed, speed);
    }
}

// ---------------------------------------------------------------- moves

void Running_Controller::ChangeLane(int direction) {
    const int target = currentLane + direction;
    if (target < 0 || target > 2) {
        return;
    }
    currentLane = target;
    // Lane 0 gives x of -Offset, lane 1 gives 0 and lane 2 gives Offset. The y of 0 does not cut a
    // jump short: JumpAndSlideProgress runs after the touch input in the same frame and writes the
    // arc height again.
    verticalTargetPosition = {static_cast<float>(target - 1) * Offset, 0.0f, 0.0f};
}

void Running_Controller::Jump() {
    // A running slide does not block a jump, though Slide refuses to start during one.
    if (jumping) {
        return;
    }
    jumpStart = transform().position().z;
    if (anim) {
        // The inverse of the jump's duration: 10 metres a second over 5 metres gives 2, for a jump
        // of half a second.
        anim->set_float(kJumpSpeed, speed / jumpLength);
        anim->set_bool(kJumping, true);
    }
    jumping = true;
}

void Running_Controller::Slide() {
    if (jumping || sliding) {
        return;
    }
    slideStart = transform().position().z;
    if (anim) {
        anim->set_float(kJumpSpeed, speed / slideLengh);
        anim->set_bool(kSliding, true);
    }
    if (boxCollider) {
        // Scales the present size, so the sliding check above is what keeps a repeated slide from
        // shrinking the box twice: 1.6 becomes 0.4, not 0.1.
        ws::Vector3 size = boxCollider->size();
        size.y *= kSlideHeight;
        boxCollider->set_size(size);
    }
    sliding = true;
}

void Running_Controller::Left() {
    if (!Watch_Controller::WatchC) currentLane = 0;
}
void Running_Controller::Middle() {
    if (!Watch_Controller::WatchC) currentLane = 1;
}
void Running_Controller::Right() {
    if (!Watch_Controller::WatchC) currentLane = 2;
}

void Running_Controller::InCreaseSpeed() {
    if (dead) return;
    speed *= kStepFactor;
    CurrentSpeed = speed;
    if (speed > maxSpeed) {
        speed = maxSpeed;
    }
}

// ---------------------------------------------------------------- contacts

void Running_Controller::on_trigger_enter(ws::Collider& other) {
    ws::GameObject& o = other.game_object();
    if (o.compare_tag(scenes::kCoinTag)) {
        ++coins;
        totalCoins = coins + gameData.totalCoins;
        if (UIRun) {
            UIRun->UpdateCoins(coins);
            UIRun->UpTotalCoin(totalCoins);
        }
        if (audio && coinCatch) audio->play_one_shot(coinCatch, 1.0f);
        if (Dust) Dust->Sparkle(other.world_center());
        o.set_active(false);
    }
    if (invincible) {
        return;
    }
    if (o.compare_tag(scenes::kObstacleTag)) {
        HitObstacle();
    }
    if (o.compare_tag(scenes::kSpeedTag)) {
        TakeSpeed();
    }
}

void Running_Controller::HitObstacle() {
    canMove = false;
    if (UIRun) UIRun->ScrollLives();
    if (audio && Oops) audio->play_one_shot(Oops);
    if (anim) anim->set_integer(kHit, scenes::run_anim::kHitKnocked);
    // The hit stops the runner (a knock-back as a negative speed would run
    // the distance and the speed shown backwards).
    speed = 0.0f;
    const bool alive = UIRun && UIRun->Lives && UIRun->Lives->size() > 0.0f;
    kit::Feedback::shake(world(), alive ? 0.5f : 1.0f);
    if (alive) {
        canMoveAt_ = world().time().time + kRecoverDelay;
        Blink(invincibleTime);
        return;
    }
    dead = true;
    StopRunning();
    if (anim) anim->set_bool(kDead, true);
    if (UIRun && UIRun->GameOverPannel) UIRun->GameOverPannel->set_active(true);
    callMenuAt_ = world().time().time + kMenuDelay;
}

void Running_Controller::TakeSpeed() {
    const bool alive = UIRun && UIRun->Lives && UIRun->Lives->size() > 0.0f;
    if (!alive || dead) {
        CurrentSpeed = 0.0f;
        speed = 0.0f;
        return;
    }
    DoubleSpeed = 2.0f * CurrentSpeed;
    speed = DoubleSpeed > maxSpeed ? maxSpeed : DoubleSpeed;
    if (audio && SpeedWind) audio->play_one_shot(SpeedWind, SpeedTime);
    Boost();
}

// ---------------------------------------------------------------- timed moments

// The boost ends SpeedTime seconds on: the speed level of before returns (a
// second pickup before the end moves the end on).
void Running_Controller::Boost() { boostEndsAt_ = world().time().time + SpeedTime; }

// Invincible at once; after kBlinkVisible the runner runs again at minSpeed
// and the model blinks for blinkTime, then shows and the runner can be hit.
void Running_Controller::Blink(float blinkTime) {
    invincible = true;
    blinkFor_ = blinkTime;
    blinkAt_ = world().time().time + kBlinkVisible;
    blinkSince_ = -1.0;
}

void Running_Controller::BlinkFrame(double now) {
    if (due(blinkAt_, now)) {
        if (!dead) speed = minSpeed;
        if (anim) anim->set_integer(kHit, scenes::run_anim::kHitNone);
        blinkSince_ = blinkChanged_ = now;
        blinkVisible_ = false;
        if (model) model->set_active(false);
    }
    if (blinkSince_ < 0.0) return;
    if (now - blinkSince_ < blinkFor_ && invincible) {
        if (now - blinkChanged_ > kBlinkToggle) {
            blinkVisible_ = !blinkVisible_;
            if (model) model->set_active(blinkVisible_);
            blinkChanged_ = now;
        }
        return;
    }
    blinkSince_ = -1.0;
    if (model) model->set_active(true);
    invincible = false;
}

void Running_Controller::StopRunning() { stopAt_ = world().time().time + kStopDelay; }
