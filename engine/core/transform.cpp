/*
 * Stores only values relative to the parent and works out world values by walking up the parent
 * chain on each call. World setters convert into the parent's space before storing, and setters
 * count each change through touch(). Hierarchy edits keep parent_ and the parent's children_ in
 * step, so a transform appears once in its parent's list.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"

namespace ws {

Vector3 Transform::position() const {
    if (!parent_) {
        return local_position_;
    }
    return parent_->transform_point(local_position_);
}

void Transform::set_position(Vector3 p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(Quaternion q) {
    // rotation() is parent * local, so the local part is the parent's inverse times q.
    local_rotation_ = parent_ ? (Quaternion::inverse(parent_->rotation()) * q).normalized() : q.normalized();
    touch();
}

void Transform::set_position_and_rotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
}

// Multiplies per axis and ignores rotation, so under a turned, unevenly scaled parent the result
// is only an approximation.
Vector3 Transform::lossy_scale() const {
    return parent_ ? Vector3::scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

void Transform::translate(Vector3 delta, Space space) {
    set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vector3 euler_degrees, Space space) {
    const Quaternion r = Quaternion::euler(euler_degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        set_local_rotation(local_rotation_ * r);
    } else {
        set_rotation(r * rotation());
    }
}

void Transform::rotate_around(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion q = Quaternion::angle_axis(degrees, axis);
    // Turns the offset from the point: at (3,0,0) around (1,0,0), half a turn about the y axis
    // takes the offset (2,0,0) to (-2,0,0) and the position to (-1,0,0).
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::look_at(Vector3 target, Vector3 world_up) {
    const Vector3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (d.sqr_magnitude() > kEpsilon * kEpsilon) {
        set_rotation(Quaternion::look_rotation(d, world_up));
    }
}

Vector3 Transform::transform_point(Vector3 local_point) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (1,0,0), the point
    // (3,0,0) becomes (7,0,0).
    Vector3 p = local_rotation_ * Vector3::scale(local_scale_, local_point) + local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

Vector3 Transform::inverse_transform_point(Vector3 world_point) const {
    const Vector3 in_parent = parent_ ? parent_->inverse_transform_point(world_point) : world_point;
    const Vector3 unrotated = Quaternion::inverse(local_rotation_) * (in_parent - local_position_);
    // A zero scale flattens its axis and cannot be undone; 0 stands in for the lost coordinate.
    auto safe_div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
            safe_div(unrotated.z, local_scale_.z)};
}

Vector3 Transform::transform_direction(Vector3 d) const { return rotation() * d; }
Vector3 Transform::inverse_transform_direction(Vector3 d) const { return Quaternion::inverse(rotation()) * d; }

void Transform::detach_from_parent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    // Parenting to itself or a descendant would close a loop that the walks up the chain never
    // leave.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(*this))) {
        return;
    }
    // The world pose and active state are read before the links change, as they depend on the old
    // parent.
    const Vector3 p = position();
    const Quaternion r = rotation();
    const Vector3 s = lossy_scale();
    const bool was_active = owner_->active_in_hierarchy();
    detach_from_parent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (world_position_stays) {
        set_position(p);
        set_rotation(r);
        const Vector3 ps = parent_ ? parent_->lossy_scale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5; under a near-zero parent the
        // world value is kept as it is.
        auto safe_div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        local_scale_ = {safe_div(s.x, ps.x), safe_div(s.y, ps.y), safe_div(s.z, ps.z)};
    }
    touch();
    owner_->on_parent_changed(was_active);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "Panel//Button" equals "Panel/Button".
        if (part.empty()) {
            continue;
        }
        const Transform* found = nullptr;
        for (const Transform* c : t->children_) {
            if (c->owner_->name() == part) {
                found = c;
                break;
            }
        }
        if (!found) {
            return nullptr;
        }
        t = found;
    }
    return const_cast<Transform*>(t);
}

// Starts at this transform, so it is true for the transform itself.
bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

int Transform::sibling_index() const {
    if (!parent_) {
        return 0;
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::set_as_last_sibling() {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        s.push_back(this);
    }
}

void Transform::set_as_first_sibling() {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        s.insert(s.begin(), this);
    }
}

std::string Transform::path() const {
    std::string p;
    for (const Transform* t = this; t; t = t->parent_) {
        // Prepends while climbing: "/Button" becomes "/Panel/Button".
        p = "/" + t->owner_->name() + p;
    }
    return p;
}

} // namespace ws
