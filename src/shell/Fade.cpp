/*
 * Moves an alpha value back and forth between its bounds, taking about 100 frames each way at the
 * default Step.
 */
#include "src/shell/Fade.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

void Fade::start() {
    Transparence = 0.0f;
    FadeIn = true;
}

void Fade::update() {
    Transparence += FadeIn ? Step : -Step;
    // Clamping where the direction flips keeps an overshoot out of the alpha.
    if (Transparence >= 1.0f) {
        Transparence = 1.0f;
        FadeIn = false;
    } else if (Transparence <= 0.0f) {
        Transparence = 0.0f;
        FadeIn = true;
    }
    if (auto* group = game_object().get_component<ws::CanvasGroup>()) group->alpha = Transparence;
}
