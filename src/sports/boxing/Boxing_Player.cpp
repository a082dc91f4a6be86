#include "src/sports/boxing/Boxing_Player.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/boxing/Punch.h"

void Boxing_Player::start() {
    if (!anim) anim = game_object().get_component<ws::Animator>();
    BC = kit::require_component<Boxing_Controller>(world(), scenes::boxing_names::kPlayerManager, "Boxing_Player");
}

// The punch's steps run after the frame's check, as a sequence would. A
// new punch thrown while one runs starts over with it, so every punch the
// notes judged is thrown.
void Boxing_Player::update() {
    const bool fresh = BC && BC->PunchSerial != seenSerial_ && punch::is_punch(BC->Hand);
    if ((AniActive || fresh) && BC && anim) {
        if (BC->Hand == punch::kNone) {
            AniS = punch::kIdleBool;
            anim->set_bool(AniS, true);
        } else if (punch::is_punch(BC->Hand)) {
            anim->set_bool(AniS, false);
            AniS = punch::kBoxerBool[static_cast<std::size_t>(BC->Hand)];
            seenSerial_ = BC->PunchSerial;
            AniEnd(AniS);
        }
    }
    step_sequence();
}

// Step 1 runs at once; the wait lasts a second for each clip the animator
// plays on its base layer at that moment.
void Boxing_Player::AniEnd(const char* name) {
    if (anim) anim->set_bool(name, true);
    AniActive = false;
    // One clip gives a 1 s wait; with none the deadline is now, and step_sequence ends the punch
    // in the same update.
    const int clips = anim ? anim->current_clip_count() : 0;
    due_ = world().time().time + static_cast<double>(clips);
    stage_ = Stage::Punching;
}

void Boxing_Player::step_sequence() {
    const double now = world().time().time;
    switch (stage_) {
    case Stage::Punching:
        if (now < due_) return;
        if (BC) {
            BC->Hand = punch::kNone;
            const float until = static_cast<float>(now) + kAlternateWindow;
            // Combo names the hand of the last wrist punch; its window makes ReadWrist choose the
            // other one for 0.3 s.
            if (BC->Combo == punch::kRightHand) BC->RTime = until;
            if (BC->Combo == punch::kLeftHand) BC->LTime = until;
        }
        AniActive = true;
        if (anim) anim->set_bool(AniS, false);
        stage_ = Stage::None;
        return;
    case Stage::None:
        return;
    }
}
