/*
 * Compares the pitcher's throw with last frame's, so each throw raises the trigger at most once;
 * one starting while the batter is busy is skipped, not delayed.
 */
#include "src/sports/baseball/BaseBall_Load.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "src/sports/baseball/BaseBall_Pitcher.h"

void BaseBall_Load::start() { anim_ = game_object().get_component<ws::Animator>(); }

void BaseBall_Load::update() {
    const bool throwing = pitcher && pitcher->Throwing();
    if (throwing && !throwing_ && anim_ && anim_->current_state_is("Idle") && !anim_->is_in_transition())
        anim_->set_trigger(kLoad);
    throwing_ = throwing;
}
