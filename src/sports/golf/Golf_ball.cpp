/*
 * Carries the ball through a shot, from rest to rest or into the hole. BallTee and BallReset place
 * and freeze it, and the club's touch during a swing leads to Impact, which frees the body, has
 * the controller work out the launch and pushes the ball. From then on fixed_update counts slow
 * steps, while contacts with the hole or water move the controller on by writing its Swing and
 * Move. BallReset must follow any move to a new spot, because it records where the shot is played
 * from.
 */
#include "src/sports/golf/Golf_ball.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/game_object.h"
#include "engine/render/effect_pool.h"
#include "engine/render/trail_renderer.h"
#include "src/kit/Feedback.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/golf/Load_Text_Golf.h"

namespace {
using S = scenes::GolfScene;
constexpr ws::Vector3 kParticleAway{0.0f, 10.0f, 0.0f};
constexpr ws::Vector3 kParticleTurn{90.0f, 0.0f, 0.0f};
// The shot's sound by the distance it was played from.
constexpr float kDriveBeyond = 30.0f;
constexpr float kChipBeyond = 15.0f;
} // namespace

// HoleNum is cleared before BallTee reads it, and BallTee runs before BallReset, which aims and
// records from the ball's position.
void Golf_ball::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    GC = kit::require_component<Golf_Controller>(world(), S::kManager, "Golf_ball");
    LGT = kit::require_component<Load_Text_Golf>(world(), S::kPanelShot, "Golf_ball");
    ObjectCollider = game_object().get_component<ws::Collider>();
    RB = game_object().get_component<ws::Rigidbody>();
    trail_ = game_object().get_component<ws::TrailRenderer>();
    if (GC) GC->HoleNum = 0;
    BallSlowCount = 0;
    BallTee();
    BallReset();
    // Taken after the move to the tee; otherwise the first physics step would measure that jump as
    // speed.
    lastPosition = transform().position();
    // The holed-ball effect waits in the effect pool: holing the ball
    // replays it without building anything in that frame.
    if (!ParticleTemplate.empty()) ws::prepare_effect(world(), ParticleTemplate);
}

// A hole without a tee, or out of range, leaves the ball where it lies but still solid and at
// rest.
void Golf_ball::BallTee() {
    if (ObjectCollider) ObjectCollider->set_is_trigger(false);
    if (RB) {
        RB->set_velocity(ws::Vector3::zero());
        RB->set_angular_velocity(ws::Vector3::zero());
    }
    const int hole = GC ? GC->HoleNum : 0;
    if (hole >= 0 && hole < kHoles && Tee[hole]) {
        transform().set_position(Tee[hole]->transform().position());
    }
}

// Does not move the ball and leaves BallHit and BallSlowCount as they are.
void Golf_ball::BallReset() {
    if (ObjectCollider) ObjectCollider->set_is_trigger(false);
    if (GC && GC->HoleNum >= 0 && GC->HoleNum < kHoles && GC->FlagHole[GC->HoleNum]) {
        transform().look_at(GC->FlagHole[GC->HoleNum]->transform().position());
    }
    if (RB) RB->set_constraints(ws::RigidbodyConstraints::FreezeAll);
    Trail(false);
    StartBallPos = transform().position();
}

void Golf_ball::fixed_update() {
    const float dt = world().time().delta_time;
    const ws::Vector3 p = transform().position();
    // Speed comes from the distance actually covered, not from the body's velocity: 0.006 units in
    // a 0.02 s step is 0.3, slow for a long shot (below 0.4) but not for a putt (0.2).
    BallVSpeed = dt > 0.0f ? ws::Vector3::distance(p, lastPosition) / dt : 0.0f;
    lastPosition = p;
    BallStopV = GC && GC->FlagDist < kPuttDistance ? kPuttStopV : kStopV;
    // A faster step does not clear the count, so slow steps add up over the shot. The last raise
    // is from 11 to 12.
    if (BallHit && BallVSpeed < BallStopV && BallSlowCount <= kMaxSlowCount - 1) {
        ++BallSlowCount;
    }
}

void Golf_ball::on_trigger_enter(ws::Collider& other) {
    if (!GC) return;
    const ws::GameObject& o = other.game_object();
    if (o.compare_tag(S::kTagClub) && !BallHit && GC->Swing == golf_swing::kSwinging) {
        Impact();
    }
    // Holed and the water branch both turn the collider into a trigger, so neither can lead to a
    // holed ball until BallTee or BallReset makes it solid again.
    if (o.compare_tag(S::kTagHole) && ObjectCollider && !ObjectCollider->is_trigger()) {
        Holed();
    }
}

void Golf_ball::Impact() {
    if (RB) {
        RB->set_constraints(ws::RigidbodyConstraints::None);
        RB->set_velocity(ws::Vector3::zero());
        RB->set_angular_velocity(ws::Vector3::zero());
    }
    Trail(true);
    BallHit = true;
    // The force below is relative to the ball's own axes, so the ball must take the rig's view
    // first for the shot to follow the aim.
    if (VRcam) transform().set_rotation(VRcam->transform().rotation());
    // Has to run before the force is added, which reads BallX, BallHigh and BallSpeed.
    GC->TakeShot();
    if (GC->FlagDist > kDriveBeyond) {
        PlayOnce(Golf_Drive);
    } else if (GC->FlagDist > kChipBeyond) {
        PlayOnce(Golf_ChipShot);
    } else {
        PlayOnce(Golf_Putt);
    }
    // Forward is fixed at 1, so BallX and BallHigh are shares of the forward push: BallHigh 0.5
    // with BallSpeed 100 gives 50 up and 100 forward.
    if (RB) RB->add_relative_force(ws::Vector3{BallX, BallHigh, 1.0f} * BallSpeed, ws::ForceMode::Force);
    GC->Swing = golf_swing::kJustHit;
    GC->Move = golf_move::kWatchBall;
}

// Relies on on_trigger_enter having checked GC and ObjectCollider.
void Golf_ball::Holed() {
    ObjectCollider->set_is_trigger(true); // the hole counts once
    ++GC->HolesHoled;
    PlayOnce(Golf_HoleCup);
    PlayOnce(Golf_Clap);
    kit::Feedback::shake(world(), 0.5f);
    if (GC->Stroke == 1) kit::Feedback::slow_motion(world()); // a hole in one
    if (RB) {
        RB->set_velocity(ws::Vector3::zero());
        RB->set_angular_velocity(ws::Vector3::zero());
    }
    transform().set_rotation(ws::Quaternion::identity());
    GC->Move = golf_move::kReady;
    GC->Swing = golf_swing::kHoled;
    if (!ParticleTemplate.empty()) {
        // Parked when its burst is over and played again at the next hole.
        ws::spawn_effect(world(), ParticleTemplate, transform().position(), ws::Quaternion::euler(kParticleTurn));
    }
    if (Particle) Particle->transform().set_position(kParticleAway);
}

void Golf_ball::on_collision_enter(const ws::Collision& collision) {
    const ws::GameObject& o = collision.game_object();
    if (o.compare_tag(S::kTagWater)) {
        if (ObjectCollider) ObjectCollider->set_is_trigger(true);
        if (GC) {
            GC->Move = golf_move::kReady;
            GC->Swing = golf_swing::kNextShot;
            GC->Penalty(Golf_Controller::kWaterCall);
        }
        // At rest where it was hit: with its flight speed kept, a second
        // physics step in the same frame would carry it off that spot before
        // the controller sets the shot up again.
        if (RB) {
            RB->set_velocity(ws::Vector3::zero());
            RB->set_angular_velocity(ws::Vector3::zero());
        }
        // Back to the spot saved by the last BallReset, which is the tee only for a hole's first
        // shot.
        transform().set_position(StartBallPos);
        PlayOnce(Golf_Water);
    } else if (o.compare_tag(S::kTagLand)) {
        PlayOnce(Golf_Bounce);
    } else if (o.compare_tag(S::kTagGreen)) {
        // Stays set until Load_Text_Golf clears it in the holed state.
        if (LGT) LGT->GreenAble = true;
        PlayOnce(Golf_Bounce);
        ws::Log::debug("OnGreen");
    }
}

void Golf_ball::Trail(bool on) {
    if (!trail_) return;
    trail_->emitting = on;
    // Also drops the streak already drawn, so none is left behind when the ball is set up.
    if (!on) trail_->clear();
}

void Golf_ball::PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) Naudio->play_one_shot(clip);
}
