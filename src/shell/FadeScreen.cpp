/*
 * Moves the alpha one Step per frame towards the end FadeIn selects, then holds it there.
 */
#include "src/shell/FadeScreen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

void FadeScreen::update() {
    // Clamped before the step, so Transparence itself can end one Step out of range.
    Transparence = std::clamp(Transparence, 0.0f, 1.0f) + (FadeIn ? Step : -Step);
    if (auto* group = game_object().get_component<ws::CanvasGroup>()) group->alpha = std::clamp(Transparence, 0.0f, 1.0f);
}
