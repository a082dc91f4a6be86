#pragma once
// EffectPool: plays burst templates (hit effects) at a point without making
// a new object each time. A burst spawned here parks its object (inactive)
// when it is over instead of removing it, and the next spawn of the same
// template takes a parked one back, so a rally's hit effects cost no new
// objects once a few have played. A scene load forgets the parked ones
// (they go with the scene).
//
//     ws::spawn_effect(world(), holder->effect, transform().position(), transform().rotation());

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/core/weak_ref.h"

namespace ws {

class GameObject;

class EffectPool : public System {
public:
    std::string_view system_name() const override { return "EffectPool"; }
    static EffectPool* of(World& world);

    // A parked object of that template, placed and started again, or a new
    // one; nullptr (and an error line) when there is no such template.
    GameObject* spawn(World& world, const std::string& template_name, Vector3 position, Quaternion rotation);
    // Objects made so far, parked or playing (for tests and tools).
    size_t size() const { return effects_.size(); }

    void on_scene_loaded(World& world, const std::string& scene_name) override { effects_.clear(); }

private:
    struct Effect {
        std::string template_name;
        WeakRef<GameObject> object;
    };
    std::vector<Effect> effects_;
};

// Through the world's effect pool when it has one, else a plain instantiate.
GameObject* spawn_effect(World& world, const std::string& template_name, Vector3 position, Quaternion rotation);

// One object of the template made now (after the scene's load: a start) and
// parked in the pool, its particles' room taken by one emission, so the
// first spawn in play builds nothing in its frame.
void prepare_effect(World& world, const std::string& template_name);

} // namespace ws
