#pragma once
// Velto::Singleton<T>: the one process-wide component of type T, found in the
// loaded scenes or created on first use on an object of its own that
// survives scene loads. T names itself with a static full_type_name()
// ("Velto.VeltoBridge").
//
// An instance whose object has been destroyed counts as none, and so does
// one that lives in another world than the one asked (tests make a world
// each). The instance pointer clears itself when the component is freed.

#include <mutex>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Velto {

template <class T>
class Singleton : public ws::Behaviour {
public:
    // The instance, searched for or created under the lock.
    static T* Instance(ws::World& world) {
        std::lock_guard<std::mutex> guard(_lock);
        if (alive_in(world)) return _instance;

        const std::vector<T*> found = world.find_objects_of_type<T>();
        if (found.size() > 1) {
            set_instance(found.front());
            ws::Log::error("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                           "Reopenning the scene might fix it.");
            return _instance;
        }
        if (found.empty()) {
            const std::string name = std::string("(singleton) ") + T::full_type_name();
            ws::GameObject& object = world.create_object(name);
            world.mark_survive_load(object);
            // The object has its final name before the component exists: the
            // component's first act may hand that name to someone.
            set_instance(&object.add_component<T>());
            ws::Log::debug(std::string("[Singleton] An instance of ") + T::full_type_name() +
                           " is needed in the scene, so '" + name + "' was created to survive scene loads.");
        } else {
            set_instance(found.front());
            ws::Log::debug("[Singleton] Using instance already created: " + _instance->game_object().name());
        }
        return _instance;
    }

    // The instance if one is alive in that world; never searches or creates.
    static T* existing(ws::World& world) {
        std::lock_guard<std::mutex> guard(_lock);
        return alive_in(world) ? _instance : nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() override {
        std::lock_guard<std::mutex> guard(_lock);
        if (_instance_base == this) set_instance(nullptr);
    }

    // Being destroyed changes nothing: the instance reads as none once its
    // object is destroyed.
    void on_destroy() override {}

private:
    static bool alive_in(ws::World& world) {
        return _instance && &_instance->world() == &world && !_instance->game_object().is_destroyed();
    }

    static void set_instance(T* instance) {
        _instance = instance;
        _instance_base = instance; // kept as the base, for the destructor's check
    }

    inline static T* _instance = nullptr;
    inline static const Singleton* _instance_base = nullptr;
    inline static std::mutex _lock;
};

} // namespace Velto
