#include "src/sports/bowling/TotalScore.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/PinSetterControl.h"

void TotalScore::update() {
    if (label && Scene.keeper) {
        label->text = std::to_string(Scene.keeper->totalScore);
    }
    if (HoleNum && bowFrameTemplates) {
        if (const auto* setter = bowFrameTemplates->get_component<PinSetterControl>()) {
            HoleNum->text = std::to_string(setter->bowlFrame);
        }
    }
}
