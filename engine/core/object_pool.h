#pragma once
// ObjectPool: objects built once from a template and reused. spawn()
// activates a free object at a position and runs its initialisation at once
// (on_enable, then on_spawn of every Poolable component); recycle() takes it
// out of play by deactivating it. The pool grows only when it runs dry.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/weak_ref.h"

namespace ws {

class World;
class GameObject;

// Implemented by components that reset themselves when spawned from a pool.
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void on_spawn() = 0;
    virtual void on_recycle() {}
};

class ObjectPool {
public:
    ObjectPool(World& world, std::string template_name, size_t prewarm = 0);

    GameObject* spawn(Vector3 position, Quaternion rotation);
    void recycle(GameObject* object);
    size_t free_count() const;
    size_t in_use_count() const;
    const std::string& template_name() const { return template_name_; }

private:
    GameObject* make();
    // Calls fn on every Poolable of the object and its children (active
    // ones unless include_inactive), gathered before the first call, since
    // a hook may spawn or reparent.
    template <class Fn>
    void each_poolable(GameObject& root, bool include_inactive, Fn&& fn);
    void gather_poolables(GameObject& object, bool include_inactive);

    World* world_;
    std::string template_name_;
    std::vector<WeakRef<GameObject>> free_;
    std::vector<WeakRef<GameObject>> in_use_;
    // Hooks to call; a nested spawn (a hook spawning) works above the
    // outer call's range, so the list is reused without being shared wrongly.
    std::vector<Poolable*> hooks_;
};

} // namespace ws
