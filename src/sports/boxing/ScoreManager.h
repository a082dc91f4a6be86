#pragma once
// ScoreManager: the round's score. A hit adds the base points and a bonus
// for every full ten of the combo, times the weight of the window it hit.

#include <array>
#include <string>

#include "engine/core/behaviour.h"

namespace ws {
class Animator;
class Text;
} // namespace ws
class ComboManager;

class ScoreManager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ScoreManager"; }

    ws::Text* txtScore = nullptr; // scene
    int increaseScore = 10;       // base points of a hit
    int currentScore = 0;
    std::array<float, 4> weight{}; // scene: one multiplier per timing window
    int comboBonuScore = 10;       // extra points per full ten of combo
    int currentCombo = 0;          // declared; not used
    std::string animScoreUp = "ScoreUp";
    ws::Animator* myAnim = nullptr; // the animator on this object
    ComboManager* theCombo = nullptr;

    void start() override;
    // Restarting the counter, as it starts: score 0 and its label "0". The
    // boxing controller restarts it for a new round.
    void Restart();

    // A hit in window p_judgementState (0 to 3): the combo grows first and
    // the points count with the grown combo.
    void IncreaseScore(int p_judgementState);
    int GetCurrentScore() const { return currentScore; }

    // The points of one hit with the combo already counting it.
    static int points(int increase, int bonus, int combo, float weight);
};
