#pragma once
// Pieces of the 3D world that scene builders share: objects drawn as one of
// the engine's primitives, sized by their scale.

#include <string>

#include "engine/core/math.h"
#include "engine/physics/physic_material.h"
#include "engine/render/mesh_renderer.h"

namespace ws {
class GameObject;
class Transform;
class World;
} // namespace ws

namespace kit::build {

// An object at a local position and scale, drawn as `primitive` in `color`.
ws::GameObject& shape(ws::World& world, const std::string& name, ws::Primitive primitive, ws::Color color,
                      ws::Vector3 position, ws::Vector3 scale, ws::Transform* parent = nullptr);
inline ws::GameObject& shape(ws::World& world, const std::string& name, ws::Primitive primitive, ws::Color color,
                             ws::Vector3 position, ws::Vector3 scale, ws::Transform& parent) {
    return shape(world, name, primitive, color, position, scale, &parent);
}

// A trigger volume with a tag, sized in world metres (its object is not
// scaled), at a local position, turned `yaw` degrees about y.
ws::GameObject& zone(ws::World& world, const std::string& name, const std::string& tag, ws::Vector3 centre,
                     ws::Vector3 size, ws::Transform* parent = nullptr, float yaw = 0.0f);

// A solid box: drawn, and a static collider of its size with `surface`;
// tagged when `tag` is given.
ws::GameObject& solid(ws::World& world, const std::string& name, ws::Color color, ws::Vector3 centre, ws::Vector3 size,
                      const ws::PhysicMaterial& surface, const std::string& tag = "");

// A particle burst template: `count` sparks thrown at `speed`, pulled by
// `gravity`, fading from `from` to `to` over `lifetime`.
struct BurstLook {
    int count = 12;
    float speed = 2.0f;
    float gravity = 0.5f;
    ws::Color from = ws::Color::white();
    ws::Color to = ws::Color::clear();
    float lifetime = 0.4f;
    float size = 0.05f;
};
ws::GameObject& burst(ws::World& world, const std::string& name, const BurstLook& look);

} // namespace kit::build
