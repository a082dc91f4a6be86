#pragma once
// Button: a clickable control. Each click listener names its handler as
// "Class.Method", so the scene tree can show what a button is bound to.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace ws {

class Button : public Component {
public:
    struct Listener {
        std::string handler; // "Class.Method"
        std::function<void()> call;
    };

    std::string_view type_name() const override { return "Button"; }

    bool interactable = true;

    void add_listener(std::string handler, std::function<void()> call) {
        listeners_.push_back({std::move(handler), std::move(call)});
    }
    void remove_all_listeners() { listeners_.clear(); }
    const std::vector<Listener>& listeners() const { return listeners_; }

    // Runs every listener in order (the event system checks that the button
    // may be clicked before it calls this).
    void click() {
        const std::vector<Listener> copy = listeners_; // a handler may rebind
        for (const Listener& l : copy) {
            l.call();
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace ws
