#pragma once
// The two tennis players' animator: what their figures do for each meaning
// of the int "Tai" (Tennis_Player.h, Tennis_Enemy.h), built from a few key
// poses of the whole body so that a stroke reads as one motion: the racket
// taken back with the shoulders turned, the swing through the ball with the
// hips, the follow-through across the body and the recovery to the ready
// stance. Two more parameters come from StrokePoser:
//   int "Prep"      the ball comes at the standing player (kPrep*): the
//                   racket goes back on the side the stroke will take
//   bool "Through"  a stroke's follow-through still plays: standing and
//                   running wait for it (a new swing does not)

#include <memory>
#include <string>

namespace ws {
class AnimatorController;
}

namespace scenes {

inline constexpr int kPrepNone = 0;
inline constexpr int kPrepBackhand = 1;
inline constexpr int kPrepForehand = 2;

// Which "Tai" values start which stroke for one character.
struct SwingStates {
    int forehand[2];
    int backhand[2];
    int overhead; // the player's smash, the opponent's serve
    bool serves;  // the overhead is a serve (a toss, a long trophy pose) rather than a smash
    // Seconds from the stroke's start to the racket meeting the ball: the
    // player's swing begins just before the ball reaches the racket, the
    // opponent's once the ball has left it.
    float contact_seconds;
    float stroke_seconds; // the whole stroke, recovery included
};

std::shared_ptr<const ws::AnimatorController> character_controller(const std::string& name, const SwingStates& s);

} // namespace scenes
