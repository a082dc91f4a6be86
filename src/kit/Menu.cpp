#include "src/kit/Menu.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void Menu::awake() { register_method("Go", [this] { Go(); }); }

void Menu::fetch() {
    if (!_animator) _animator = game_object().get_component<ws::Animator>();
    if (!_canvasGroup) _canvasGroup = game_object().get_component<ws::CanvasGroup>();
}

bool Menu::IsOpen() const {
    const ws::Animator* a = _animator ? _animator : game_object().get_component<ws::Animator>();
    return a && a->get_bool("IsOpen");
}

void Menu::SetIsOpen(bool open) {
    // A switcher may open the panel before its own start has run.
    fetch();
    if (_animator) _animator->set_bool("IsOpen", open);
}

void Menu::start() {
    fetch();
    // A stretched panel fills its parent exactly, wherever the scene left
    // it; a panel of a fixed size (a call-out card) keeps its size.
    auto* rect = game_object().get_component<ws::RectTransform>();
    if (rect && rect->anchor_min() != rect->anchor_max()) {
        rect->set_offset_min({0, 0});
        rect->set_offset_max({0, 0});
    }
}

void Menu::late_update() {
    if (!_canvasGroup) return;
    // After the animators have moved this frame, so the pointer of the next
    // frame sees where the panel is. A transition away from "Open" still
    // reports "Open" as the current state; a closing panel takes no input
    // either.
    const bool open = _animator && _animator->current_state_is("Open") && !_animator->is_in_transition();
    _canvasGroup->interactable = open;
    _canvasGroup->blocks_raycasts = open;
}
