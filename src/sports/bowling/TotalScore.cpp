#include "src/sports/bowling/TotalScore.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/PinSetterControl.h"

void TotalScore::update() {
    if (label) {
        if (ws::GameObject* camera = world().find("/VRcam/Main Camera")) {
            if (const auto* keeper = camera->get_component<BowlingPlayerControl>()) {
                label->text = std::to_string(keeper->totalScore);
            }
        }
    }
    if (HoleNum && bowFrameTemplates) {
        if (const auto* setter = bowFrameTemplates->get_component<PinSetterControl>()) {
            HoleNum->text = std::to_string(setter->bowlFrame);
        }
    }
}
