/*
 * Runs the near-side character through a rally: MoveSet picks a hit point once per ball, and
 * update then moves the body each frame until Arrive is set, after which it turns to face
 * targetRot. A swing request is only stored, and update starts it when the controller's SColStay
 * allows. The swing's closing sequence, AniEnd, locks the animation through AniActive and later
 * resets the swing flags, so poses must be set before it starts. HitPointChoice is shared with the
 * opponent.
 */
#include "src/sports/tennis/Tennis_Player.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "src/sports/tennis/CameraAspectRatioScaler.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"

// The first point is the fallback and skips the z test, so there is always a result. With
// distances 5, 6 and 7, the second scores 6 - 2 = 4 and wins; the third also scores 4, and a tie
// keeps the earlier point. NDist is then 4, but targetDist is the true 6.
HitPointChoice HitPointChoice::choose(ws::Vector3 p, ws::Vector3 h1, ws::Vector3 h2, ws::Vector3 h3) {
    constexpr float kBehind = -scenes::TennisLayout::kHalfLength; // hit points behind the baseline are never chosen
    HitPointChoice c;
    c.TDist1 = ws::Vector3::distance(p, h1);
    c.TDist2 = ws::Vector3::distance(p, h2);
    c.TDist3 = ws::Vector3::distance(p, h3);
    c.NearDist = h1;
    c.NDist = c.TDist1;
    if (h2.z > kBehind && c.NDist > c.TDist2 - 2.0f) {
        c.NearDist = h2;
        c.NDist = c.TDist2 - 2.0f;
    }
    if (h3.z > kBehind && c.NDist > c.TDist3 - 3.0f) {
        c.NearDist = h3;
        c.NDist = c.TDist3 - 3.0f;
    }
    c.targetMove = (c.NearDist - p).normalized();
    c.targetDist = ws::Vector3::distance(p, c.NearDist);
    return c;
}

Tennis_Player::Tennis_Player() {
    register_method("Swing", [this](const ws::MessageArg& a) { Swing(ws::message_int(a)); });
}

float Tennis_Player::now() const { return static_cast<float>(world().time().time); }

void Tennis_Player::start() {
    AniActive = true;
    TC = Control ? Control->get_component<Tennis_Controller>() : nullptr;
    anim = game_object().get_component<ws::Animator>();
    Naudio = game_object().get_component<ws::AudioSource>();
    CamAspect = cam ? cam->game_object().get_component<CameraAspectRatioScaler>() : nullptr;
    if (const ws::Camera* main = ws::Camera::main(world())) {
        Dist = main->transform().position() - transform().position();
    }
    start_time_ = now();
}

void Tennis_Player::update() {
    const float dt = world().time().delta_time;
    if (Arrive) {
        const ws::Quaternion r = ws::Quaternion::rotate_towards(transform().rotation(), targetRot,
                                                                kTurnDegreesPerSecond * dt);
        transform().set_rotation(r);
        PlayAni(ws::Quaternion::angle(r, targetRot) == 0.0f ? kTaiStand : kTaiTurn);
    } else {
        // targetDist is not measured again during the run, so a 6 m run keeps its speed of 8 to
        // the end.
        const float speed = targetDist < kNearRun ? 4.0f : 8.0f;
        transform().translate(targetMove * speed * dt, ws::Space::World);
    }

    if (SwingReady && !SwingR && TC && TC->SColStay) {
        Swing_Ani(SwingAng);
        NudgeCamera();
    }

    float interval = 0.0f;
    if (AniP == kTaiStepSmallerX || AniP == kTaiStepLargerX) interval = 0.4f;
    if (AniP == kTaiRunSmallerX || AniP == kTaiRunLargerX) interval = 0.2f;
    // SoundL holds back the next step until the interval ends; without it a sequence would start
    // every frame.
    if (interval > 0.0f && !SoundL) start_sequence(SoundLoop(interval, Tennis_step));
}

// Each swing moves the camera fitter's zoom a little towards the side the
// player stands on, more as the match goes on.
void Tennis_Player::NudgeCamera() {
    CurrentPos = transform().position().x;
    if (!CamAspect) return;
    const float a = std::fabs((CurrentPos + Dist.x) * 1.5f);
    // The weight grows from 0 at start to 1 after 1000 s; at 100 s a swing moves the zoom a tenth
    // of the way.
    const float t = ws::mathf::clamp01(0.001f * (now() - start_time_));
    CamAspect->ZoomFactor.z = ws::mathf::lerp(CamAspect->ZoomFactor.z, a, t);
    CamAspect->ZoomFactor.y = ws::mathf::lerp(CamAspect->ZoomFactor.y, -0.5f * a, t);
}

void Tennis_Player::MoveSet() {
    // Arrive must be cleared before the call, or the old target stays.
    if (Arrive || !TC) return;
    const HitPointChoice c = HitPointChoice::choose(transform().position(), TC->HEndPos1, TC->HEndPos2, TC->HEndPos3);
    TDist1 = c.TDist1;
    TDist2 = c.TDist2;
    TDist3 = c.TDist3;
    NearDist = c.NearDist;
    NDist = c.NDist;
    targetMove = c.targetMove;
    targetDist = c.targetDist;
    const bool smaller_x = transform().position().x > NearDist.x;
    if (targetDist < kNearRun) {
        PlayAni(smaller_x ? kTaiStepSmallerX : kTaiStepLargerX);
    } else {
        PlayAni(smaller_x ? kTaiRunSmallerX : kTaiRunLargerX);
    }
}

void Tennis_Player::Swing(int Hit) {
    SwingAng = Hit;
    SwingReady = true;
}

void Tennis_Player::Swing_Ani(int Hit) {
    if (Hit == kHitSmash) {
        SwingR = true;
        if (TC) TC->Ah = 0.0f;
        PlayAni(kTaiSmash);
    } else if (Hit == kHitStroke) {
        SwingR = true;
        if (TC) TC->Ah = 1.0f;
        // The pose has to be written before AniEnd clears AniActive, since PlayAni ignores changes
        // after that.
        PlayAni(transform().position().x > NearDist.x ? kTaiStrokeSmallerX : kTaiStrokeLargerX);
    }
    if (Hit == kHitStroke || Hit == kHitSmash) start_sequence(AniEnd(kSwingSeconds));
    SwingReady = false;
}

void Tennis_Player::MissedSwing(int Hit) {
    if (SwingR || (Hit != kHitStroke && Hit != kHitSmash)) return;
    Swing_Ani(Hit);
    SwingMissed = true;
}

void Tennis_Player::PlayAni(int Val) {
    // A refused value leaves AniP alone, so the same value can still be written once the lock
    // ends.
    if (Val == AniP || !AniActive) return;
    if (anim) anim->set_integer("Tai", Val);
    AniP = Val;
}

int Tennis_Player::RunAni() const { return transform().position().x > NearDist.x ? kTaiRunSmallerX : kTaiRunLargerX; }

ws::Sequence Tennis_Player::AniEnd(float EndTime) {
    AniActive = false;
    if (Naudio && Tennis_Swing) Naudio->play_one_shot(Tennis_Swing);
    co_await ws::wait(EndTime);
    AniActive = true;
    // Arrive is read after the wait because the run may have ended during the swing.
    PlayAni(Arrive ? kTaiStand : RunAni());
    SwingR = false;
    SwingMissed = false;
    // Drops a request made during the swing, so it can't start another one straight afterwards.
    SwingReady = false;
}

ws::Sequence Tennis_Player::SoundLoop(float EndTime, std::shared_ptr<const ws::AudioClip> AC) {
    SoundL = true;
    if (Naudio && AC) Naudio->play_one_shot(AC);
    co_await ws::wait(EndTime);
    SoundL = false;
}
