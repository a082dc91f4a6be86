#include "src/kit/Menu.h"
#include "src/kit/TimeScale.h"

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
    if (!_animator) return;
    const bool changed = _animator->get_bool("IsOpen") != open;
    _animator->set_bool("IsOpen", open);
    if (changed) TimeScale::apply_in(world()); // a panel that covers play pauses it at once
}

void Menu::start() {
    fetch();
    // A panel the scene opens at its start keeps its place.
    asked_open_ = _animator && _animator->get_bool("IsOpen");
    // A stretched panel fills its parent exactly, wherever the scene left
    // it; a panel of a fixed size (a call-out card) keeps its size.
    auto* rect = game_object().get_component<ws::RectTransform>();
    if (rect && rect->anchor_min() != rect->anchor_max()) {
        rect->set_offset_min({0, 0});
        rect->set_offset_max({0, 0});
    }
}

bool Menu::covered_by_open_panel() const {
    const ws::Transform* parent = transform().parent();
    if (!parent) return false;
    const size_t from = static_cast<size_t>(transform().sibling_index()) + 1;
    for (size_t i = from; i < parent->child_count(); ++i) {
        const ws::GameObject& other = parent->child(i)->game_object();
        const Menu* panel = other.active_self() ? other.get_component<Menu>() : nullptr;
        const ws::Animator* a = panel ? panel->_animator : nullptr;
        if (a && a->get_bool("IsOpen") && a->current_state_is("Open") && !a->is_in_transition()) return true;
    }
    return false;
}

void Menu::late_update() {
    // A panel opened later is drawn above the panels already open before it
    // and takes the pointer from them (the quit confirmation over an end
    // card): opening brings it to the front of its parent when a panel
    // drawn above it rests open. Panels opened together by one action keep
    // the order the scene gave them.
    const bool asked = _animator && _animator->get_bool("IsOpen");
    if (asked && !asked_open_ && covered_by_open_panel()) transform().set_as_last_sibling();
    asked_open_ = asked;
    if (!_canvasGroup) return;
    // After the animators have moved this frame, so the pointer of the next
    // frame sees where the panel is. A transition away from "Open" still
    // reports "Open" as the current state; a closing panel takes no input
    // either.
    const bool open = _animator && _animator->current_state_is("Open") && !_animator->is_in_transition();
    _canvasGroup->interactable = open;
    _canvasGroup->blocks_raycasts = open;
}
