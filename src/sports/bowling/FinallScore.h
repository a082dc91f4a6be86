#pragma once
// FinallScore: the final score of the last finished game, refreshed every
// frame from PinSetterControl::FinalScore.

#include "engine/core/behaviour.h"

namespace ws {
class Text;
}

class FinallScore : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "FinallScore"; }

    ws::Text* label = nullptr;

    void update() override;
};
