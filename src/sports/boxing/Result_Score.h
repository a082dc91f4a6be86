#pragma once
// Result_Score: the end-of-round panel: the five verdict counts, the score,
// the longest combo and the coins the score is worth (shown only; nothing
// keeps them).

#include <array>

#include "engine/core/behaviour.h"

namespace ws {
class GameObject;
class Text;
} // namespace ws
class ComboManager;
class ScoreManager;
class TimingManager;

class Result_Score : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Result_Score"; }

    static constexpr int kScorePerCoin = 50;

    ws::GameObject* goUl = nullptr;           // scene: the panel's content
    std::array<ws::Text*, 5> txtCount{};      // scene: by verdict index
    ws::Text* txtCoin = nullptr;              // scene
    ws::Text* txtScore = nullptr;             // scene
    ws::Text* txtMaxCombo = nullptr;          // scene
    ScoreManager* theScore = nullptr;
    ComboManager* theCombo = nullptr;
    TimingManager* theTiming = nullptr;

    void start() override;
    void ShowResult();

    static int coins(int score) { return score / kScorePerCoin; }
};
