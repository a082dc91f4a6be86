/*
 * Moves the bowler and sets the animator's poses from the command in the controller's Move, read
 * once per frame. The controller asks for a run-up; from there this code steps Move on itself,
 * through running to going back. At the release it swaps the ball in the hand for the rolling one
 * and sets Swing, which hands the throw back to the controller.
 */
#include "src/sports/bowling/Bowling_Player.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/Bowling_ball.h"

void Bowling_Player::start() {
    BC = kit::require_component<Bowling_Controller>(world(), scenes::BowlingScene::kManager, "Bowling_Player");
    BB = BBO ? BBO->get_component<Bowling_ball>() : nullptr;
    if (!anim) {
        anim = game_object().get_component_in_children<ws::Animator>();
    }
    if (!Naudio) {
        Naudio = game_object().get_component<ws::AudioSource>();
    }
    // Every throw ends back here, so sideways steps taken while aiming last for one throw only.
    StartPlayerPos = transform().position();
}

void Bowling_Player::update() {
    if (!BC) {
        return;
    }
    const float dt = world().time().delta_time;
    if (followLeft_ > 0.0f) {
        // The finish is held at the line while the ball rolls away; any
        // other move than going back ends it at once.
        followLeft_ -= dt;
        if (followLeft_ > 0.0f && BC->Move == Bowling_Controller::kMoveBack) {
            return;
        }
        // The figure returns to its start before the switch runs, so a new command acts from there
        // in the same frame.
        followLeft_ = 0.0f;
        transform().set_position(StartPlayerPos);
    }
    switch (BC->Move) {
    case Bowling_Controller::kMoveStand:
        ShowPose("right_ready");
        break;
    case Bowling_Controller::kMoveLeft:
        ShowPose("side_left");
        // The limit is tested before the step, so the bowler can pass it by at most one frame's
        // movement.
        if (transform().position().x > kLeftLimit) {
            transform().translate(ws::Vector3{-0.5f, 0.0f, 0.0f} * dt, ws::Space::World);
        }
        break;
    case Bowling_Controller::kMoveRight:
        ShowPose("side_right");
        if (transform().position().x < kRightLimit) {
            transform().translate(ws::Vector3{0.5f, 0.0f, 0.0f} * dt, ws::Space::World);
        }
        break;
    case Bowling_Controller::kMoveRunUp:
        SetBool(AniS, false);
        AniS = "right_drive";
        start_sequence(AniEnd("right_drive"));
        PlayOnce(Bowling_Step);
        // Moving on at once keeps the drive sequence and the step sound to one start per throw.
        BC->Move = Bowling_Controller::kMoveRunning;
        break;
    case Bowling_Controller::kMoveRunning:
        transform().translate(ws::Vector3{0.0f, 0.0f, kRunUpSpeed} * dt, ws::Space::World);
        if (transform().position().z > kReleaseZ) {
            Release();
        }
        break;
    case Bowling_Controller::kMoveBack:
        transform().set_position(StartPlayerPos);
        ShowPose("right_ready");
        break;
    default:
        break;
    }
}

// The drive pose lasts while the animator plays its clip, less a little so
// the bowler is ready again in time.
ws::Sequence Bowling_Player::AniEnd(std::string AniPlay) {
    SetBool(AniPlay, true);
    const int clips = anim ? anim->current_clip_count(0) : 0;
    co_await ws::wait(static_cast<float>(clips) - 0.2f);
    SetBool(AniPlay, false);
}

void Bowling_Player::Release() {
    if (HandBall) {
        HandBall->set_active(false);
    }
    if (BBO) {
        BBO->set_active(true);
        if (BB) {
            BB->RollingBall();
        }
        if (HandBall) {
            BBO->transform().set_position(HandBall->transform().position());
        }
    }
    // Until this changes, the controller's RunUp renews HitTime every frame, so its 4 s roll limit
    // counts from the release.
    BC->Swing = Bowling_Controller::kSwingRolling;
    BC->Move = Bowling_Controller::kMoveBack;
    followLeft_ = kFollowThroughHold;
    PlayOnce(Bowing_Rolling);
}

void Bowling_Player::ShowPose(const std::string& pose) {
    // Clear first, then set: when the pose repeats, as it does each frame while standing, the flag
    // still ends up true.
    SetBool(AniS, false);
    AniS = pose;
    SetBool(pose, true);
}

void Bowling_Player::SetBool(const std::string& name, bool value) {
    if (anim) {
        anim->set_bool(name, value);
    }
}

void Bowling_Player::PlayOnce(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) {
        Naudio->play_one_shot(clip);
    }
}
