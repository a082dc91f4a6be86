#pragma once
// Baseball_Score: the score card on "/Canvas/Panel_Card": home runs, plain
// hits, misses, fouls, the total score at the last level rule and the level;
// " Next " in place of the level once the stages are done. When every ball
// of the stage was a plain hit it holds the ball's Ready.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}
class BaseBall_Controller;
class BaseBall_Ball;
class Load_Text;

class Baseball_Score : public ws::Behaviour {
public:
    static constexpr const char* kLevelText = "level";
    static constexpr const char* kDoneText = " Next ";

    std::string_view type_name() const override { return "Baseball_Score"; }

    BaseBall_Controller* BC = nullptr; // by the name "Manager"
    BaseBall_Ball* BB = nullptr;       // from BBO
    Load_Text* LT = nullptr;           // of "/Canvas/Panel_Next"; not used further
    ws::GameObject* BBO = nullptr;     // scene
    ws::Text* HomeNum = nullptr;
    ws::Text* HitNum = nullptr;
    ws::Text* MissNum = nullptr;
    ws::Text* FaulNum = nullptr;
    ws::Text* TotalScoreNum = nullptr;
    ws::Text* levelNum = nullptr;
    ws::Text* levelText = nullptr;
    int Count = 0, Miss = 0, HomeRun = 0, Faul = 0, TotalScore = 0, level = 0; // never read

    void start() override;
    void update() override;

private:
    // What the labels show, so they are rewritten only on a change.
    int shownHome_ = -1, shownHit_ = -1, shownMiss_ = -1, shownFaul_ = -1, shownLevel_ = -1;
    float shownTotal_ = -1.0f;
    bool shownDone_ = false;
};
