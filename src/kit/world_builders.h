#pragma once
// Pieces of the 3D world that scene builders share: objects drawn as one of
// the engine's primitives, sized by their scale.

#include <string>

#include "engine/core/math.h"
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

} // namespace kit::build
