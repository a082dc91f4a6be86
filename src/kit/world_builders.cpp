#include "src/kit/world_builders.h"

#include "engine/core/world.h"

namespace kit::build {

ws::GameObject& shape(ws::World& world, const std::string& name, ws::Primitive primitive, ws::Color color,
                      ws::Vector3 position, ws::Vector3 scale, ws::Transform* parent) {
    ws::GameObject& o = world.create_object(name, parent);
    o.transform().set_local_position(position);
    o.transform().set_local_scale(scale);
    o.add_component<ws::MeshRenderer>(primitive, color);
    return o;
}

} // namespace kit::build
