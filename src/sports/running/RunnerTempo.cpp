#include "src/sports/running/RunnerTempo.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "src/sports/running/RunningScene.h"

namespace {
// Made once: the animator's lookups take names by reference.
const std::string kMoveSpeed = scenes::run_anim::kMoveSpeed;
const std::string kJumpSpeed = scenes::run_anim::kJumpSpeed;
} // namespace

float RunnerTempo::tempo_for(std::string_view state, float moveSpeed, float jumpSpeed) const {
    namespace a = scenes::run_anim;
    if (state == a::kRunState) return std::clamp(cadenceBase + cadencePerSpeed * moveSpeed, cadenceMin, cadenceMax);
    if (state == a::kJumpState || state == a::kSlideState) {
        // A jump or slide lasts 1 / JumpSpeed seconds; its state lasts one.
        return jumpSpeed > 0.05f ? std::min(jumpSpeed, 4.0f) : 1.0f;
    }
    return 1.0f;
}

void RunnerTempo::update() {
    if (!animator) return;
    // During a blend the state being entered sets the pace: a jump's take-off
    // already runs at the jump's speed.
    const std::string& state =
        animator->is_in_transition() ? animator->next_state_name() : animator->current_state_name();
    animator->speed = tempo_for(state, animator->get_float(kMoveSpeed), animator->get_float(kJumpSpeed));
}
