/*
 * Turns a glove's touch, or a judged hit whose glove came late, into a reaction of the opponent
 * and carries it to its end on game time. A touch leads to Damage or to the guard, and both finish
 * in AniEnd, which closes AniActive and sets the deadline that step_sequence checks each frame.
 * The controller's Hand, HitsToLand and HitThrownAt decide which punch lands and when, and the
 * timing judge's enable also admits damage.
 */
#include "src/sports/boxing/Boxing_Enemy1.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/effect_pool.h"
#include "src/kit/Feedback.h"
#include "src/kit/SceneRefs.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/boxing/Punch.h"
#include "src/sports/boxing/TimingManager.h"

namespace {
constexpr float kHeadFade = 0.1f; // seconds of the head's cross-fade
}

void Boxing_Enemy1::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    theTimingManager = world().find_object_of_type<TimingManager>();
    BC = kit::require_component<Boxing_Controller>(world(), scenes::boxing_names::kPlayerManager, "Boxing_Enemy1");
    if (!anim) anim = game_object().get_component<ws::Animator>();
    AniActive = true;
    AniS = punch::kIdleBool;
    if (anim) anim->set_bool(AniS, true);
    // A perfect punch's sparks wait in the effect pool: the first one in
    // play builds nothing in its frame.
    if (!Sparks.empty()) ws::prepare_effect(world(), Sparks);
}

void Boxing_Enemy1::update() {
    // A judged hit is never lost: one the glove has not brought lands now.
    if (BC && BC->HitsToLand > 0 && world().time().time >= BC->HitThrownAt + kLandWithin) LandOwedHit();
    step_sequence();
}

// A judged hit taken at once, even mid-reaction: the reaction it cuts short
// is counted now, and the damage shows again.
void Boxing_Enemy1::LandOwedHit() {
    // Recovering was counted when it began, so only Reacting still has its count to come; adding
    // one for both would count a punch twice.
    if (stage_ == Stage::Reacting) {
        if (BC) ++BC->Count;
        Graph_Manager::BoxingS += 1.0f;
    }
    if (anim) anim->set_bool(AniS, false);
    // The boxer sets Hand back to 0 when its punch ends, so a late hit can find no code here. Code
    // 0 would give no sound and an empty bool name.
    const int hand = punch::is_punch(BC->Hand) ? BC->Hand : punch::kLeftStraight;
    if (const auto& clip = hit_sound(hand); clip && Naudio) Naudio->play_one_shot(clip);
    Damage(hand, HeadPosition());
}

ws::Vector3 Boxing_Enemy1::HeadPosition() const {
    return idleHead ? idleHead->transform().position() : transform().position();
}

void Boxing_Enemy1::Damage(int hand, ws::Vector3 at) {
    // TakeOwedHit is tested before Sparks so that it runs even when no effect is named.
    if (BC && BC->TakeOwedHit() && !Sparks.empty()) {
        ws::spawn_effect(world(), Sparks, at, transform().rotation());
        kit::Feedback::shake(world(), 0.6f); // a perfect punch lands
    }
    // Callers switch off the old AniS bool first, since its name is lost here. Code 4 gives index
    // 6, "front_damage".
    AniS = punch::kReactionBool[static_cast<std::size_t>(punch::kReactionIndex[static_cast<std::size_t>(hand)])];
    AniEnd(AniS);
    head(punch::kHeadDamage);
}

const std::shared_ptr<const ws::AudioClip>& Boxing_Enemy1::hit_sound(int hand) const {
    // The method returns a reference, so the empty clip has to outlive the call.
    static const std::shared_ptr<const ws::AudioClip> none;
    switch (punch::kHitSound[static_cast<std::size_t>(hand)]) {
    case punch::HitSound::LStraight: return SFX_Boxing_LStraight;
    case punch::HitSound::LHook: return SFX_Boxing_LHook;
    case punch::HitSound::RStraight: return SFX_Boxing_RStraight;
    case punch::HitSound::RHook: return SFX_Boxing_RHook;
    case punch::HitSound::UpperCut: return SFX_Boxing_UpperCut;
    case punch::HitSound::None: break;
    }
    return none;
}

void Boxing_Enemy1::on_trigger_enter(ws::Collider& other) {
    if (!other.game_object().compare_tag(scenes::boxing_names::kGloveTag) || !BC) return;
    const int hand = BC->Hand;
    if (!punch::is_punch(hand)) return;
    if (!AniActive) {
        // Mid-reaction a glove lands only a judged hit still owed.
        if (BC->HitsToLand > 0) LandOwedHit();
        return;
    }
    if (const auto& clip = hit_sound(hand); clip && Naudio) Naudio->play_one_shot(clip);
    if (anim) anim->set_bool(AniS, false);
    if (BC->HitsToLand > 0 || (theTimingManager && theTimingManager->enable)) {
        Damage(hand, other.transform().position());
    } else {
        // A guard passes through the same stages as damage, so it adds to Count and BoxingS too.
        AniS = punch::kGuardBool;
        AniEnd(punch::kGuardBool);
    }
}

void Boxing_Enemy1::AniEnd(const char* name) {
    if (anim) anim->set_bool(name, true);
    AniActive = false;
    due_ = world().time().time + kReactSeconds;
    stage_ = Stage::Reacting;
}

void Boxing_Enemy1::step_sequence() {
    const double now = world().time().time;
    switch (stage_) {
    case Stage::Reacting:
        if (now < due_) return;
        head(punch::kHeadIdle);
        if (anim) {
            anim->set_bool(AniS, false);
            anim->set_bool(punch::kIdleBool, true);
        }
        if (BC) ++BC->Count;
        Graph_Manager::BoxingS += 1.0f;
        // The wait starts from this frame's time, not the old deadline: a frame at 10.52 for a
        // deadline of 10.5 recovers until 10.72.
        due_ = now + kRecoverSeconds;
        stage_ = Stage::Recovering;
        return;
    case Stage::Recovering:
        if (now < due_) return;
        AniActive = true;
        // With enable cleared, the next touch needs a new verdict or an owed hit to do damage.
        if (theTimingManager) theTimingManager->enable = false;
        stage_ = Stage::None;
        return;
    case Stage::None:
        return;
    }
}

void Boxing_Enemy1::head(const char* clip) {
    if (!idleHead) return;
    if (auto* a = idleHead->get_component<ws::Animation>()) a->cross_fade(clip, kHeadFade);
}
