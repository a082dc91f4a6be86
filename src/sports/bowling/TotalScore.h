#pragma once
// TotalScore: the running total of the score keeper and the current frame
// of the pin setter, refreshed when they change.

#include "engine/core/behaviour.h"
#include "src/sports/bowling/BowlingScene.h"

namespace ws {
class Text;
}

class TotalScore : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TotalScore"; }

    scenes::BowlingScene::Refs Scene;          // the score keeper, from the builder
    ws::Text* label = nullptr;                 // the keeper's totalScore
    ws::Text* HoleNum = nullptr;               // the pin setter's bowlFrame
    ws::GameObject* bowFrameTemplates = nullptr; // the object carrying the pin setter

    void update() override;

private:
    // What the labels show, so a steady frame formats nothing.
    int shownScore_ = -1;
    int shownFrame_ = -1;
};
