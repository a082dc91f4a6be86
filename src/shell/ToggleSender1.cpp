/*
 * Runs the fade one frame behind the toggle: update moves Transparence by the FadeIn stored last
 * time, then records the new state.
 */
#include "src/shell/ToggleSender1.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

void ToggleSender1::start() {
    CG = Button ? Button->get_component<ws::CanvasGroup>() : nullptr;
    Transparence = 0.0f;
    FadeIn = false;
    if (auto* toggle = game_object().get_component<ws::Toggle>()) toggle->set_is_on(false);
}

void ToggleSender1::update() {
    // Clamping before the step keeps any overshoot to one Step: with 0.1, fading out from 1.1
    // gives 0.9.
    Transparence = std::clamp(Transparence, 0.0f, 1.0f) + (FadeIn ? Step : -Step);
    if (CG) CG->alpha = Transparence;
    const ws::Toggle* toggle = game_object().get_component<ws::Toggle>();
    const bool on = toggle && toggle->is_on();
    if (ToggleText) ToggleText->text = on ? ToggleOn : ToggleOff;
    FadeIn = on;
}
