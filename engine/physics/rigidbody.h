#pragma once
// Rigidbody: puts an object under the physics world's control. Its colliders
// (on the object and on children without a body of their own) make up its
// shape. A dynamic body falls and is pushed; a kinematic body is moved only
// by script (move_position / move_rotation or its transform) and pushes
// dynamic bodies without being pushed back.
//
// Values written here take effect at the next physics step; velocity reads
// give the last step's result or the value last written.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

class PhysicsWorld;
struct BodyRecord;

enum class ForceMode {
    Force,          // newtons, over the next step
    Acceleration,   // m/s^2, over the next step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // m/s, at once, whatever the mass
};

// Axis locks in world axes; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool has_constraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    std::string_view type_name() const override { return "Rigidbody"; }

    float mass() const { return mass_; }
    // Kilograms; values at or below zero are raised to a small positive mass.
    void set_mass(float mass);
    // Linear damping per second: each step velocity is divided by
    // (1 + step * drag).
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use);
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints constraints);
    // Angular speed cap in rad/s (the phone engine's default is 7).
    float max_angular_velocity() const { return max_angular_velocity_; }
    void set_max_angular_velocity(float limit);

    Vector3 velocity() const { return velocity_; }
    void set_velocity(Vector3 v);
    // Radians per second, world axes.
    Vector3 angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(Vector3 w);

    // World-axis force and torque; relative ones are in the object's own axes.
    void add_force(Vector3 force, ForceMode mode = ForceMode::Force);
    void add_relative_force(Vector3 force, ForceMode mode = ForceMode::Force);
    void add_torque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void add_relative_torque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Kinematic bodies: move to this pose during the next step, pushing what
    // is in the way. On a dynamic body these place it at once.
    void move_position(Vector3 position);
    void move_rotation(Quaternion rotation);

    Vector3 position() const;
    Quaternion rotation() const;

    // A body at rest for a while sleeps: it costs nothing until touched,
    // given a velocity or a force, or woken.
    bool is_sleeping() const { return sleeping_; }
    void wake_up();
    void sleep();

    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;

    struct Accumulated {
        Vector3 force, acceleration, impulse, velocity_change;
        bool any() const;
    };
    void touch_settings();
    static void accumulate(Accumulated& into, Vector3 v, ForceMode mode);

    PhysicsWorld* physics_ = nullptr; // set while registered
    BodyRecord* record_ = nullptr;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    float max_angular_velocity_ = 7.0f;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    Vector3 velocity_;
    Vector3 angular_velocity_;
    bool velocity_written_ = false;
    bool angular_velocity_written_ = false;
    Accumulated linear_;
    Accumulated angular_;

    bool has_target_position_ = false;
    bool has_target_rotation_ = false;
    Vector3 target_position_;
    Quaternion target_rotation_;

    bool sleeping_ = false;
    bool wake_request_ = false;
    bool sleep_request_ = false;
    bool settings_dirty_ = true;
};

} // namespace ws
