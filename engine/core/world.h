#pragma once
// World: owns every object, the clocks, the random source, the resource
// registry, the scene table and the engine systems, and runs the frame.
//
// One frame, in this order (docs/engine.md):
//   1. input events (systems' frame_begin)
//   2. due fixed steps: fixed_update of all, then the systems' fixed_step
//      (physics step, trigger and contact events), 0..n times
//   3. start of components that have not started
//   4. update of all
//   5. timed sequences and due invokes
//   6. systems' after_update (animators)
//   7. late_update of all
//   8. systems' render (drawing, overlay pass)
//   9. destruction of objects destroyed this frame
//  10. a pending direct scene load
//  11. systems' frame_end; a requested quit
// Within a phase, components run in creation order, after sorting by the
// execution order of their type (lower first).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_table.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace ws {

class Behaviour;

class World {
public:
    static constexpr int kSurviveScene = -1;

    explicit World(uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Systems.
    template <class T, class... Args>
    T& add_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        system_lookup_.clear();
        return ref;
    }
    // Puts a new system in the place of the existing one of that type (or
    // adds it when there is none), keeping the order of the frame.
    template <class T, class... Args>
    T& replace_system(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        system_lookup_.clear();
        for (auto& existing : systems_) {
            if (dynamic_cast<T*>(existing.get())) {
                existing = std::move(s);
                return ref;
            }
        }
        systems_.push_back(std::move(s));
        return ref;
    }
    // The system of that type (or derived from it); the answer is kept per
    // type until the set of systems changes, so asking every frame is cheap.
    template <class T>
    T* system() const {
        const TypeId id = type_id<T>();
        if (id < system_lookup_.size() && system_lookup_[id].known) {
            return static_cast<T*>(system_lookup_[id].system);
        }
        T* found = nullptr;
        for (const auto& s : systems_) {
            if ((found = dynamic_cast<T*>(s.get()))) break;
        }
        if (id >= system_lookup_.size()) system_lookup_.resize(id + 1);
        system_lookup_[id] = {true, found};
        return found;
    }

    // Objects.
    GameObject& create_object(std::string name, Transform* parent = nullptr);
    // Builds a registered template at a position and rotation; nullptr (and
    // an error line) when no template has that name.
    GameObject* instantiate(const std::string& template_name, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject* instantiate(const std::string& template_name) {
        return instantiate(template_name, Vector3::zero(), Quaternion::identity());
    }
    // Destroyed at the end of this frame (or after `delay` seconds of game
    // time); it receives no further hooks from now on.
    void destroy(GameObject* object, float delay = 0.0f);
    void destroy(Component* component);
    // The object's root outlives scene loads.
    void mark_survive_load(GameObject& object);

    // Lookups of active objects, as the game addresses them.
    // A name finds the first active object of that name; a path with '/'
    // ("/Canvas/Panel_Next") walks from a root.
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    // Active objects only, unless include_inactive (hidden ones too).
    std::vector<GameObject*> find_all_with_tag(std::string_view tag, bool include_inactive = false) const;
    template <class T>
    T* find_object_of_type(bool include_inactive = false) const {
        TypeList& list = listed<T>();
        for (Component* c : list.items) {
            const GameObject* o = c->owner_;
            if (c->destroyed_ || o->destroyed_ || (!include_inactive && !o->active_in_hierarchy())) continue;
            return c->as<T>();
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type(bool include_inactive = false) const {
        std::vector<T*> out;
        for_each_object_of_type<T>([&out](T& t) { out.push_back(&t); }, include_inactive);
        return out;
    }
    // Calls fn(T&) for every component of that type on live (and, unless
    // asked, active) objects, in creation order of the objects (and of the
    // components on one object), without making a list: systems use this
    // every frame. The world keeps a list per type asked for, so the walk
    // sees only components of that type. Components made by fn are not
    // visited.
    template <class T, class Fn>
    void for_each_object_of_type(Fn&& fn, bool include_inactive = false) const {
        TypeList& list = listed<T>();
        const size_t n = list.items.size();
        for (size_t i = 0; i < n && i < list.items.size(); ++i) {
            Component* c = list.items[i];
            const GameObject* o = c->owner_;
            if (c->destroyed_ || o->destroyed_ || (!include_inactive && !o->active_in_hierarchy())) continue;
            fn(*c->as<T>());
        }
    }
    // The first object with the tag for which pred(object) holds.
    template <class Pred>
    GameObject* find_with_tag_if(std::string_view tag, Pred&& pred) const {
        for (const auto& o : objects_) {
            if (o && !o->destroyed_ && o->tag_ == tag && o->active_in_hierarchy() && pred(*o)) return o.get();
        }
        return nullptr;
    }
    // The component of that type on the first active object with the tag.
    template <class T>
    T* find_component_with_tag(std::string_view tag) const {
        GameObject* o = find_with_tag(tag);
        return o ? o->get_component<T>() : nullptr;
    }
    GameObject* find_by_id(uint64_t id) const;
    // Root objects of the loaded scenes, in creation order.
    std::vector<GameObject*> root_objects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Scenes.
    SceneTable& scenes() { return scenes_; }
    const SceneTable& scenes() const { return scenes_; }
    // Direct load: takes effect at the end of this frame. Unknown names log
    // an error and change nothing.
    void load_scene(const std::string& name);
    // Loads at once (start-up, tools). Returns false for an unknown name.
    bool load_scene_now(const std::string& name);
    bool scene_load_pending() const { return !pending_scene_.empty(); }
    // While held, a direct load asked for waits (a full-screen card over a
    // paused game: the scene under it stays until the card is gone).
    void hold_scene_loads(bool hold) { scene_loads_held_ = hold; }
    bool scene_loads_held() const { return scene_loads_held_; }
    // The loaded scene's own name and the name it was asked for by.
    const std::string& scene_name() const { return scene_name_; }
    const std::string& scene_requested_name() const { return scene_requested_; }
    int scene_handle() const { return scene_handle_; }
    // Runs `build` as a scene builder does: hooks of the objects it creates
    // run after it returns, in creation order.
    void build(const std::function<void()>& build);

    // The frame.
    void step(float unscaled_delta_time);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    const Resources& resources() const { return resources_; }

    // Execution order of a component type by its type name.
    void set_execution_order(const std::string& type_name, int order);

    // Plug-in style messages: to the first active object of that name.
    bool send_message_to(const std::string& object_name, const std::string& method, const MessageArg& arg = {});

    // Application life cycle.
    void set_application_paused(bool paused);
    bool application_paused() const { return paused_; }
    void quit();
    // The run ends here, between frames (a time limit reached): every running
    // component hears on_application_quit once, as after quit(). Nothing
    // happens when the world has quit already.
    void quit_now();
    bool quit_requested() const { return quit_requested_; }
    bool has_quit() const { return has_quit_; }

    // The overlay pass: on_gui of every active component. Called by the
    // canvas system during render.
    void call_on_gui();

    // Calls fn(component) for every live component of an object, for systems
    // that deliver events (triggers, contacts).
    template <class Fn>
    void for_each_live_component(GameObject& object, Fn&& fn) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component* c = object.components_[i].get();
            if (object.destroyed_ || !object.active_in_hierarchy()) return;
            if (!c->destroyed_ && c->enabled_) fn(*c);
        }
    }

private:
    friend class GameObject;
    friend class Component;

    // The components of one asked-for type (or derived from it), in the
    // order of their objects' creation, then of their own.
    struct TypeList {
        bool (*is)(Component&) = nullptr;
        bool sorted = true;
        std::vector<Component*> items;
    };
    template <class T>
    TypeList& listed() const {
        const TypeId id = type_id<T>();
        if (id >= type_lists_.size()) type_lists_.resize(id + 1);
        std::unique_ptr<TypeList>& list = type_lists_[id];
        if (!list) {
            list = std::make_unique<TypeList>();
            list->is = [](Component& c) { return c.as<T>() != nullptr; };
            fill_type_list(*list);
        }
        if (!list->sorted) sort_type_list(*list);
        return *list;
    }
    static bool listed_before(const Component& a, const Component& b);
    void fill_type_list(TypeList& list) const;
    void sort_type_list(TypeList& list) const;
    void unlist(Component& c);

    void on_component_added(Component& c);
    void on_component_enabled_changed(Component& c);
    void on_activation_changed(GameObject& object, bool now_active);
    void awake_and_enable(Component& c);
    void flush_pending_awake();
    void sort_components_if_needed();
    template <class Fn>
    void each_running(Fn&& fn);
    void run_fixed_steps(float scaled_dt);
    void run_starts();
    void run_sequences();
    void process_delayed_destroys();
    void process_destruction();
    void perform_scene_load(const std::string& name);
    void mark_destroyed(GameObject& object);
    void free_object(GameObject& object);

    Time time_;
    Random random_;
    Resources resources_;
    SceneTable scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    struct SystemLookup {
        bool known = false;
        void* system = nullptr; // already the asked-for type
    };
    mutable std::vector<SystemLookup> system_lookup_; // by type_id

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<uint64_t, GameObject*> by_id_;
    uint64_t next_object_id_ = 1;

    std::vector<Component*> components_; // run order
    mutable std::vector<std::unique_ptr<TypeList>> type_lists_; // by type_id, made when first asked
    mutable std::vector<TypeList*> listed_;                     // the lists made so far
    std::unordered_map<std::string, int> execution_order_;
    bool components_dirty_ = false;
    uint64_t next_component_sequence_ = 1;

    std::vector<Transform*> activation_children_; // on_activation_changed's copies
    int building_depth_ = 0;
    std::vector<Component*> pending_awake_;

    std::vector<GameObject*> destroy_queue_;
    // Kept storage of a destruction pass (see process_destruction).
    std::vector<GameObject*> destroy_batch_, destroy_order_, destroy_stack_;
    struct DelayedDestroy {
        uint64_t object_id;
        double due;
    };
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<uint64_t> due_destroys_; // those coming due in this frame
    std::vector<Component*> component_destroy_queue_;
    std::vector<Component*> component_destroy_batch_;

    std::string pending_scene_;
    std::string scene_name_;
    std::string scene_requested_;
    int scene_handle_ = 0;
    bool scene_loads_held_ = false;

    bool paused_ = false;
    bool quit_requested_ = false;
    bool has_quit_ = false;
};

} // namespace ws
