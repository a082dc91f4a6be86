/*
 * Moves objects between a free list and an in-use list, building new ones only when no live free
 * object remains. Both lists hold weak references, so objects destroyed elsewhere simply read as
 * null. Hooks run while the object is active, after activation on spawn and before deactivation on
 * recycle.
 */
#include "engine/core/object_pool.h"

#include <algorithm>

namespace ws {

ObjectPool::ObjectPool(World& world, std::string template_name, size_t prewarm)
    : world_(&world), template_name_(std::move(template_name)) {
    free_.reserve(prewarm);
    for (size_t i = 0; i < prewarm; ++i) {
        // A template that cannot be built is skipped, so the pool may start smaller than prewarm.
        if (GameObject* o = make()) {
            free_.emplace_back(o);
        }
    }
}

void ObjectPool::gather_poolables(GameObject& object, bool include_inactive) {
    if (!include_inactive && !object.active_in_hierarchy()) {
        return;
    }
    object.for_each_component<Component>([this](Component& c) {
        if (auto* p = c.as<Poolable>()) hooks_.push_back(p);
    });
    for (const Transform* child : object.transform().children()) {
        gather_poolables(child->game_object(), include_inactive);
    }
}

template <class Fn>
void ObjectPool::each_poolable(GameObject& root, bool include_inactive, Fn&& fn) {
    const size_t base = hooks_.size();
    gather_poolables(root, include_inactive);
    const size_t end = hooks_.size();
    // Indexes rather than iterators, because a nested spawn may grow hooks_ and move its storage.
    // The end is fixed beforehand, so entries added by that call are not run here.
    for (size_t i = base; i < end; ++i) {
        fn(*hooks_[i]);
    }
    hooks_.resize(base);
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
    // Drops dead references until a live object turns up.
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
    // Placed before activation, so enable code already sees the final position.
    o->transform().set_position(position);
    o->transform().set_rotation(rotation);
    o->set_active(true);
    each_poolable(*o, false, [](Poolable& p) { p.on_spawn(); });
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
    // Removed before the hooks run, so a hook that recycles the same object again finds nothing
    // and returns.
    in_use_.erase(it);
    // Includes inactive children, which may have been switched off during play.
    each_poolable(*object, true, [](Poolable& p) { p.on_recycle(); });
    object->set_active(false);
    free_.emplace_back(object);
}

size_t ObjectPool::free_count() const {
    // Counts live objects only; dead references stay listed until spawn pops them.
    return static_cast<size_t>(std::count_if(free_.begin(), free_.end(), [](const auto& r) { return bool(r); }));
}

size_t ObjectPool::in_use_count() const {
    return static_cast<size_t>(std::count_if(in_use_.begin(), in_use_.end(), [](const auto& r) { return bool(r); }));
}

} // namespace ws
