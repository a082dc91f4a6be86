#include "engine/core/object_pool.h"

#include <algorithm>

namespace ws {

ObjectPool::ObjectPool(World& world, std::string template_name, size_t prewarm)
    : world_(&world), template_name_(std::move(template_name)) {
    free_.reserve(prewarm);
    for (size_t i = 0; i < prewarm; ++i) {
        if (GameObject* o = make()) {
            free_.emplace_back(o);
        }
    }
}

GameObject* ObjectPool::make() {
    GameObject* o = world_->instantiate(template_name_);
    if (o) {
        o->set_active(false);
    }
    return o;
}

GameObject* ObjectPool::spawn(Vector3 position, Quaternion rotation) {
    GameObject* o = nullptr;
    while (!free_.empty() && !o) {
        o = free_.back().get(); // null if the scene destroyed it
        free_.pop_back();
    }
    if (!o) {
        o = make();
        if (!o) {
            return nullptr;
        }
    }
    o->transform().set_position(position);
    o->transform().set_rotation(rotation);
    o->set_active(true);
    for (Component* c : o->get_components_in_children<Component>()) {
        if (auto* p = c->as<Poolable>()) {
            p->on_spawn();
        }
    }
    in_use_.emplace_back(o);
    return o;
}

void ObjectPool::recycle(GameObject* object) {
    if (!object || object->is_destroyed()) {
        return;
    }
    const auto it = std::find_if(in_use_.begin(), in_use_.end(),
                                 [object](const WeakRef<GameObject>& r) { return r.get() == object; });
    if (it == in_use_.end()) {
        return; // not ours, or recycled already
    }
    in_use_.erase(it);
    for (Component* c : object->get_components_in_children<Component>(true)) {
        if (auto* p = c->as<Poolable>()) {
            p->on_recycle();
        }
    }
    object->set_active(false);
    free_.emplace_back(object);
}

size_t ObjectPool::free_count() const {
    return static_cast<size_t>(std::count_if(free_.begin(), free_.end(), [](const auto& r) { return bool(r); }));
}

size_t ObjectPool::in_use_count() const {
    return static_cast<size_t>(std::count_if(in_use_.begin(), in_use_.end(), [](const auto& r) { return bool(r); }));
}

} // namespace ws
