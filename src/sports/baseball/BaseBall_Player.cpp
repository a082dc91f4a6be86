/*
 * Turns a swing request into one timed bat swing. Swing only records the kind and raises flags;
 * update starts the motion once the controller's SColStay is set, and Swing_Ani hands over to the
 * AniEnd sequence, which returns the batter to idle after kSwingSeconds. SwingR, SwingReady and
 * AniActive carry the state between these steps.
 */
#include "src/sports/baseball/BaseBall_Player.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseballScene.h"

namespace {
constexpr const char* kBai = "Bai";
}

BaseBall_Player::BaseBall_Player() {
    register_method("Swing", [this](const ws::MessageArg& a) { Swing(ws::message_int(a)); });
}

void BaseBall_Player::start() {
    AniActive = true;
    BC = kit::require_component<BaseBall_Controller>(world(), scenes::BaseballScene::kManager, type_name());
    anim = game_object().get_component<ws::Animator>();
    Naudio = game_object().get_component<ws::AudioSource>();
    batCollider_ = Bat ? Bat->get_component<ws::Collider>() : nullptr;
    if (!batCollider_) kit::report_missing_component(scenes::BaseballScene::kBat, type_name());
    SetBatLive(false);
    if (anim) anim->set_integer(kBai, kBaiIdle);
}

void BaseBall_Player::update() {
    if (SwingReady && !SwingR && BC && BC->SColStay) {
        Swing_Ani(SwingAng);
    } else {
        PlayAni(kBaiIdle);
    }
}

void BaseBall_Player::Swing(int Hit) {
    // The first request of a pitch wins: Swing(1) followed by Swing(3) still swings high.
    if (SwingOne) return;
    SwingAng = Hit;
    SwingOne = true;
    SwingReady = true;
}

void BaseBall_Player::Swing_Ani(int Hit) {
    SetBatLive(true); // the bat can launch the ball now
    SwingR = true;
    if (anim) anim->set_integer(kBai, Hit);
    start_sequence(AniEnd(kSwingSeconds));
    if (Naudio && Baseball_Swing) Naudio->play_one_shot(Baseball_Swing);
    SwingReady = false;
}

void BaseBall_Player::PlayAni(int Val) {
    if (Val == AniP || !AniActive) return;
    if (anim) anim->set_integer(kBai, Val);
    AniP = Val;
}

ws::Sequence BaseBall_Player::AniEnd(float EndTime) {
    AniActive = false;
    co_await ws::wait(EndTime);
    AniActive = true;
    // Written directly: Swing_Ani leaves AniP at its old value, so PlayAni(kBaiIdle) would take
    // idle as already set and return.
    if (anim) anim->set_integer(kBai, kBaiIdle);
    SwingR = false;
    // Drops a request taken during the swing, so it cannot start another one.
    SwingReady = false;
    SetBatLive(false);
}

void BaseBall_Player::SetBatLive(bool live) {
    if (batCollider_) batCollider_->set_is_trigger(live);
}
