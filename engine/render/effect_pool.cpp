/*
 * Plays effects by waking an inactive object made from the same template, and makes a new one
 * through the world when none is idle. The pool's slots hold weak references, so a slot can
 * outlive its object and is then refilled. The free functions go through the world's pool when it
 * has one, and preparing an effect is an ordinary spawn far below the scene that is switched off
 * again at once.
 */
#include "engine/render/effect_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_burst.h"

namespace ws {

EffectPool* EffectPool::of(World& world) { return world.system<EffectPool>(); }

GameObject* EffectPool::spawn(World& world, const std::string& template_name, Vector3 position,
                              Quaternion rotation) {
    // Being inactive is the whole test for a free object, so one still playing is passed over.
    // Place and rotation are set before activation, so the object never becomes active at its old
    // spot.
    for (Effect& e : effects_) {
        GameObject* o = e.object.get();
        if (!o || o->active_self() || e.template_name != template_name) continue;
        o->transform().set_position(position);
        o->transform().set_rotation(rotation);
        o->set_active(true);
        o->for_each_component<ParticleBurst>([](ParticleBurst& b) { b.emit(); });
        return o;
    }
    GameObject* made = world.instantiate(template_name, position, rotation);
    if (!made) return nullptr;
    made->for_each_component<ParticleBurst>([](ParticleBurst& b) { b.park_when_done = true; });
    // A slot whose object went (destroyed by the scene) is taken first.
    for (Effect& e : effects_) {
        if (!e.object.get()) {
            e.template_name = template_name;
            e.object = made;
            return made;
        }
    }
    effects_.push_back({template_name, made});
    return made;
}

GameObject* spawn_effect(World& world, const std::string& template_name, Vector3 position, Quaternion rotation) {
    if (EffectPool* pool = EffectPool::of(world)) return pool->spawn(world, template_name, position, rotation);
    return world.instantiate(template_name, position, rotation);
}

void prepare_effect(World& world, const std::string& template_name) {
    constexpr Vector3 kOutOfSight{0.0f, -1000.0f, 0.0f};
    GameObject* effect = spawn_effect(world, template_name, kOutOfSight, Quaternion::identity());
    if (!effect) return;
    effect->for_each_component<ParticleBurst>([](ParticleBurst& b) { b.emit(); });
    effect->set_active(false);
}

} // namespace ws
