#pragma once
// UiEvent: the listeners of a control. Each names its handler as
// "Class.Method", so the scene tree can show what a control is bound to.

#include <functional>
#include <string>
#include <vector>

namespace ws {

template <class... Args>
class UiEvent {
public:
    struct Listener {
        std::string handler; // "Class.Method"
        std::function<void(Args...)> call;
    };

    void add_listener(std::string handler, std::function<void(Args...)> call) {
        listeners_.push_back({std::move(handler), std::move(call)});
    }
    void remove_all_listeners() { listeners_.clear(); }
    const std::vector<Listener>& listeners() const { return listeners_; }

    void invoke(Args... args) const {
        const std::vector<Listener> copy = listeners_; // a handler may rebind
        for (const Listener& l : copy) {
            if (l.call) l.call(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace ws
