#pragma once
// Toggle: an on/off control. A click flips it; listeners hear every change.
// In a ToggleGroup turning one on turns the others off, and the last one on
// stays on unless the group allows none.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ws {

class Toggle;

class ToggleGroup : public Component {
public:
    std::string_view type_name() const override { return "ToggleGroup"; }

    bool allow_switch_off = false;

    void register_toggle(Toggle* t);
    void unregister_toggle(Toggle* t);
    // The toggle turned on: the others go off.
    void notify_on(Toggle* t);
    bool any_on() const;
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void on_destroy() override;

private:
    std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public PointerClickHandler {
public:
    std::string_view type_name() const override { return "Toggle"; }

    // The check mark: enabled while on.
    Graphic* check_graphic = nullptr;

    bool is_on() const { return is_on_; }
    void set_is_on(bool on) { set(on, true); }
    void set_is_on_without_notify(bool on) { set(on, false); }

    ToggleGroup* group() const { return group_; }
    void set_group(ToggleGroup* g);

    UiEvent<bool>& on_value_changed() { return on_value_changed_; }
    const UiEvent<bool>& on_value_changed() const { return on_value_changed_; }

    void on_pointer_click(const PointerEvent&) override;
    void awake() override { show_check(); }
    void on_destroy() override { set_group(nullptr); }

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void show_check();

    bool is_on_ = false;
    ToggleGroup* group_ = nullptr;
    UiEvent<bool> on_value_changed_;
};

} // namespace ws
