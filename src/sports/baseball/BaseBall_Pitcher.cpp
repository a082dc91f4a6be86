/*
 * Runs the pitcher as a small state machine on the ball's Move. update() turns a requested pitch
 * into a throw and starts AniEnd(), which waits, sets Move back to idle and releases the ball.
 * While Move says throwing, update() does nothing, so one request gives one throw. enable gates
 * update() only; sequences already started run on.
 */
#include "src/sports/baseball/BaseBall_Pitcher.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/sports/baseball/Load_Text.h"

BaseBall_Pitcher::BaseBall_Pitcher() {
    register_method("Stop", [this] { Stop(); });
}

void BaseBall_Pitcher::start() {
    BB = BBO ? BBO->get_component<BaseBall_Ball>() : nullptr;
    BP = Sam ? Sam->get_component<BaseBall_Player>() : nullptr;
    LT = LoadText ? LoadText->get_component<Load_Text>() : nullptr;
    if (!BB) kit::report_missing_component(scenes::BaseballScene::kBall, type_name());
    if (!BP) kit::report_missing_component(scenes::BaseballScene::kBatter, type_name());
    if (!LT) kit::report_missing_component(scenes::BaseballScene::kCallsPanel, type_name());
    anim = game_object().get_component<ws::Animator>();
    AniS = kReady;
    if (BB) BB->Move = BaseBall_Ball::kMoveIdle;
    start_sequence(DelayTime());
}

void BaseBall_Pitcher::update() {
    if (enable || !BB) return;
    if (BB->Move == BaseBall_Ball::kMoveRequested) {
        if (anim) anim->set_bool(AniS, false);
        AniS = kThrow;
        start_sequence(AniEnd(kThrow));
        BB->Move = BaseBall_Ball::kMoveThrowing;
    } else if (BB->Move == BaseBall_Ball::kMoveIdle) {
        if (anim) {
            // Clears whichever bool was in use first; when that was already "Ready", the next call
            // sets it again.
            anim->set_bool(AniS, false);
            AniS = kReady;
            anim->set_bool(kReady, true);
        } else {
            AniS = kReady;
        }
        if (LT) LT->enable = false;
    }
}

void BaseBall_Pitcher::Stop() {
    anim = game_object().get_component<ws::Animator>();
    AniS = kReady;
    if (BB) BB->Move = BaseBall_Ball::kMoveIdle;
    // Freezes the calls too: with enable set, update() returns before the idle branch that would
    // thaw them.
    if (LT) LT->enable = true;
    enable = true;
}

void BaseBall_Pitcher::Resume() {
    enable = false;
    if (LT) LT->enable = false;
    if (BB) BB->NextPitchSoon();
}

ws::Sequence BaseBall_Pitcher::DelayTime() {
    co_await ws::wait(kStartDelay);
    enable = false;
}

// The release comes with the throw's clip nearly over: its length is the
// number of clips playing (one, a second) less the tail.
ws::Sequence BaseBall_Pitcher::AniEnd(const char* AniPlay) {
    if (anim) anim->set_bool(AniPlay, true);
    const int clips = anim ? anim->current_clip_count(0) : 1;
    // One clip gives 1 - 0.2 = 0.8 s; without an animator the count of 1 keeps the same timing.
    co_await ws::wait(static_cast<float>(clips) - kClipTail);
    if (anim) anim->set_bool(AniPlay, false);
    if (BB) {
        // Idle goes in before BallStart(), so a Move written there would not be overwritten.
        BB->Move = BaseBall_Ball::kMoveIdle;
        BB->BallStart();
    }
    if (BP) BP->SwingOne = false; // a new swing may be requested
}
