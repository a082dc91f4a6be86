/*
 * Derives a control's state and colour from pointer events, its own switches and the canvas
 * groups. The handlers only record hovering and pressing; state and tint work out the rest on each
 * call, so a group change shows without an event.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace ws {

bool Selectable::is_interactable() const {
    return interactable && is_active_and_enabled() && group_state(game_object()).interactable;
}

Selectable::State Selectable::state() const {
    // The order is the priority: disabled hides a press, and a press hides hovering.
    if (!is_interactable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovering_ > 0) return State::Highlighted;
    return State::Normal;
}

Color Selectable::tint() const {
    Color c = colors.normal;
    switch (state()) {
    case State::Normal: c = colors.normal; break;
    case State::Highlighted: c = colors.highlighted; break;
    case State::Pressed: c = colors.pressed; break;
    case State::Disabled: c = colors.disabled; break;
    }
    const float m = colors.color_multiplier;
    // Alpha is multiplied too: a disabled alpha of 0.5 with a multiplier of 2 becomes opaque.
    return {mathf::clamp01(c.r * m), mathf::clamp01(c.g * m), mathf::clamp01(c.b * m), mathf::clamp01(c.a * m)};
}

Graphic* Selectable::graphic() const {
    return target_graphic ? target_graphic : game_object().get_component<Graphic>();
}

void Selectable::on_pointer_enter(const PointerEvent&) { ++hovering_; }
// Stops at zero, because an exit may follow the reset in on_disable; a count of -1 would swallow
// the next enter.
void Selectable::on_pointer_exit(const PointerEvent&) { hovering_ = hovering_ > 0 ? hovering_ - 1 : 0; }
void Selectable::on_pointer_down(const PointerEvent&) { pressed_ = is_interactable(); }
void Selectable::on_pointer_up(const PointerEvent&) { pressed_ = false; }

void Selectable::on_disable() {
    hovering_ = 0;
    pressed_ = false;
}

} // namespace ws
