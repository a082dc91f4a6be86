#pragma once
// Velto::Event: a multicast list of subscribers, as the gesture bridge's
// events are. Adding and removing swap in a new copy of the list by
// compare-and-swap of its reference, so they are safe from any thread and a
// raise in progress keeps calling the list it started with.
//
// A subscriber is identified by its target object together with its handler:
//
//   bridge.OnSnapEvent.add<&Watch_Controller::HandleOnSnapEvent>(this);
//   bridge.OnSnapEvent.remove<&Watch_Controller::HandleOnSnapEvent>(this);
//
// As with a delegate list, the same subscriber may be added twice (it is then
// called twice), and removing takes away its latest addition; removing one
// that is not in the list does nothing.

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Velto {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // `handler_key` names the handler: any address unique to it.
    void add(const void* target, const void* handler_key, Handler handler) {
        // Copied, not moved, into the list: a lost race runs the change again.
        const Subscriber added{target, handler_key, std::move(handler)};
        update([&](List& l) {
            l.push_back(added);
            return true;
        });
    }
    void remove(const void* target, const void* handler_key) {
        update([&](List& l) {
            for (auto it = l.rbegin(); it != l.rend(); ++it) {
                if (it->target == target && it->key == handler_key) {
                    l.erase(std::next(it).base());
                    return true;
                }
            }
            return false;
        });
    }

    template <auto Method, class C>
    void add(C* target) {
        add(target, key_of<Method>(), [target](Args... args) { (target->*Method)(args...); });
    }
    template <auto Method, class C>
    void remove(C* target) {
        remove(target, key_of<Method>());
    }

    bool empty() const { return list_.load()->empty(); }
    size_t size() const { return list_.load()->size(); }

    // Calls every subscriber of the list as it is now, in the order added.
    void raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_.load();
        for (const Subscriber& s : *snapshot) s.handler(args...);
    }

private:
    struct Subscriber {
        const void* target;
        const void* key;
        Handler handler;
    };
    using List = std::vector<Subscriber>;

    // One address per member function, for identity.
    template <auto Method>
    static const void* key_of() {
        static const char key = 0;
        return &key;
    }

    // Copies the list, changes the copy, and swaps it in unless another
    // thread got there first (then tries again on the newer list).
    template <class Change>
    void update(Change&& change) {
        std::shared_ptr<const List> seen = list_.load();
        while (true) {
            auto next = std::make_shared<List>(*seen);
            if (!change(*next)) return;
            std::shared_ptr<const List> proposed = std::move(next);
            if (list_.compare_exchange_weak(seen, proposed)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_;
};

} // namespace Velto
