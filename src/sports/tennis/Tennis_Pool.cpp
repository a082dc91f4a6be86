/*
 * Keeps one engine pool per template name, created on the first spawn of that name. The static
 * spawn_in() and recycle_in() look up the scene's Tennis_Pool on each call and fall back to plain
 * instantiate and destroy, so callers work the same with or without one.
 */
#include "src/sports/tennis/Tennis_Pool.h"

#include "engine/core/world.h"

Tennis_Pool* Tennis_Pool::of(const ws::World& world) { return world.find_object_of_type<Tennis_Pool>(); }

ws::GameObject* Tennis_Pool::spawn(const std::string& template_name, ws::Vector3 position, ws::Quaternion rotation) {
    auto it = pools_.find(template_name);
    if (it == pools_.end()) {
        it = pools_.emplace(template_name, std::make_unique<ws::ObjectPool>(world(), template_name)).first;
    }
    return it->second->spawn(position, rotation);
}

void Tennis_Pool::recycle(ws::GameObject* object) {
    for (auto& [name, pool] : pools_) {
        pool->recycle(object); // only the pool that handed it out takes it
    }
}

size_t Tennis_Pool::in_use(const std::string& template_name) const {
    const auto it = pools_.find(template_name);
    // A name that was never spawned has no pool yet and counts as 0.
    return it == pools_.end() ? 0 : it->second->in_use_count();
}

ws::GameObject* Tennis_Pool::spawn_in(ws::World& world, const std::string& template_name, ws::Vector3 position,
                                      ws::Quaternion rotation) {
    if (Tennis_Pool* pool = of(world)) return pool->spawn(template_name, position, rotation);
    ws::GameObject* o = world.instantiate(template_name, position, rotation);
    if (o) {
        // No pool is there to initialise the object, so each Poolable on it and its children gets
        // on_spawn() here.
        for (ws::Component* c : o->get_components_in_children<ws::Component>()) {
            if (auto* p = dynamic_cast<ws::Poolable*>(c)) p->on_spawn();
        }
    }
    return o;
}

void Tennis_Pool::recycle_in(ws::World& world, ws::GameObject* object) {
    if (!object) return;
    if (Tennis_Pool* pool = of(world)) {
        pool->recycle(object);
    } else {
        world.destroy(object);
    }
}
