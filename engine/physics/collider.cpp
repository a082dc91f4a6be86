/*
 * Holds the settings of collision shapes and tells the physics world when they change. Enabling a
 * collider registers it, and disabling or destroying it unregisters it. Setters store their value
 * first and then call shape_changed, which does nothing while the collider is unregistered.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ws {

GameObject& Collision::game_object() const { return collider->game_object(); }

Collider::~Collider() {
    // Freed without on_disable (the world is going away): forget it quietly.
    if (physics_) {
        physics_->unregister_collider(*this);
    }
}

// In a world without physics the collider stays unregistered, and later calls only store values.
void Collider::on_enable() {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
        physics->register_collider(*this);
    }
}

void Collider::on_disable() {
    if (physics_) {
        physics_->unregister_collider(*this);
    }
}

void Collider::shape_changed() {
    if (physics_) {
        physics_->collider_changed(*this);
    }
}

void Collider::set_is_trigger(bool trigger) {
    // Setting the same value again does not trigger a rebuild.
    if (trigger == is_trigger_) {
        return;
    }
    is_trigger_ = trigger;
    shape_changed();
}

void Collider::set_center(Vector3 center) {
    center_ = center;
    shape_changed();
}

void Collider::set_material(const PhysicMaterial& material) {
    material_ = material;
    shape_changed();
}

// Climbs from this object to the root. An inactive body does not end the search; the next ancestor
// is tried.
Rigidbody* Collider::attached_rigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* found = nullptr;
        t->game_object().for_each_component<Rigidbody>([&found](Rigidbody& body) {
            // The visit cannot stop early, so the check on found keeps the first match.
            if (!found && body.is_active_and_enabled()) found = &body;
        });
        if (found) {
            return found;
        }
    }
    return nullptr;
}

Vector3 Collider::world_center() const { return transform().transform_point(center_); }

void BoxCollider::set_size(Vector3 size) {
    // Negative edges become 0: (-1, 2, 3) is stored as (0, 2, 3).
    size_ = Vector3::max(Vector3::zero(), size);
    shape_changed();
}

void SphereCollider::set_radius(float radius) {
    radius_ = std::max(0.0f, radius);
    shape_changed();
}

void AxialCollider::set_radius(float radius) {
    radius_ = std::max(0.0f, radius);
    shape_changed();
}

void AxialCollider::set_height(float height) {
    // Not compared with the radius, so the two can be set in either order.
    height_ = std::max(0.0f, height);
    shape_changed();
}

void AxialCollider::set_direction(Axis axis) {
    direction_ = axis;
    shape_changed();
}

} // namespace ws
