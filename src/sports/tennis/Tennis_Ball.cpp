/*
 * Flies one pooled ball along an arc planned by the controller and turns trigger contacts into
 * match state. Spawning copies the plan into distances and hit points, update moves the ball, and
 * a racket contact or the time limit ends it. Nearly all results go through the controller's
 * shared fields, so those must be planned before the spawn. Both endings set BallClear, which
 * makes the controller plan the next shot.
 */
#include "src/sports/tennis/Tennis_Ball.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/trail_renderer.h"
#include "src/kit/SceneRefs.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Enemy.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "src/sports/tennis/Tennis_Pool.h"

namespace {

using Court = scenes::TennisScene;

// Hit point: back from a landing point along the shot by a fraction.
ws::Vector3 hit_point(ws::Vector3 keep_y, ws::Vector3 landing, float dx, float dz, float fraction) {
    // Only x and z are computed; y comes from the point passed in.
    return {landing.x - dx * fraction, keep_y.y, landing.z - dz * fraction};
}

} // namespace

Tennis_Ball::Tennis_Ball() = default;

float Tennis_Ball::now() const { return static_cast<float>(world().time().time); }

void Tennis_Ball::on_spawn() {
    Naudio = game_object().get_component<ws::AudioSource>();
    TC = kit::require_component_with_tag<Tennis_Controller>(world(), Court::kControlTag, "Tennis_Ball");
    TP = kit::require_component_with_tag<Tennis_Player>(world(), Court::kPlayerTag, "Tennis_Ball");
    TE = kit::require_component_with_tag<Tennis_Enemy>(world(), Court::kEnemyTag, "Tennis_Ball");
    // The update and trigger callbacks test this flag first, so past that test TC is not null. TP
    // and TE may still be null and are checked at each use.
    in_play_ = TC != nullptr;
    if (!TC) return;

    TrailTime = now() + kTrailDelay;
    trail_ = game_object().get_component<ws::TrailRenderer>();
    // A reused ball can still have its trail on from the last flight; off, it draws no streak
    // during the jump to StartPos.
    if (trail_) trail_->set_enabled(false);

    TC->BallClear = false;
    Btiming = false;
    BallPos = 0.0f;
    BallAng = 0.0f;
    // Zero makes RacketContact refuse this ball until on_trigger_stay has measured a swing.
    TC->Dh = 0.0f;
    StopTime = now() + kFlightSeconds;

    TC->HitPos1 = 0.1f;
    TC->HitPos2 = 0.8f;
    TC->HitPos3 = 0.2f;

    DistBx = TC->EndPos1.x - TC->StartPos.x;
    DistBz = TC->EndPos1.z - TC->StartPos.z;
    // The second landing lies a third of the first distance further on. With z from -9 to 6 the
    // distance is 15, so EndPos2.z is 11 and the hit points lie at z 4.5, 7 and 10.
    TC->EndPos2 = {TC->EndPos1.x + DistBx / 3.0f, TC->EndPos1.y, TC->EndPos1.z + DistBz / 3.0f};
    TC->HEndPos1 = hit_point(TC->HEndPos1, TC->EndPos1, DistBx, DistBz, TC->HitPos1);
    TC->HEndPos2 = hit_point(TC->HEndPos2, TC->EndPos2, DistBx / 3.0f, DistBz / 3.0f, TC->HitPos2);
    TC->HEndPos3 = hit_point(TC->HEndPos3, TC->EndPos2, DistBx / 3.0f, DistBz / 3.0f, TC->HitPos3);

    // The ball is where its flight begins from the first physics step on,
    // not at the spawn point.
    transform().set_position(TC->StartPos);
    TC->BallPos = TC->StartPos;

    for (const ws::Vector3& h : {TC->HEndPos1, TC->HEndPos2, TC->HEndPos3}) {
        Tennis_Pool::spawn_in(world(), Target, h + ws::Vector3{0.0f, 1.0f, 0.0f}, ws::Quaternion::identity());
    }
    PlayOnce(Tennis_Hit01);
    if (TP) TP->MoveSet();
}

void Tennis_Ball::update() {
    if (!in_play_) return;
    if (trail_ && now() > TrailTime && !trail_->enabled()) trail_->set_enabled(true);

    const float dt = world().time().delta_time;
    BallPos += TC->Mp * dt;
    BallAng += TC->Ma * dt;
    Mx = BallPos * DistBx;
    // With Mh 2 and Ma 180 the ball is 1.3 above its start after half a second and level with it
    // after one. Past 180 degrees the sine is negative, which takes the ball below its starting
    // height towards the court.
    My = std::sin(BallAng * ws::kDeg2Rad) * TC->Mh * 0.65f;
    Mz = BallPos * DistBz;
    const ws::Vector3 p = TC->StartPos + ws::Vector3{Mx, My, Mz};
    transform().set_position(p);
    TC->BallPos = p;

    // Comes last because DecidePoint judges the position just set and then recycles the ball.
    if (now() > StopTime) DecidePoint();
}

// Changes the controller's own shot values, so a further court contact scales them again; PlanShot
// sets them afresh for the next ball.
void Tennis_Ball::Bounce() {
    TC->Mh /= 3.0f;
    TC->Ma *= 1.5f;
    TC->Mp *= 0.5f;
    BallAng = 0.0f;
    PlayOnce(Tennis_BallBounce);
}

void Tennis_Ball::on_trigger_enter(ws::Collider& other) {
    if (!in_play_) return;
    const ws::GameObject& o = other.game_object();
    if (o.compare_tag(Court::kAreaTag)) {
        TC->BColStay = true;
    } else if (o.compare_tag(Court::kSwingZoneTag)) {
        TC->SColStay = true;
    } else if (o.compare_tag(Court::kEnemyAreaTag)) {
        if (TE) TE->Arrive = false; // the opponent starts chasing
    } else if (o.compare_tag(Court::kCourtTag)) {
        Bounce();
    } else if (o.compare_tag(Court::kPlayerRacketTag)) {
        RacketContact(true);
    } else if (o.compare_tag(Court::kEnemyRacketTag)) {
        RacketContact(false);
    }
}

void Tennis_Ball::on_trigger_exit(ws::Collider& other) {
    if (!in_play_) return;
    const ws::GameObject& o = other.game_object();
    if (o.compare_tag(Court::kSwingZoneTag)) {
        // Leaving the swing zone ends both flags; leaving "Area" alone clears neither.
        TC->SColStay = false;
        TC->BColStay = false;
    } else if (o.compare_tag(Court::kEnemyAreaTag)) {
        if (TE) TE->Arrive = true;
    }
}

void Tennis_Ball::on_trigger_stay(ws::Collider& other) {
    if (!in_play_) return;
    const ws::GameObject& o = other.game_object();
    if (o.compare_tag(Court::kAreaTag)) {
        // The swing timing: measured once, at the first step in the zone
        // while the player's swing runs. A swing begun out of time
        // (SwingMissed) is past the ball.
        if (TP && TP->SwingR && !TP->SwingMissed && !Btiming) {
            const ws::Vector3 racket = TC->PRacket ? TC->PRacket->transform().position() : ws::Vector3::zero();
            // PlanShot turns this distance into the spread of the return: 1 gives the full width,
            // 5.5 gives half.
            TC->Dh = ws::Vector3::distance(transform().position(), racket);
            Btiming = true;
        }
    } else if (o.compare_tag(Court::kCoinTag)) {
        // The point is interrupted: held, and played again after the countdown.
        TC->BallStop = true;
        TC->Reset();
        Load_Text_Tennis::ReadyTime = 3.0f;
    }
}

// A racket returns only a ball for which the swing was measured (Dh > 0),
// and not before the controller's HitTime.
void Tennis_Ball::RacketContact(bool player_racket) {
    if (!(TC->Dh > 0.0f) || !(now() > TC->HitTime)) return;
    if (TP) TP->Arrive = true;
    TC->BallClear = true;
    TC->PlayerTurn = player_racket;
    if (!player_racket && TE) TE->SwingR = true;
    // Read before Recycle gives the object back to the pool.
    TC->BLPos = transform().position();
    // The return starts at the player's racket, so the guard keeps that racket from taking the new
    // ball at once.
    TC->HitTime = player_racket ? now() + kPlayerHitGuard : now();
    Recycle();
}

void Tennis_Ball::DecidePoint() {
    TC->BallClear = true;
    TC->PlayerTurn = false;
    const float z = transform().position().z;
    // A ball ending between the near baseline and the net changes neither count. Only a lost point
    // calls Reset and its hold.
    if (z > 0.0f) {
        TC->Count += 1;
        TC->HitTime = now();
        Graph_Manager::TennisS += 1.0f;
    } else if (z < kBaseline) {
        TC->Miss += 1;
        TC->HitTime = now();
        TC->Reset();
    }
    if (TP) TP->transform().set_position(Tennis_Controller::kPlayerStart);
    if (TE) TE->transform().set_position(Tennis_Controller::kEnemyStart);
    Recycle();
}

void Tennis_Ball::PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip && Naudio->is_active_and_enabled()) Naudio->play_one_shot(clip);
}

void Tennis_Ball::Recycle() {
    // Cleared before the pool call, so later callbacks for this ball do nothing and it cannot be
    // hit or scored twice.
    in_play_ = false;
    Tennis_Pool::recycle_in(world(), &game_object());
}
