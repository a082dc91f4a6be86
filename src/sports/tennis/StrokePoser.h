#pragma once
// StrokePoser: on each tennis player's figure, beside its Animator. It tells
// the animator (TennisPoses.h) what the game's "Tai" alone does not: that the
// ball is coming at the waiting player ("Prep": the racket goes back on the
// side the stroke will take), and that a stroke's follow-through is still
// playing ("Through"). It reads the game and never changes it.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
}
class Tennis_Player;

class StrokePoser : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "StrokePoser"; }

    ws::Animator* anim = nullptr;         // scene: the figure's animator
    const Tennis_Player* player = nullptr; // scene: the near player; null for the opponent (no "Prep")

    void update() override;

    // Metres ahead of the player within which an oncoming ball has the racket taken back.
    static constexpr float kPrepReach = 7.0f;

    // The "Prep" (kPrep* of TennisPoses.h) for a standing player and the
    // ball now and one frame before.
    static int prep_of(const Tennis_Player& player, ws::Vector3 ball, ws::Vector3 ball_before);

private:
    int prep_ = 0;
    ws::Vector3 ball_before_;
    bool through_ = false;
};
