#pragma once
// Tennis_Pool: the tennis scene's object pool. Balls and target markers are
// spawned from their templates through it and recycled into it, so a rally
// of a hundred shots builds one ball and a handful of markers. spawn() runs
// the object's initialisation at once (the Poolable components' on_spawn);
// recycle() takes the object out of play. It sits on the match controller's
// object; of() finds it in the loaded scene.

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_pool.h"

namespace ws {
class GameObject;
class World;
} // namespace ws

class Tennis_Pool : public ws::Component {
public:
    std::string_view type_name() const override { return "Tennis_Pool"; }

    // The pool of the loaded scene (nullptr when it has none).
    static Tennis_Pool* of(const ws::World& world);

    // A live object of that template at a position and rotation, initialised;
    // nullptr (and the engine's error line) for an unknown template.
    ws::GameObject* spawn(const std::string& template_name, ws::Vector3 position, ws::Quaternion rotation);
    // Out of play; objects this pool did not hand out are left alone.
    void recycle(ws::GameObject* object);

    size_t in_use(const std::string& template_name) const;

    // Spawns through the scene's pool, or instantiates when the scene has
    // none; recycles through it, or destroys.
    static ws::GameObject* spawn_in(ws::World& world, const std::string& template_name, ws::Vector3 position,
                                    ws::Quaternion rotation);
    static void recycle_in(ws::World& world, ws::GameObject* object);

private:
    std::map<std::string, std::unique_ptr<ws::ObjectPool>> pools_;
};
