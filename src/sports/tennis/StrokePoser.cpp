/*
 * Each frame derives two animator parameters, one from the ball's motion since the last frame and
 * one from the animator's own state, and sends each only when it changes. The transitions built in
 * TennisPoses.cpp test both.
 */
#include "src/sports/tennis/StrokePoser.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "src/sports/tennis/TennisPoses.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"

namespace {

const std::string kPrep = "Prep";
const std::string kThrough = "Through";
// Must match the state names character_controller adds; a figure has either Smash or Serve.
constexpr std::array<std::string_view, 4> kStrokes = {"Forehand", "Backhand", "Smash", "Serve"};

} // namespace

int StrokePoser::prep_of(const Tennis_Player& p, ws::Vector3 ball, ws::Vector3 ball_before) {
    if (p.SwingR || !p.Arrive) return scenes::kPrepNone;
    const float ahead = ball.z - p.transform().position().z;
    // With the player at z -10, a ball going from -4 to -5 is 5 ahead and counts; one at -3 is
    // exactly 7 ahead and does not.
    const bool coming = ball.z < ball_before.z && ahead > 0.0f && ahead < kPrepReach;
    if (!coming) return scenes::kPrepNone;
    // The side the stroke will take (Tennis_Player::Swing_Ani).
    return p.transform().position().x > p.NearDist.x ? scenes::kPrepBackhand : scenes::kPrepForehand;
}

void StrokePoser::update() {
    if (!anim) return;
    int prep = scenes::kPrepNone;
    if (player && player->TC) {
        const ws::Vector3 ball = player->TC->BallPos;
        prep = prep_of(*player, ball, ball_before_);
        // Stored only after prep_of has compared the two positions, or no ball would seem to
        // approach.
        ball_before_ = ball;
    }
    if (prep != prep_) {
        prep_ = prep;
        anim->set_integer(kPrep, prep);
    }
    bool through = false;
    // A blend or a finished clip leaves this false, which lets the standing and moving transitions
    // fire.
    if (!anim->is_in_transition() && anim->normalized_time() < 1.0f) {
        for (const std::string_view s : kStrokes) through = through || anim->current_state_is(s);
    }
    if (through != through_) {
        through_ = through;
        anim->set_bool(kThrough, through);
    }
}
