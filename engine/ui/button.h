#pragma once
// Button: a clickable control. Each click listener names its handler as
// "Class.Method", so the scene tree can show what a button is bound to.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace ws {

class Button : public Selectable, public PointerClickHandler {
public:
    using Listener = UiEvent<>::Listener;

    std::string_view type_name() const override { return "Button"; }

    void add_listener(std::string handler, std::function<void()> call) {
        on_click_.add_listener(std::move(handler), std::move(call));
    }
    void remove_all_listeners() { on_click_.remove_all_listeners(); }
    const std::vector<Listener>& listeners() const { return on_click_.listeners(); }

    // Runs every listener in order, whatever the state (on_pointer_click
    // checks that the button may be clicked).
    void click() { on_click_.invoke(); }

    void on_pointer_click(const PointerEvent&) override {
        if (is_interactable()) click();
    }

private:
    UiEvent<> on_click_;
};

} // namespace ws
