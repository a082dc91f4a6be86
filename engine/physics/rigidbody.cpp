/*
 * Buffers what scripts ask of a body until the physics world takes it up. Setters store clamped
 * values and raise flags, while forces and torques pile up in two `Accumulated` sums.
 * `PhysicsWorld`, a friend of the class, shares these private fields with them. Registration
 * follows enabling and disabling, and `physics_` tells whether there is a world to leave.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace ws {

namespace {
// Floor for `set_mass`, so a body's mass stays above zero: `set_mass(0)` stores 0.0001.
constexpr float kMinimumMass = 1e-4f;
}

bool Rigidbody::Accumulated::any() const {
    return force != Vector3::zero() || acceleration != Vector3::zero() || impulse != Vector3::zero() ||
           velocity_change != Vector3::zero();
}

// Covers a body destroyed while still registered, so the physics world is not left with a dangling
// reference.
Rigidbody::~Rigidbody() {
    if (physics_) {
        physics_->unregister_body(*this);
    }
}

void Rigidbody::on_enable() {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
        physics->register_body(*this);
    }
}

void Rigidbody::on_disable() {
    if (physics_) {
        physics_->unregister_body(*this);
    }
}

// Shared tail of the property setters. The wake request goes along so that a sleeping body also
// feels the change, such as gravity being switched on.
void Rigidbody::touch_settings() {
    settings_dirty_ = true;
    wake_request_ = true;
}

void Rigidbody::set_mass(float mass) {
    mass_ = std::max(kMinimumMass, mass);
    touch_settings();
}

void Rigidbody::set_drag(float drag) {
    drag_ = std::max(0.0f, drag);
    touch_settings();
}

void Rigidbody::set_angular_drag(float drag) {
    angular_drag_ = std::max(0.0f, drag);
    touch_settings();
}

void Rigidbody::set_use_gravity(bool use) {
    use_gravity_ = use;
    touch_settings();
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    is_kinematic_ = kinematic;
    touch_settings();
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    touch_settings();
}

void Rigidbody::set_max_angular_velocity(float limit) {
    max_angular_velocity_ = std::max(0.0f, limit);
    touch_settings();
}

// The flag marks the value as written by a script, as `velocity_` also holds step results.
void Rigidbody::set_velocity(Vector3 v) {
    velocity_ = v;
    velocity_written_ = true;
    wake_request_ = true;
}

void Rigidbody::set_angular_velocity(Vector3 w) {
    angular_velocity_ = w;
    angular_velocity_written_ = true;
    wake_request_ = true;
}

// Keeps one sum per mode, because the modes differ in duration and in whether mass counts. Two
// Force calls of 10 along x leave `force.x` at 20.
void Rigidbody::accumulate(Accumulated& into, Vector3 v, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: into.force += v; break;
    case ForceMode::Acceleration: into.acceleration += v; break;
    case ForceMode::Impulse: into.impulse += v; break;
    case ForceMode::VelocityChange: into.velocity_change += v; break;
    }
}

void Rigidbody::add_force(Vector3 force, ForceMode mode) {
    accumulate(linear_, force, mode);
    wake_request_ = true;
}

// Turns the vector from the object's axes to world axes now, so later rotation before the step
// does not redirect it.
void Rigidbody::add_relative_force(Vector3 force, ForceMode mode) {
    add_force(transform().rotation() * force, mode);
}

void Rigidbody::add_torque(Vector3 torque, ForceMode mode) {
    accumulate(angular_, torque, mode);
    wake_request_ = true;
}

void Rigidbody::add_relative_torque(Vector3 torque, ForceMode mode) {
    add_torque(transform().rotation() * torque, mode);
}

void Rigidbody::move_position(Vector3 position) {
    if (!is_kinematic_) {
        transform().set_position(position);
        return;
    }
    // Just the target is kept, so a second call before it is used replaces the first.
    target_position_ = position;
    has_target_position_ = true;
}

void Rigidbody::move_rotation(Quaternion rotation) {
    if (!is_kinematic_) {
        transform().set_rotation(rotation);
        return;
    }
    target_rotation_ = rotation.normalized();
    has_target_rotation_ = true;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

// `wake_up` and `sleep` each cancel the other's request, so the later of the two calls stands.
void Rigidbody::wake_up() {
    wake_request_ = true;
    sleep_request_ = false;
}

void Rigidbody::sleep() {
    sleep_request_ = true;
    wake_request_ = false;
}

} // namespace ws
