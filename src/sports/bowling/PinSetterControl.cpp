/*
 * Runs the lane's machine as timed sequences that share a few flags and one rack of pins. A ball's
 * arrival leads through BallArrival to StartBowl, which counts the fallen pins, lets JudgeBowl
 * advance the frame counters, starts the report and then waits for SetPins to sweep and set again.
 * pinSetList links the two halves: judging clears the entries of fallen pins or refills the list,
 * and setting reads it to choose the pins that stand. bReadyToBowl keeps a second cycle from
 * starting before the first has ended. The rack moves between currentPinGroup and spareRack_ and
 * is used again.
 */
#include "src/sports/bowling/PinSetterControl.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/sports/bowling/BowlingPlayerControl.h"

namespace {
using Lane = scenes::BowlingScene;
// The waits must outlast the clips, because the steps below give up while AnimationPlaying() is
// true. The bar clips last 1.0 s against 1.1 s here, the sweep 3.0 s against 2.0 + 1.1, and the
// set 2.0 s against 0.5 + 1.6.
constexpr float kSettleTime = 3.0f;
constexpr float kPanelTime = 2.0f;
constexpr float kBarTime = 1.1f;
constexpr float kSweepTime = 2.0f;
constexpr float kAfterSweepTime = 1.1f;
constexpr float kLowerTime = 0.5f;
constexpr float kSetTime = 1.6f;
constexpr float kEndPanelDelay = 7.0f;
constexpr float kNewGameDelay = 8.0f;
// Both offsets name the same spot once the carrier is down: its local y 1.045 - 1.1 gives -0.055,
// and its z -0.1 + 0.32 gives 0.22. The change of parent in SetPins therefore doesn't make the
// rack jump.
const ws::Vector3 kRackOnSetter{0.0f, -1.1f, 0.32f};
const ws::Vector3 kRackOnDeck{0.0f, -0.055f, 0.22f};
// Where a swept rack waits for its next set: far below the hall, out of
// every camera and away from every collider.
const ws::Vector3 kRackParked{0.0f, -30.0f, 0.0f};

// A pin on the setter floats; a pin on the deck falls. Pins never spin about
// the vertical, so a toppled pin lies along the lane or across it.
void HoldPin(ws::GameObject& pin, bool gravity) {
    if (auto* rb = pin.get_component<ws::Rigidbody>()) {
        rb->set_use_gravity(gravity);
        rb->set_constraints(ws::RigidbodyConstraints::FreezeRotationY);
    }
}
} // namespace

// All true means a full rack, so the first set leaves no pin out.
PinSetterControl::PinSetterControl() { pinSetList.fill(true); }

void PinSetterControl::start() {
    animation_ = game_object().get_component<ws::Animation>();
    ws::Transform* setter = transform().find(Lane::kCarrier);
    pinSetter = setter ? &setter->game_object() : nullptr;
    logLine_.reserve(kLogLineRoom);
    // With no current rack yet, StartBowl judges nothing and goes straight to SetPins.
    start_sequence(StartBowl(&game_object()));
}

void PinSetterControl::on_trigger_enter(ws::Collider& other) {
    if (other.game_object().compare_tag(Lane::kBallTag)) {
        start_sequence(BallArrival());
    }
}

void PinSetterControl::BallStoppedShort() {
    // Setting ballArrived_ at once lets repeated calls start a single wait. While bReadyToBowl is
    // false a cycle is already running, and the call is ignored.
    if (ballArrived_ || !bReadyToBowl) return;
    ballArrived_ = true;
    ws::Log::debug("The ball stopped short of the pins");
    start_sequence(BallArrival());
}

ws::Sequence PinSetterControl::BallArrival() {
    // Pins may still be toppling when the ball arrives, so the count waits for them.
    co_await ws::wait(kSettleTime);
    co_await StartBowl(nullptr);
}

PinSetterControl::Judgement PinSetterControl::JudgeBowl(int pinsKnockedDown, int pinsLeft) {
    Judgement j;
    // Each call counts as a bowl, so call it once per bowl, with pinsLeft taken after the fallen
    // pins were cleared from pinSetList.
    ++bowlCount;
    if (bowlFrame < 10) {
        // Ten pins left on the second bowl means both bowls missed. A miss after 4 pins leaves 6
        // and is an open bowl of 0.
        if ((bowlCount == 1 || bowlCount == 2) && pinsLeft == kPins) {
            j.verdict = Verdict::NoScore;
        } else if (bowlCount == 1 && pinsLeft == 0) {
            j.verdict = Verdict::Strike;
        } else if (bowlCount == 2 && pinsLeft == 0) {
            j.verdict = Verdict::Spare;
        } else {
            j.verdict = Verdict::Open;
        }
        // The frame ends here. With 7 and then 3 pins, the first bowl leaves 3 and changes nothing
        // more; the second leaves 0, is a spare, and moves on to the next frame with a full rack.
        if (bowlCount == 2 || pinsLeft == 0) {
            bowlCount = 0;
            ResetRack();
            ++bowlFrame;
        }
        return j;
    }

    // The tenth frame: a full rack after every strike and spare, and a bonus
    // bowl or two for them; there is no no-score bowl here.
    if (pinsLeft > 0) {
        j.verdict = Verdict::Open;
    } else if (bowlCount == 1 || (bowlCount == 2 && finalFrameStrikes == 1) ||
               (bowlCount == 3 && finalFrameStrikes == 2) || (bowlCount == 3 && finalFrameSpares == 1)) {
        // The counts tell a fresh rack from a broken one. Three strikes pass with
        // finalFrameStrikes at 0, 1 and 2; after a spare on bowl two, ten pins on bowl three count
        // as a strike.
        ++finalFrameStrikes;
        ResetRack();
        j.verdict = Verdict::Strike;
    } else if (bowlCount == 2 || (bowlCount == 3 && finalFrameStrikes == 1)) {
        // Strike, 7, 3 ends here: on bowl three finalFrameStrikes is 1, so the last 3 pins finish
        // a rack begun on bowl two.
        ++finalFrameSpares;
        ResetRack();
        j.verdict = Verdict::Spare;
    } else {
        j.verdict = Verdict::Open;
    }
    // Without a strike or spare, as with 4 and 5, the tenth frame ends after two bowls, otherwise
    // after three. The test has to come before the counts are cleared.
    if ((bowlCount == 2 && finalFrameStrikes == 0 && finalFrameSpares == 0) || bowlCount == 3) {
        bowlCount = 0;
        ResetRack();
        bowlFrame = 1;
        finalFrameStrikes = 0;
        finalFrameSpares = 0;
        j.gameOver = true;
    }
    return j;
}

bool PinSetterControl::PinIsDown(const ws::GameObject& pin) {
    const ws::Quaternion q = pin.transform().rotation();
    const ws::Vector3 p = pin.transform().position();
    // A quaternion's x and z hold the sine of half the tilt, so 0.1 is about 5.7 degrees doubled.
    // A pure turn about y leaves both at zero. The negated height test also counts a pin as down
    // when its height is not a number.
    return std::fabs(std::fmod(q.x, 360.0f)) > 0.1f || std::fabs(std::fmod(q.z, 360.0f)) > 0.1f || !(p.y >= -0.03f);
}

ws::Sequence PinSetterControl::StartBowl(ws::GameObject* ballObj) {
    (void)ballObj;
    if (!bReadyToBowl) {
        co_return;
    }
    // Cleared before the first wait, so another arrival during this cycle returns above without
    // counting a bowl.
    bReadyToBowl = false;

    if (ws::GameObject* rack = currentPinGroup.get()) {
        int pinsKnockedDown = 0;
        for (int p = 1; p <= kPins; ++p) {
            const ws::Transform* pin = rack->transform().find(PinName(p));
            // A pin left out by SetPins stays upright in its place, so it isn't counted twice.
            // After 7 and then 2 pins, pinsKnockedDown is 2 and pinsLeft is 1.
            if (pin && PinIsDown(pin->game_object())) {
                ++pinsKnockedDown;
                pinSetList[static_cast<size_t>(p - 1)] = false;
            }
        }
        // Count before judging, since JudgeBowl may refill the list for the next rack.
        const int pinsLeft = static_cast<int>(std::count(pinSetList.begin(), pinSetList.end(), true));
        const Judgement j = JudgeBowl(pinsKnockedDown, pinsLeft);
        switch (j.verdict) {
        case Verdict::Strike:
            // Started and not awaited, so the panel shows while the machine already sweeps.
            start_sequence(Strike());
            break;
        case Verdict::Spare:
            start_sequence(Spare(pinsKnockedDown));
            break;
        case Verdict::NoScore:
            NoScore();
            OpenFrame(0, pinsLeft);
            break;
        case Verdict::Open:
            OpenFrame(pinsKnockedDown, pinsLeft);
            break;
        }
        // A last Strike or Spare must be started before GameOver, which waits for reportsPending_
        // to fall to zero.
        if (j.gameOver) {
            endGame = true;
            start_sequence(GameOver());
        }
    }

    co_await SetPins();

    // The flags change before the reports go out, so whoever reacts to "ReadyToBowl" finds the
    // machine ready.
    bReadyToBowl = true;
    ballArrived_ = false; // the next bowl's ball is still to come
    for (const KeeperMessage& m : ReadyReports()) {
        SendToMainCamera(m);
    }
}

ws::Sequence PinSetterControl::Strike() {
    ++reportsPending_;
    ws::Log::debug("Strike");
    SetPanelOpen(Scene.strikePanel, true);
    co_await ws::wait(kPanelTime);
    SetPanelOpen(Scene.strikePanel, false);
    PlayAudioClip(Clap, ws::Vector3::zero(), 1.0f);
    // No wait may come between this and the send: GameOver reads the total once the count is zero.
    --reportsPending_;
    SendToMainCamera(BowlReport(Verdict::Strike, 0));
}

ws::Sequence PinSetterControl::Spare(int pinsKnockedDown) {
    ++reportsPending_;
    ws::Log::debug("Spare");
    SetPanelOpen(Scene.sparePanel, true);
    co_await ws::wait(kPanelTime);
    SetPanelOpen(Scene.sparePanel, false);
    PlayAudioClip(Clap, ws::Vector3::zero(), 1.0f);
    --reportsPending_;
    // The count is this bowl's own, for example 3 after a first bowl of 7.
    SendToMainCamera(BowlReport(Verdict::Spare, pinsKnockedDown));
}

void PinSetterControl::OpenFrame(int pinsKnockedDown, int pinsLeft) {
    logLine_.clear();
    logLine_.append("Knocked down ").append(std::to_string(pinsKnockedDown)).append(" pins, ");
    logLine_.append(std::to_string(pinsLeft)).append(" pins still standing.");
    ws::Log::debug(logLine_);
    // Sent at once, without a panel, so it needs no place in reportsPending_.
    SendToMainCamera(BowlReport(Verdict::Open, pinsKnockedDown));
}

void PinSetterControl::NoScore() { PlayAudioClip(DisPoint, ws::Vector3::zero(), 1.0f); }

ws::Sequence PinSetterControl::GameOver() {
    // Taken first, so the time spent waiting for a report comes off the 8 s. A last strike uses
    // about 2 s and leaves about 6.
    const double began = world().time().time;
    ws::Log::debug("Game Over");
    endGame = true;
    // Runs beside this sequence: the end panel opens at 7 s, a second before "BeginGame" is sent.
    start_sequence(Card());
    // A last strike or spare reaches the keeper 2 s after the judgement; the
    // final score must include it (the end panel shows it at 7 s).
    while (reportsPending_ > 0) {
        co_await ws::next_frame();
    }
    if (Scene.keeper) {
        FinalScore = Scene.keeper->totalScore;
    }
    const double remaining = began + kNewGameDelay - world().time().time;
    if (remaining > 0.0) {
        co_await ws::wait(static_cast<float>(remaining));
    }
    SendToMainCamera({"BeginGame", {}});
}

ws::Sequence PinSetterControl::Card() {
    if (endGame) {
        co_await ws::wait(kEndPanelDelay);
        SetPanelOpen(Scene.endPanel, true);
        SetPanelOpen(Scene.gamePanel, false);
    } else {
        SetPanelOpen(Scene.endPanel, false);
        SetPanelOpen(Scene.gamePanel, true);
    }
}

void PinSetterControl::RePlay() {
    // Must come before Card(), which picks its panels by endGame. The frame counters need no reset
    // here, as JudgeBowl did it when the game ended.
    endGame = false;
    start_sequence(Card());
}

ws::Sequence PinSetterControl::ShowCleanupBar() {
    if (AnimationPlaying() || cleanupBarVisible == VS_VISIBLE) {
        co_return;
    }
    PlayClip("cleanup_bar_show");
    co_await ws::wait(kBarTime);
    // Set after the wait, so the flag tells where the bar is and not where it is heading.
    cleanupBarVisible = VS_VISIBLE;
}

ws::Sequence PinSetterControl::HideCleanupBar() {
    if (AnimationPlaying() || cleanupBarVisible == VS_HIDDEN) {
        co_return;
    }
    PlayClip("cleanup_bar_hide");
    co_await ws::wait(kBarTime);
    cleanupBarVisible = VS_HIDDEN;
}

ws::Sequence PinSetterControl::CleanupPins() {
    if (AnimationPlaying()) {
        co_return;
    }
    if (cleanupBarVisible == VS_HIDDEN) {
        co_await ShowCleanupBar();
    }
    PlayClip("pin_cleanup");
    // The bar reaches the back at 1.8 s, so the pins are pushed off before the rack is taken away,
    // and the bar returns over an empty deck.
    co_await ws::wait(kSweepTime);
    if (ws::GameObject* rack = currentPinGroup.get()) {
        ParkRack(*rack); // off the lane, as the design's destroy takes it
    }
    // The rack now belongs to spareRack_. Left here, it would be judged and swept again.
    currentPinGroup.reset();
    co_await ws::wait(kAfterSweepTime);
}

ws::Sequence PinSetterControl::SetPins() {
    if (AnimationPlaying()) {
        co_return;
    }
    if (cleanupBarVisible == VS_HIDDEN) {
        co_await ShowCleanupBar();
    }
    if (currentPinGroup) {
        co_await CleanupPins();
    }

    PlayClip("pin_set");
    ws::GameObject* rack = TakeRack();
    if (!rack) {
        co_return; // no template: the error is already logged
    }
    currentPinGroup = rack;
    if (ws::GameObject* setter = pinSetter.get()) {
        // As a child of the carrier, the rack comes down with the "pin_set" clip.
        rack->transform().set_parent(&setter->transform());
    }
    rack->transform().set_local_position(kRackOnSetter);
    // Carried by the setter: no gravity yet, and pins never spin about y.
    for (int p = 1; p <= kPins; ++p) {
        ws::Transform* pin = rack->transform().find(PinName(p));
        if (!pin) {
            continue;
        }
        HoldPin(pin->game_object(), false);
        if (!pinSetList[static_cast<size_t>(p - 1)]) {
            pin->game_object().set_active(false); // knocked pins are not set again
        }
    }

    co_await ws::wait(kLowerTime);

    // Looked up again because the weak reference may have emptied during the wait.
    if (ws::GameObject* lowered = currentPinGroup.get()) {
        lowered->transform().set_parent(&transform());
        lowered->transform().set_local_position(kRackOnDeck);
        for (int p = 1; p <= kPins; ++p) {
            ws::Transform* pin = lowered->transform().find(PinName(p));
            if (pin && pinSetList[static_cast<size_t>(p - 1)]) {
                // Gravity returns once the rack is on the deck; earlier, the pins would fall off
                // the carrier.
                HoldPin(pin->game_object(), true);
            }
        }
    }

    // The carrier has to be up again and its clip over, or HideCleanupBar would return at once and
    // leave the bar down.
    co_await ws::wait(kSetTime);
    co_await HideCleanupBar();
}

// The rack of the next set: the parked one, its pins back at their places
// and still, or a new one from the template the first time.
ws::GameObject* PinSetterControl::TakeRack() {
    const ws::Quaternion turned = ws::Quaternion::euler(0.0f, 180.0f, 0.0f);
    ws::GameObject* rack = spareRack_.get();
    spareRack_.reset();
    if (!rack) {
        rack = world().instantiate(pinGroupTemplate, ws::Vector3::zero(), turned);
        if (!rack) return nullptr;
        for (int p = 1; p <= kPins; ++p) {
            if (const ws::Transform* pin = rack->transform().find(PinName(p))) {
                // Kept in the rack's own axes, so the places hold wherever the rack is moved or
                // turned. ParkRack relies on them too.
                pinPoses_[static_cast<size_t>(p - 1)] = {pin->local_position(), pin->local_rotation()};
            }
        }
        return rack;
    }
    // The rack is freed and placed first, because the pins' local positions below are measured
    // from it.
    rack->transform().set_parent(nullptr);
    rack->transform().set_position(ws::Vector3::zero());
    rack->transform().set_rotation(turned);
    for (int p = 1; p <= kPins; ++p) {
        ws::Transform* pin = rack->transform().find(PinName(p));
        if (!pin) continue;
        pin->set_local_position(pinPoses_[static_cast<size_t>(p - 1)].position);
        pin->set_rotation(ws::Quaternion::identity()); // upright, as a new pin stands at its start
        if (auto* rb = pin->game_object().get_component<ws::Rigidbody>()) {
            // Speed left from the last bowl would topple a pin that has just been set.
            rb->set_velocity(ws::Vector3::zero());
            rb->set_angular_velocity(ws::Vector3::zero());
        }
        // A pin knocked down before stands again if this rack sets it.
        if (pinSetList[static_cast<size_t>(p - 1)]) pin->game_object().set_active(true);
    }
    return rack;
}

// Parked far below the lane, the pins held still without gravity: nothing
// sees them and nothing counts them (only the current rack is judged).
void PinSetterControl::ParkRack(ws::GameObject& rack) {
    rack.transform().set_parent(&transform());
    rack.transform().set_local_position(kRackParked);
    for (int p = 1; p <= kPins; ++p) {
        ws::Transform* pin = rack.transform().find(PinName(p));
        if (!pin) continue;
        const PinPose& pose = pinPoses_[static_cast<size_t>(p - 1)];
        // Physics has scattered the pins away from the rack, so moving the rack alone would not
        // gather them.
        pin->set_local_position(pose.position);
        pin->set_local_rotation(pose.rotation);
        if (auto* rb = pin->game_object().get_component<ws::Rigidbody>()) {
            rb->set_use_gravity(false);
            rb->set_velocity(ws::Vector3::zero());
            rb->set_angular_velocity(ws::Vector3::zero());
        }
    }
    spareRack_ = &rack;
}

ws::AudioSource* PinSetterControl::PlayAudioClip(const std::shared_ptr<const ws::AudioClip>& clip, ws::Vector3 position,
                                                 float volume) {
    if (!clip) {
        return nullptr; // a scene without the clip stays silent
    }
    return ws::play_clip_at_point(world(), clip, position, volume, "One shot audio_explain");
}

PinSetterControl::KeeperMessage PinSetterControl::BowlReport(Verdict verdict, int pinsKnockedDown) {
    switch (verdict) {
    case Verdict::Strike: return {"Strike", {}};
    case Verdict::Spare: return {"Spare", pinsKnockedDown};
    // A no-score bowl reaches the keeper as an open bowl of 0; the sound is the difference.
    case Verdict::NoScore: return {"OpenFrame", 0};
    case Verdict::Open: break;
    }
    return {"OpenFrame", pinsKnockedDown};
}

std::array<PinSetterControl::KeeperMessage, 3> PinSetterControl::ReadyReports() const {
    // Read after judging, so they describe the coming bowl: a strike in frame 3 gives frame 4 with
    // 0 bowls thrown.
    return {{{"UpdateFrame", bowlFrame}, {"UpdateBowl", bowlCount}, {"ReadyToBowl", {}}}};
}

void PinSetterControl::SendToMainCamera(const KeeperMessage& message) {
    // Without a tagged camera the message is dropped and the cycle goes on.
    if (ws::GameObject* camera = world().find_with_tag(Lane::kMainCameraTag)) {
        camera->send_message(message.method, message.arg);
    }
}

void PinSetterControl::SetPanelOpen(ws::Animator* panel, bool open) {
    if (panel) {
        panel->set_bool("IsOpen", open);
    }
}

// Without an Animation nothing counts as playing, so the cycle still runs on its waits alone.
bool PinSetterControl::AnimationPlaying() const { return animation_ && animation_->is_playing(); }

void PinSetterControl::PlayClip(std::string_view clip) {
    if (animation_) {
        animation_->play(clip);
    }
}
