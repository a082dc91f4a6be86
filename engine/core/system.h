#pragma once
// System: an engine module that takes part in the frame (input, physics,
// animation, audio, canvas, renderer). Systems run in the order they were
// added to the world; each hook has its place in the frame order.

#include <string>
#include <string_view>

namespace ws {

class World;
class GameObject;
class Component;

class System {
public:
    virtual ~System() = default;
    virtual std::string_view system_name() const = 0;

    // First in the frame: input events.
    virtual void frame_begin(World& world) {}
    // Each fixed step, after every component's fixed_update.
    virtual void fixed_step(World& world, float dt) {}
    // After update and the timed sequences, before late_update.
    virtual void after_update(World& world) {}
    // After late_update: drawing and the overlay pass.
    virtual void render(World& world) {}
    // Last in the frame, after destruction and a pending scene load.
    virtual void frame_end(World& world) {}
    // An object is about to be freed (its components already had on_destroy).
    virtual void on_object_destroyed(World& world, GameObject& object) {}
    // A single component is about to be freed (after its on_destroy).
    virtual void on_component_destroyed(World& world, Component& component) {}
    // A scene finished loading.
    virtual void on_scene_loaded(World& world, const std::string& scene_name) {}
};

} // namespace ws
