#pragma once
// Component: a piece of behaviour or data attached to a GameObject. The
// world calls its hooks; a component overrides those it needs.

#include <cstdint>
#include <string_view>

#include "engine/core/type_cast.h"

namespace ws {

class GameObject;
class Transform;
class World;
class Collider;
class Collider2D;
struct Collision;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The class name as scene data and the scene tree show it.
    virtual std::string_view type_name() const = 0;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // The component is enabled and its object active in the hierarchy.
    bool is_active_and_enabled() const;
    bool started() const { return started_; }

    // This component as a T (its own class or a base of it), or nullptr.
    // Answers from the class's cast table, so it costs no dynamic_cast on
    // the frame's paths.
    template <class T>
    T* as() {
        if (!cast_table_) return dynamic_cast<T*>(this);
        return cast_table_->cast<T>(this);
    }
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    // Hooks, called by the world in the documented frame order.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void fixed_update() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_gui() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Collider& other) {}
    virtual void on_trigger_stay(Collider& other) {}
    virtual void on_trigger_exit(Collider& other) {}
    virtual void on_collision_enter(const Collision& collision) {}
    virtual void on_trigger_enter_2d(Collider2D& other) {}
    virtual void on_trigger_stay_2d(Collider2D& other) {}
    virtual void on_trigger_exit_2d(Collider2D& other) {}
    virtual void on_application_pause(bool paused) {}
    virtual void on_application_quit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    CastTable* cast_table_ = nullptr; // of the concrete class, set on attach
    uint64_t sequence_number_ = 0; // creation order
    int execution_order_ = 0;
    bool is_behaviour_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false; // on_enable ran and on_disable has not since
    bool destroyed_ = false;
};

} // namespace ws
