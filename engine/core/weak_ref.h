#pragma once
// WeakRef: a reference to an object or component that reads as null once
// its object is destroyed (from the moment destroy() is called), instead of
// dangling. Use it for anything that may be destroyed while you hold it.

#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace ws {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }
    WeakRef& operator=(T* target) {
        reset(target);
        return *this;
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            world_ = nullptr;
            id_ = 0;
            return;
        }
        GameObject& o = object_of(*target);
        world_ = &o.world();
        id_ = o.id();
    }

    T* get() const {
        if (!ptr_) return nullptr;
        GameObject* o = world_->find_by_id(id_);
        if (!o || o->is_destroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    static GameObject& object_of(T& t) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return t.game_object();
        } else {
            return t;
        }
    }

    T* ptr_ = nullptr;
    World* world_ = nullptr;
    uint64_t id_ = 0;
};

} // namespace ws
