/*
 * Copies the shared final score into its label, if one is set.
 */
#include "src/sports/bowling/FinallScore.h"

#include "engine/ui/text.h"
#include "src/sports/bowling/PinSetterControl.h"

void FinallScore::update() {
    if (label) {
        label->text = std::to_string(PinSetterControl::FinalScore);
    }
}
