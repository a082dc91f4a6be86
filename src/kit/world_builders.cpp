/*
 * Builds ready-made scene objects, each created in the given world and handed back by reference so
 * the caller can adjust it further. Solid boxes are drawn shapes with a collider added, while
 * zones get a collider and no renderer, so they stay invisible.
 */
#include "src/kit/world_builders.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_burst.h"

namespace kit::build {

ws::GameObject& shape(ws::World& world, const std::string& name, ws::Primitive primitive, ws::Color color,
                      ws::Vector3 position, ws::Vector3 scale, ws::Transform* parent) {
    ws::GameObject& o = world.create_object(name, parent);
    o.transform().set_local_position(position);
    o.transform().set_local_scale(scale);
    o.add_component<ws::MeshRenderer>(primitive, color);
    return o;
}

ws::GameObject& zone(ws::World& world, const std::string& name, const std::string& tag, ws::Vector3 centre,
                     ws::Vector3 size, ws::Transform* parent, float yaw) {
    ws::GameObject& o = world.create_object(name, parent);
    o.set_tag(tag);
    o.transform().set_local_position(centre);
    // The size is measured before the turn: {4, 2, 1} at yaw 90 spans 1 along x and 4 along z.
    if (yaw != 0.0f) o.transform().set_euler_angles({0.0f, yaw, 0.0f});
    auto& box = o.add_component<ws::BoxCollider>();
    box.set_size(size);
    box.set_is_trigger(true);
    return o;
}

ws::GameObject& solid(ws::World& world, const std::string& name, ws::Color color, ws::Vector3 centre, ws::Vector3 size,
                      const ws::PhysicMaterial& surface, const std::string& tag) {
    ws::GameObject& o = shape(world, name, ws::Primitive::Box, color, centre, size);
    if (!tag.empty()) o.set_tag(tag);
    // Unlike in zone, no size is set here: the collider relies on the scale that shape took from
    // `size`, so rescaling the object later affects collision too.
    o.add_component<ws::BoxCollider>().set_material(surface);
    return o;
}

ws::GameObject& burst(ws::World& world, const std::string& name, const BurstLook& look) {
    // Made without a parent or position, so placing it is up to the caller.
    ws::GameObject& o = world.create_object(name);
    auto& b = o.add_component<ws::ParticleBurst>();
    b.count = look.count;
    b.speed = look.speed;
    b.gravity = look.gravity;
    b.start_color = look.from;
    b.end_color = look.to;
    b.lifetime = look.lifetime;
    b.size = look.size;
    return o;
}

} // namespace kit::build
