#include "src/sports/baseball/BaseBall_Ball.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effect_pool.h"
#include "engine/render/trail_renderer.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Crowd.h"
#include "src/kit/Feedback.h"
#include "src/kit/SceneRefs.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"

const ws::Vector3 BaseBall_Ball::kForwardRig{-3.089f, 0.0f, 0.0f};

namespace {

using Scene = scenes::BaseballScene;

constexpr float kMinForce = 10.0f;      // neither bound falls below this
constexpr float kUpReach = 11.0f;       // Hay = (kUpReach - Dist) x kUpPerMetre
constexpr float kUpPerMetre = 12.0f;
constexpr float kForwardReach = 9.0f;   // Haz = (kForwardReach - Dist) x kForwardPerMetre
constexpr float kForwardPerMetre = 20.0f;
constexpr float kLowShare = 0.3f;       // the forces' lower bounds, as a share of Hay
constexpr float kSideForce = 50.0f;     // Hx in [-kSideForce, kSideForce]
constexpr int kLastStage = 4;           // GameOver leaves past this level or stage

} // namespace

// At Dist 0 Hay is 11 x 12 = 132 and Haz is 9 x 20 = 180, so Hy lies in 39.6 to 132. At Dist 9 Hay
// is 24 and Haz would be 0, but the floor makes it 10, which keeps it above the low end of 7.2.
LaunchForce LaunchForce::from(float Dist, float ux, float uy, float uz) {
    LaunchForce f;
    f.Hay = std::max((kUpReach - Dist) * kUpPerMetre, kMinForce);
    f.Haz = std::max((kForwardReach - Dist) * kForwardPerMetre, kMinForce);
    f.Hx = ws::mathf::lerp(-kSideForce, kSideForce, ux);
    f.Hy = ws::mathf::lerp(kLowShare * f.Hay, f.Hay, uy);
    f.Hz = ws::mathf::lerp(kLowShare * f.Hay, f.Haz, uz); // the forward bound's floor also comes from Hay
    return f;
}

BaseBall_Ball::BaseBall_Ball() {
    register_method("GameOver", [this] { GameOver(); });
}

float BaseBall_Ball::now() const { return static_cast<float>(world().time().time); }

void BaseBall_Ball::start() {
    RB = game_object().get_component<ws::Rigidbody>();
    SC = game_object().get_component<ws::SphereCollider>();
    UIM = UM ? UM->get_component<UI_Manager>() : nullptr;
    Naudio = game_object().get_component<ws::AudioSource>();
    trail_ = game_object().get_component<ws::TrailRenderer>();
    StartPos = transform().position();
    BallStart();
    BallHit = true; // waits at the release point for the first throw
    Ready = false;
    BP = kit::require_component<BaseBall_Player>(world(), Scene::kBatter, type_name());
    BC = kit::require_component<BaseBall_Controller>(world(), Scene::kManager, type_name());
    // The landing's dust waits in the effect pool: a landing replays it
    // without building anything in that frame.
    ws::prepare_effect(world(), dustTemplate_);
}

void BaseBall_Ball::on_collision_enter(const ws::Collision&) {
    if (!batted_ || landed_) return;
    landed_ = true;
    ws::spawn_effect(world(), dustTemplate_, transform().position(), ws::Quaternion::identity());
}

void BaseBall_Ball::BallStart() {
    BallHit = false;
    batted_ = false;
    // From the release point: the trail would otherwise join the last
    // ball's resting place to the pitcher's hand.
    transform().set_position(StartPos);
    if (SC) SC->set_is_trigger(false);
    BPlayTime = now() + kPitchSeconds;
    ws::Random& random = world().random();
    Xp = random.range(-kAimHalfWidth, kAimHalfWidth);
    Yp = random.range(0.0f, kMaxDrift);
    EndPos = {Xp, 0.0f, 0.0f};
    DistBx = Xp - StartPos.x;
    DistBz = -StartPos.z;
    Mha = 0.0f;
    Mp = Ma * kProgressPerDegree;
    BallPos = 0.0f;
    BallAng = 0.0f;
    if (RB) {
        RB->set_use_gravity(false);
        // A batted ball still rolling would otherwise carry its speed into
        // the scripted flight between two frames.
        RB->set_velocity(ws::Vector3::zero());
        RB->set_angular_velocity(ws::Vector3::zero());
    }
    Btiming = false;
    Ready = true;
    Strike = HomeRun = Hit = Faul = false;
    if (trail_) {
        trail_->clear();
        trail_->set_enabled(true);
    }
    PlayOnce(Baseball_Pitch);
}

void BaseBall_Ball::BallTransform() {
    const float dt = world().time().delta_time;
    BallPos += Mp * dt;
    Mha += Yp; // per frame, not scaled by time
    BallAng += Ma * dt;
    // x and z follow a straight line that passes EndPos at BallPos 1; nothing clamps the progress,
    // so a missed ball flies on to the strike line.
    Mx = BallPos * DistBx;
    My = std::sin(BallAng * ws::kDeg2Rad) * Mh + Mha;
    Mz = BallPos * DistBz;
    transform().set_position(StartPos + ws::Vector3{Mx, My, Mz});
}

void BaseBall_Ball::BallRestart() {
    if (trail_) trail_->set_enabled(false);
    if (now() > BPlayTime + kNextThrowDelay) {
        Move = kMoveRequested;
        BPlayTime = now() + kRetryTimeout;
    }
}

void BaseBall_Ball::update() {
    if (!BallHit) BallTransform();
    if (now() > BPlayTime) BallRestart();

    const float z = transform().position().z;
    // Only a pitch in its scripted flight passes for a strike: a batted ball
    // rebounding behind the plate has been counted as a hit already.
    if (z < kStrikeZ && !Strike && !BallHit) {
        BPlayTime = now(); // the next throw follows shortly
        Ready = false;
        Strike = true;
        if (BC) {
            ++BC->Miss;
            --BC->Left;
        }
        PlayOnce(Baseball_Glove);
        PlayOnce(Baseball_Strike);
    }
    if (Strike && z < kCallClearZ) Ready = true;

    TurnRig();
    TrailFollows();

    if (BC) Ma = pitch_rate(BC->level, Mh, Ma, world().random());
    Mh = kArcHeight;
}

// The rig follows a batted ball, looking from where it stands towards it,
// and faces the pitcher otherwise or once the ball has a call. (A look
// along the ball's position from the plate points at the sky the moment
// the ball leaves the bat, which is at the plate.)
void BaseBall_Ball::TurnRig() {
    if (!VRcam) return;
    const ws::Quaternion forward = ws::Quaternion::euler(kForwardRig);
    const ws::Vector3 towards = transform().position() - VRcam->transform().position();
    if (BallHit && !Strike && towards.magnitude() > 0.01f) {
        rotation = ws::Quaternion::look_rotation(towards);
        VRcam->transform().set_rotation(rotation);
    } else {
        VRcam->transform().set_rotation(forward);
    }
    if (!Ready) VRcam->transform().set_rotation(forward);
}

// The trail draws the ball's path where a player watches it: the pitch
// from the hand to the plate and a batted ball into the field. A pitch
// that passes the plate goes on past the camera, and a ribbon there would
// fill the screen as a wedge, so the trail stops at the plate for a pitch
// (and is dropped once the pitch is past the batter), and near the lens
// for a batted ball.
void BaseBall_Ball::TrailFollows() {
    if (!trail_) return;
    const ws::Vector3 p = transform().position();
    const bool pitchPast = !batted_ && p.z < 0.0f;
    const bool nearLens = VRcam && ws::Vector3::distance(p, VRcam->transform().position()) < kTrailClearOfLens;
    trail_->emitting = !pitchPast && !nearLens;
    if ((pitchPast && p.z < kStrikeZ) || nearLens) trail_->clear();
}

// With Mh 0.5, level 1 gives 150 degrees a second and level 5 gives 150 to 350, so a pitch takes
// between 1.33 s and 0.57 s to reach the plate.
float BaseBall_Ball::pitch_rate(int level, float Mh, float unchanged, ws::Random& random) {
    constexpr float kSlowest = 300.0f;
    switch (level) {
    case 1: return Mh * kSlowest;
    case 2: return Mh * random.range(kSlowest, 400.0f);
    case 3: return Mh * random.range(kSlowest, 500.0f);
    case 4: return Mh * random.range(kSlowest, 600.0f);
    case 5: return Mh * random.range(kSlowest, 700.0f);
    default: return unchanged;
    }
}

void BaseBall_Ball::on_trigger_enter(ws::Collider& other) {
    const ws::GameObject& o = other.game_object();
    if (o.compare_tag(Scene::kTagArea)) {
        if (BC) BC->BColStay = true;
    } else if (o.compare_tag(Scene::kTagSwingZone)) {
        if (BC) BC->SColStay = true;
    } else if (o.compare_tag(Scene::kTagBat)) {
        if (!BallHit && Reaches()) Launch();
    } else if (o.compare_tag(Scene::kTagHomeRun)) {
        if (!HomeRun) {
            PlayOnce(Baseball_Cheering);
            Call(HomeRun);
            kit::Crowd::cheer(world(), 1.5f);
            kit::Feedback::shake(world());
            kit::Feedback::slow_motion(world());
            if (BC) ++BC->HomeRunCount;
        }
    } else if (o.compare_tag(Scene::kTagHit)) {
        if (!Hit) Call(Hit); // no counter: every bat contact is counted at the launch
    } else if (o.compare_tag(Scene::kTagFaul)) {
        if (!Faul) {
            Call(Faul);
            if (BC) ++BC->FaulCount;
        }
    }
}

// One call at a time: the zone reached last decides.
void BaseBall_Ball::Call(bool& flag) {
    // flag refers to one of these members, so it is set after the clearing. Ready goes false too,
    // which turns the rig forward.
    Ready = Strike = HomeRun = Hit = Faul = false;
    flag = true;
}

void BaseBall_Ball::on_trigger_stay(ws::Collider& other) {
    if (!other.game_object().compare_tag(Scene::kTagArea) || !BP || !BC) return;
    // Btiming lets the first callback during a swing decide. A distance of 3.5 gives Dist 1.5; 2
    // or less gives 0, which means the strongest bounds.
    if (BP->SwingR && !Btiming && BC->Ball && BC->Bat) {
        const float d = ws::Vector3::distance(BC->Ball->transform().position(), BC->Bat->transform().position());
        BP->Dist = std::max(d - kSwingReach, 0.0f);
        Btiming = true;
    }
}

void BaseBall_Ball::on_trigger_exit(ws::Collider& other) {
    if (!other.game_object().compare_tag(Scene::kTagSwingZone) || !BC) return;
    BC->SColStay = false;
    BC->BColStay = false;
}

void BaseBall_Ball::Launch() {
    BallHit = true;
    if (RB) {
        RB->set_use_gravity(true);
        RB->set_velocity(ws::Vector3::zero());
        RB->set_angular_velocity(ws::Vector3::zero());
    }
    batted_ = true;
    landed_ = false;
    battedAt_ = now();
    ws::Random& random = world().random();
    const float ux = random.value();
    const float uy = random.value();
    const float uz = random.value();
    ContactY = transform().position().y;
    const LaunchForce f = LaunchForce::from(BP ? BP->Dist : 0.0f, ux, uy, uz);
    Hx = f.Hx;
    Hy = f.Hy;
    Hz = f.Hz;
    Hay = f.Hay;
    Haz = f.Haz;
    if (RB) RB->add_force({Hx, Hy, Hz}, ws::ForceMode::Force);
    if (BP && BP->SwingAng >= 1 && BP->SwingAng <= kHitClips) PlayOnce(Baseball_Hit[BP->SwingAng - 1]);
    if (BC) {
        ++BC->HitCount;
        ++BC->Count;
        --BC->Left;
        if (BP && BC->Bat) BP->Dh = ws::Vector3::distance(transform().position(), BC->Bat->transform().position());
    }
    // The call comes with the contact; the zones the ball reaches refine it.
    if (!Hit && !HomeRun && !Faul) Call(Hit);
}

int BaseBall_Ball::bands_off(int swingAng, float height) {
    const int band = height < Scene::kLowBandTop      ? BaseBall_Player::kBaiLow
                     : height > Scene::kHighBandBottom ? BaseBall_Player::kBaiHigh
                                                       : BaseBall_Player::kBaiMiddle;
    if (swingAng < BaseBall_Player::kBaiHigh || swingAng > BaseBall_Player::kBaiLow) return 0;
    return std::abs(swingAng - band);
}

// A swing meets the pitch only in its own band of height: the others pass
// over or under it. The watch has two swings for the three bands, so its
// middle one reaches the low band too.
bool BaseBall_Ball::Reaches() const {
    if (!BP) return true;
    const float y = transform().position().y;
    if (bands_off(BP->SwingAng, y) == 0) return true;
    return Watch_Controller::WatchC && BP->SwingAng == BaseBall_Player::kBaiMiddle &&
           bands_off(BaseBall_Player::kBaiLow, y) == 0;
}

bool BaseBall_Ball::Settled() const {
    if (!batted_) return Strike || BallHit; // a pitch still coming has not settled
    if (HomeRun || now() > battedAt_ + Scene::kLongestFlight) return true;
    return RB && RB->velocity().magnitude() < Scene::kRestSpeed;
}

void BaseBall_Ball::NextPitchSoon() {
    if (now() > BPlayTime) BPlayTime = now();
}

void BaseBall_Ball::GameOver() {
    if (!BC || !UIM) return;
    if (BC->level > kLastStage || BC->nextStage > kLastStage) UIM->Main_Menu();
}

void BaseBall_Ball::PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) Naudio->play_one_shot(clip);
}
