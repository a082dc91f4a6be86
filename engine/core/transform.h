#pragma once
// Transform: position, rotation and scale of an object, relative to its
// parent. World values are derived through the parent chain.

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ws {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }

    // Local values.
    Vector3 local_position() const { return local_position_; }
    void set_local_position(Vector3 p) { local_position_ = p; touch(); }
    Quaternion local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quaternion q) { local_rotation_ = q.normalized(); touch(); }
    Vector3 local_scale() const { return local_scale_; }
    void set_local_scale(Vector3 s) { local_scale_ = s; touch(); }
    Vector3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_euler_angles(Vector3 e) { set_local_rotation(Quaternion::euler(e)); }

    // World values.
    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vector3 e) { set_rotation(Quaternion::euler(e)); }
    Vector3 lossy_scale() const;
    void set_position_and_rotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void translate(Vector3 delta, Space space = Space::Self);
    void rotate(Vector3 euler_degrees, Space space = Space::Self);
    void rotate_around(Vector3 point, Vector3 axis, float degrees);
    void look_at(Vector3 target, Vector3 world_up = Vector3::up());

    Vector3 transform_point(Vector3 local_point) const;
    Vector3 inverse_transform_point(Vector3 world_point) const;
    Vector3 transform_direction(Vector3 local_direction) const;
    Vector3 inverse_transform_direction(Vector3 world_direction) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose unless world_position_stays is false.
    void set_parent(Transform* parent, bool world_position_stays = true);
    Transform& root();
    size_t child_count() const { return children_.size(); }
    Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name or by a path of names ("Panel/Button"), active or not.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& other) const;
    int sibling_index() const;
    void set_as_last_sibling();
    void set_as_first_sibling();
    // "/Root/Child/Grandchild".
    std::string path() const;

    // Counts every change of this transform's local values; engine systems
    // use it to see scripted moves.
    uint64_t change_count() const { return change_count_; }

private:
    friend class GameObject;
    friend class World;
    void touch() { ++change_count_; }
    void detach_from_parent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 local_position_{};
    Quaternion local_rotation_{};
    Vector3 local_scale_{1, 1, 1};
    uint64_t change_count_ = 0;
};

} // namespace ws
