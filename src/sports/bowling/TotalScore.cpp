/*
 * Compares the keeper's total and the setter's frame with the last values written, and rewrites a
 * label when they differ.
 */
#include "src/sports/bowling/TotalScore.h"

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/PinSetterControl.h"

void TotalScore::update() {
    if (label && Scene.keeper && Scene.keeper->totalScore != shownScore_) {
        // Starts at -1, so a total of 0 is written too.
        shownScore_ = Scene.keeper->totalScore;
        label->text = std::to_string(shownScore_);
    }
    if (HoleNum && bowFrameTemplates) {
        if (const auto* setter = bowFrameTemplates->get_component<PinSetterControl>();
            setter && setter->shown_frame() != shownFrame_) {
            shownFrame_ = setter->shown_frame();
            HoleNum->text = std::to_string(shownFrame_);
        }
    }
}
