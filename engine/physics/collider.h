#pragma once
// Colliders: the shapes that give an object a physical presence. A collider
// without a Rigidbody on its object (or an ancestor) is static: it does not
// fall or get pushed, but the physics world follows it when a script moves
// it. A trigger collider lets others pass through and reports overlaps
// (on_trigger_enter / stay / exit) instead of contacts. Shapes grow with the
// object's lossy scale.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physic_material.h"

namespace ws {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule, Cylinder };

    ~Collider() override;

    virtual Kind kind() const = 0;

    bool is_trigger() const { return is_trigger_; }
    // May change at any time, also inside a trigger or contact event; the
    // change takes effect at the next physics step.
    void set_is_trigger(bool trigger);

    // Centre of the shape in the object's own axes (scaled with the object).
    Vector3 center() const { return center_; }
    void set_center(Vector3 center);

    const PhysicMaterial& material() const { return material_; }
    void set_material(const PhysicMaterial& material);

    // The rigid body this collider moves with: the nearest active Rigidbody
    // on this object or an ancestor; nullptr for a static collider.
    Rigidbody* attached_rigidbody() const;

    // The shape's centre in world space.
    Vector3 world_center() const;

    void on_enable() override;
    void on_disable() override;

protected:
    // The shape changed: the physics world rebuilds it before its next step.
    void shape_changed();

private:
    friend class PhysicsWorld;
    friend struct PhysicsAccess;

    PhysicsWorld* physics_ = nullptr; // set while registered
    ColliderRecord* record_ = nullptr;
    Vector3 center_;
    PhysicMaterial material_;
    bool is_trigger_ = false;
};

class BoxCollider : public Collider {
public:
    std::string_view type_name() const override { return "BoxCollider"; }
    Kind kind() const override { return Kind::Box; }

    // Full edge lengths in the object's own axes.
    Vector3 size() const { return size_; }
    void set_size(Vector3 size);

private:
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    std::string_view type_name() const override { return "SphereCollider"; }
    Kind kind() const override { return Kind::Sphere; }

    float radius() const { return radius_; }
    void set_radius(float radius);

private:
    float radius_ = 0.5f;
};

// A shape round about one of its own axes, with a radius and a height along
// that axis: the base of the capsule and the cylinder.
class AxialCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void set_radius(float radius);
    // Total height, end to end, along the direction axis.
    float height() const { return height_; }
    void set_height(float height);
    Axis direction() const { return direction_; }
    void set_direction(Axis axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

// A capsule: a cylinder with round caps; the height runs cap to cap and is
// never less than twice the radius.
class CapsuleCollider : public AxialCollider {
public:
    std::string_view type_name() const override { return "CapsuleCollider"; }
    Kind kind() const override { return Kind::Capsule; }
};

// A cylinder: flat ends, so it stands on them (a bowling pin's body rests
// where a capsule would roll over).
class CylinderCollider : public AxialCollider {
public:
    std::string_view type_name() const override { return "CylinderCollider"; }
    Kind kind() const override { return Kind::Cylinder; }
};

} // namespace ws
