#pragma once
// GameObject: a named, tagged object in a scene, with a transform and the
// components it owns. Objects are created and destroyed through the World.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message.h"
#include "engine/core/transform.h"

namespace ws {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name, uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    // The scene the object belongs to (-1 while it is marked to survive loads).
    int scene_handle() const { return scene_handle_; }

    bool active_self() const { return active_self_; }
    // Active itself and every parent active: a flag kept where activation
    // changes (set_active, a new parent), so asking costs no walk.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Activates or deactivates; on_enable/on_disable cascade to the children
    // whose state changes.
    void set_active(bool active);
    bool is_destroyed() const { return destroyed_; }

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (!c->destroyed_) {
                if (T* t = c->template as<T>()) return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for_each_component<T>([&out](T& t) { out.push_back(&t); });
        return out;
    }
    // Calls fn(T&) for every live component of that type, in order; no list
    // is made, so frame paths use this.
    template <class T, class Fn>
    void for_each_component(Fn&& fn) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->destroyed_) {
                if (T* t = c->template as<T>()) fn(*t);
            }
        }
    }
    // This object first, then its children depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (const Transform* child : transform_.children()) {
            if (T* t = child->game_object().get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    template <class T>
    T* get_component_in_parent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->game_object().get_component<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method of that name on every behaviour of this object that
    // registered it. Unknown names are ignored. Returns whether any received it.
    bool send_message(const std::string& method, const MessageArg& arg = {});

private:
    friend class World;
    friend class Transform;

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) return;
        for_each_component<T>([&out](T& t) { out.push_back(&t); });
        for (const Transform* child : transform_.children()) {
            child->game_object().collect_in_children<T>(out, include_inactive);
        }
    }
    void attach(std::unique_ptr<Component> component);
    void on_parent_changed(bool was_active);
    // Works the kept flag out again for this object and its children.
    void refresh_active_in_hierarchy();

    World* world_;
    uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int scene_handle_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace ws
