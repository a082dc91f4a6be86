#include "src/sports/tennis/Tennis_Enemy.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"

Tennis_Enemy::Tennis_Enemy() = default;

void Tennis_Enemy::start() {
    AniActive = true;
    Arrive = true;
    BallPos = transform().position();
    TC = Scene.control;
    TP = Scene.player;
    anim = game_object().get_component<ws::Animator>();
    Naudio = game_object().get_component<ws::AudioSource>();
}

void Tennis_Enemy::update() {
    const double now = world().time().time;
    if (!Arrive) {
        MoveSet();
    } else {
        const float dt = world().time().delta_time;
        const ws::Quaternion r = ws::Quaternion::rotate_towards(transform().rotation(), targetRot,
                                                                kTurnDegreesPerSecond * dt);
        transform().set_rotation(r);
        if (ws::Quaternion::angle(r, targetRot) != 0.0f) {
            PlayAni(kTaiTurn);
        } else if (TC && TC->BallStop) {
            Serve(now); // one per held frame; each plays the serve 3 s later
        } else {
            PlayAni(kTaiStand);
        }
    }
    ServesDue(now);
    servedUpTo_ = now;
}

// The design starts a timed sequence in every held frame, each setting the
// serve pose kServeDelay later: a hold of 4 s kept some 200 of them alive
// and every point's end made them anew. The frames are kept instead as a
// few spans of game time, and each frame plays the serves that fall due in
// it, in the same frames and the same order within the frame (after the
// update, where the sequences resumed).
void Tennis_Enemy::Serve(double now) {
    if (askedLastFrame_ && serveSpanCount_ > 0) {
        serveSpans_[serveSpanCount_ - 1].to = now;
    } else if (serveSpanCount_ < serveSpans_.size()) {
        serveSpans_[serveSpanCount_++] = {now, now};
    } else {
        serveSpans_[serveSpanCount_ - 1].to = now; // full: the last span takes it
    }
    askedServe_ = true;
}

void Tennis_Enemy::ServesDue(double now) {
    // Serves asked for in (servedUpTo_ - delay, now - delay] fall due now.
    const double after = servedUpTo_ - kServeDelay;
    const double upto = now - kServeDelay;
    bool due = false;
    size_t kept = 0;
    for (size_t i = 0; i < serveSpanCount_; ++i) {
        const ServeSpan span = serveSpans_[i];
        if (span.to > after && span.from <= upto) due = true;
        if (span.to > upto) serveSpans_[kept++] = span; // some of it still to come
    }
    serveSpanCount_ = kept;
    askedLastFrame_ = askedServe_;
    askedServe_ = false;
    if (due) {
        PlayAni(kTaiServe);
        SwingReady = false;
    }
}

void Tennis_Enemy::MoveSet() {
    if (Arrive || !TC) return;
    const ws::Vector3 p = transform().position();
    const HitPointChoice c = HitPointChoice::choose(p, TC->HEndPos1, TC->HEndPos2, TC->HEndPos3);
    TDist1 = c.TDist1;
    TDist2 = c.TDist2;
    TDist3 = c.TDist3;
    NearDist = c.NearDist;
    NDist = c.NDist;
    targetMove = c.targetMove;
    targetDist = c.targetDist;
    BallPos.x = TC->BallPos.x;

    const float dt = world().time().delta_time;
    // With p.x = 2 and the hit point at x = -1 this is true; an equal x counts as the larger side.
    const bool smaller_x = p.x > NearDist.x;
    if (targetDist < kNearChase) {
        PlayAni(smaller_x ? kTaiChaseSmallerX : kTaiChaseLargerX);
        if (SwingR) {
            // The swing must be requested before AniEnd() starts, because AniEnd() clears
            // AniActive and PlayAni() would then drop it.
            PlayAni(smaller_x ? kTaiSwingSmallerX : kTaiSwingLargerX);
            start_sequence(AniEnd(kSwingSeconds));
        }
        // At Speed 3 and a 0.02 s frame the step is at most 0.06 m here and 0.12 m in the far
        // branch.
        transform().set_position(ws::Vector3::move_towards(p, BallPos, Speed * dt));
    } else {
        PlayAni(smaller_x ? kTaiRunSmallerX : kTaiRunLargerX);
        if (SwingR) {
            PlayAni(smaller_x ? kTaiFarSwingSmallerX : kTaiFarSwingLargerX);
            start_sequence(AniEnd(kSwingSeconds));
        }
        transform().set_position(ws::Vector3::move_towards(p, BallPos, 2.0f * Speed * dt));
    }
}

void Tennis_Enemy::PlayAni(int Val) {
    // AniP changes only when a request gets through, so one dropped during a swing can be made
    // again afterwards.
    if (Val == AniP || !AniActive) return;
    if (anim) anim->set_integer("Tai", Val);
    AniP = Val;
}

ws::Sequence Tennis_Enemy::AniEnd(float EndTime) {
    AniActive = false;
    co_await ws::wait(EndTime);
    AniActive = true;
    PlayAni(Arrive ? kTaiStand : (transform().position().x > NearDist.x ? kTaiRunSmallerX : kTaiRunLargerX));
    SwingR = false;
    SwingReady = false;
}

ws::Sequence Tennis_Enemy::SoundLoop(float EndTime, std::shared_ptr<const ws::AudioClip> AC) {
    SoundL = true;
    if (Naudio && AC) Naudio->play_one_shot(AC);
    co_await ws::wait(EndTime);
    SoundL = false;
}
