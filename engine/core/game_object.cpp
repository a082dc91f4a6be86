/*
 * Keeps each object's cached active_in_hierarchy_ flag right when activation or parentage changes,
 * and ties components to their objects. A change first runs down the transform tree; only then is
 * the world told, once, with the object where the change began. Messages sent by name go through
 * the same component list that attach() fills.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace ws {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->active_in_hierarchy() && !owner_->is_destroyed();
}

// Needs an attached component, since owner_ is followed untested. The flag changes before the
// world is told, so is_active_and_enabled() already gives the new answer there.
void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    owner_->world().on_component_enabled_changed(*this);
}

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::refresh_active_in_hierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = active_self_ && (!parent || parent->game_object().active_in_hierarchy_);
    if (now == active_in_hierarchy_) {
        return; // and so are the children's
    }
    // Set before the children are visited, because each child reads this flag through its parent.
    active_in_hierarchy_ = now;
    for (Transform* child : transform_.children()) {
        child->game_object().refresh_active_in_hierarchy();
    }
}

// Under an inactive parent only active_self_ changes: was and now are both false, so the world
// hears nothing until the parent becomes active.
void GameObject::set_active(bool active) {
    if (active_self_ == active || destroyed_) {
        return;
    }
    const bool was = active_in_hierarchy();
    active_self_ = active;
    // Every flag below is right before the first hook hears of the change.
    refresh_active_in_hierarchy();
    const bool now = active_in_hierarchy();
    if (was != now) {
        world_->on_activation_changed(*this, now);
    }
}

void GameObject::on_parent_changed(bool was_active) {
    refresh_active_in_hierarchy();
    const bool now = active_in_hierarchy();
    if (was_active != now) {
        world_->on_activation_changed(*this, now);
    }
}

// Owner, cast table and list entry are all in place before on_component_added, so code run from
// there can already find the component.
void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->cast_table_ = &CastTable::of(typeid(*c));
    components_.push_back(std::move(component));
    world_->on_component_added(*c);
}

bool GameObject::send_message(const std::string& method, const MessageArg& arg) {
    bool received = false;
    // Index loop: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Tested afresh on each pass, as an earlier handler may have destroyed this object or a
        // later component.
        if (c->destroyed_ || destroyed_) {
            continue;
        }
        if (auto* b = c->as<Behaviour>()) {
            received |= b->call_method(method, arg);
        }
    }
    return received;
}

} // namespace ws
