#include "src/sports/golf/Golf_Player.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"

namespace {
// The swing's pose by the distance to go: a full shot, a chip or a putt.
constexpr float kShotBeyond = 30.0f;
constexpr float kChipBeyond = 15.0f;
} // namespace

void Golf_Player::start() {
    GC = kit::require_component<Golf_Controller>(world(), scenes::GolfScene::kManager, "Golf_Player");
    if (!anim) anim = game_object().get_component_in_children<ws::Animator>();
    // Room for the longest pose name, so a first chip or putt copies its
    // name without growing the string.
    AniS.reserve(std::max({kReady.size(), kSlideRight.size(), kSlideLeft.size(), kShot.size(), kChipshot.size(),
                           kPut.size()}));
}

// The pose changes at 30 but the wood only comes in beyond 50, so a distance of 40 plays the full
// shot with the iron.
const std::string& Golf_Player::SwingFor(float flag_dist) {
    if (flag_dist > kShotBeyond) return kShot;
    if (flag_dist > kChipBeyond) return kChipshot;
    return kPut;
}

void Golf_Player::update() {
    if (!GC) return;
    switch (GC->Move) {
    case golf_move::kReady:
        ShowPose(kReady);
        break;
    case golf_move::kTurnLeft:
        ShowPose(kSlideRight);
        if (AngleLimit >= kLeftLimit) {
            Turn(-kTurnSpeed * world().time().delta_time);
            --AngleLimit;
        }
        break;
    case golf_move::kTurnRight:
        ShowPose(kSlideLeft);
        if (AngleLimit < kRightLimit) {
            Turn(kTurnSpeed * world().time().delta_time);
            ++AngleLimit;
        }
        break;
    case golf_move::kSwing: {
        SetBool(AniS, false);
        const std::string& swing = SwingFor(GC->FlagDist);
        AniS = swing;
        AniEnd(swing);
        break;
    }
    case golf_move::kWatchBall:
        if (VRcam && GBO) {
            relativePos = GBO->transform().position() - VRcam->transform().position();
            rotation = ws::Quaternion::look_rotation(relativePos);
            VRcam->transform().set_rotation(rotation);
        }
        break;
    default:
        break;
    }
}

// Golfer and rig turn together about the vertical through the ball, so the
// shot, which leaves along the rig's view, follows the aim.
void Golf_Player::Turn(float degrees) {
    if (!GBO) return;
    const ws::Vector3 pivot = GBO->transform().position();
    transform().rotate_around(pivot, ws::Vector3::up(), degrees);
    if (VRcam) VRcam->transform().rotate_around(pivot, ws::Vector3::up(), degrees);
}

void Golf_Player::AniEnd(const std::string& AniPlay) {
    SetBool(AniPlay, true);
    const int clips = anim ? anim->current_clip_count(0) : 0;
    const double due = world().time().time + static_cast<double>(static_cast<float>(clips) - kPoseReturn);
    if (!returning_) {
        return_from_ = return_until_ = due;
        returning_ = true;
        return;
    }
    return_from_ = std::min(return_from_, due);
    return_until_ = std::max(return_until_, due);
}

void Golf_Player::late_update() {
    if (!returning_) return;
    const double now = world().time().time;
    if (now < return_from_) return;
    StandReady();
    if (now >= return_until_) returning_ = false;
}

// Like a timed sequence, a pending return ends with the golfer's object.
void Golf_Player::on_disable() { returning_ = false; }

void Golf_Player::StandReady() {
    SetBool(AniS, false);
    AniS = kReady;
    SetBool(kReady, true);
}

void Golf_Player::ShowPose(const std::string& pose) {
    SetBool(AniS, false);
    AniS = pose;
    SetBool(pose, true);
}

void Golf_Player::SetBool(const std::string& name, bool value) {
    if (anim) anim->set_bool(name, value);
}
