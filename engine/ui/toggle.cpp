/*
 * Keeps toggles, their check marks and their groups in step. Each change of state goes through
 * set, which updates the mark, lets the group turn the others off, then calls the listeners.
 * Toggle and group point at each other, so whichever is destroyed first unlinks itself.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace ws {

void ToggleGroup::register_toggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::unregister_toggle(Toggle* t) { std::erase(toggles_, t); }

void ToggleGroup::notify_on(Toggle* on) {
    // Walks a copy, since a listener called by set_is_on may change the group's members.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t != on && t->is_on()) t->set_is_on(false);
    }
}

void ToggleGroup::on_destroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

bool ToggleGroup::any_on() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->is_on(); });
}

void Toggle::set_group(ToggleGroup* g) {
    if (group_) group_->unregister_toggle(this);
    group_ = g;
    if (group_) {
        group_->register_toggle(this);
        if (is_on_) group_->notify_on(this);
    }
}

void Toggle::set(bool on, bool notify) {
    if (on == is_on_) return;
    is_on_ = on;
    show_check();
    // The others' listeners hear of it before this toggle's own, and even when notify is false.
    if (on && group_) group_->notify_on(this);
    if (notify) on_value_changed_.invoke(on);
}

void Toggle::show_check() {
    if (check_graphic) check_graphic->set_enabled(is_on_);
}

void Toggle::on_pointer_click(const PointerEvent&) {
    if (!is_interactable()) return;
    if (is_on_ && group_ && !group_->allow_switch_off) return; // the last one on stays on
    set_is_on(!is_on_);
}

} // namespace ws
