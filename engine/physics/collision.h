#pragma once
// Collision: what a component learns when its object's solid collider starts
// touching another solid collider (on_collision_enter). Everything is seen
// from the receiving side: `collider` is the other one.

#include "engine/core/math.h"

namespace ws {

class Collider;
class Rigidbody;
class GameObject;

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's rigid body, if any
    // A point where the two touch, in world space.
    Vector3 point;
    // Unit normal at that point, pointing from the other collider towards
    // this one (a ball landing on a floor sees (0, 1, 0)).
    Vector3 normal;
    // Velocity of the other side minus this side at the contact point,
    // measured before the step in which they met.
    Vector3 relative_velocity;

    GameObject& game_object() const;
};

} // namespace ws
