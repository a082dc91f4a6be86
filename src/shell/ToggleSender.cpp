/*
 * Rewrites the label from the toggle's state every frame, so other text written there does not
 * last.
 */
#include "src/shell/ToggleSender.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

void ToggleSender::update() {
    const ws::Toggle* toggle = game_object().get_component<ws::Toggle>();
    if (!toggle || !ToggleText) return;
    ToggleText->text = toggle->is_on() ? ToggleOn : ToggleOff;
}
