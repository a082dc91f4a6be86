/*
 * Drives the frame and carries objects and components from creation to freeing. step() sets the
 * clocks, then takes systems and components through the phases; most component phases go through
 * each_running, which walks one sorted list. New components wake at once, or when the outermost
 * build() returns, and may update only after run_starts has started them. Destroying only sets
 * flags and fills queues; process_destruction later runs the closing hooks and frees the memory.
 * Freed entries leave null slots in the component and object lists until a later cleanup, so index
 * walks keep their place.
 */
#include "engine/core/world.h"

#include "engine/core/frame_pool.h"

#include <algorithm>

#include "engine/core/behaviour.h"

namespace ws {

World::World(uint64_t seed) : random_(seed) {
    // Room for the children of a deep switch (a figure with its face and
    // limbs, a panel with its rows) taken at once, so a scene's first
    // blink or panel does not grow the list in the middle of play.
    activation_children_.reserve(1024);
    // And room for the timed sequences of a game's rarer moments.
    frame_pool::reserve(1024, 16);
    // And for the objects a frame destroys (a one-shot sound's carrier, a
    // spent effect), so destroying them takes nothing from the heap.
    for (auto* v : {&destroy_queue_, &destroy_batch_, &destroy_order_, &destroy_stack_}) v->reserve(64);
    for (auto* v : {&component_destroy_queue_, &component_destroy_batch_}) v->reserve(64);
    due_destroys_.reserve(64);
}

// Object ids decide first, so a component added late to object 3 (sequence 90) still comes before
// one on object 5 (sequence 12). Sequence numbers only settle the order within one object.
bool World::listed_before(const Component& a, const Component& b) {
    if (a.owner_->id_ != b.owner_->id_) return a.owner_->id_ < b.owner_->id_;
    return a.sequence_number_ < b.sequence_number_;
}

// Fills a list the first time its type is asked for. objects_ is appended to in id order and
// erasing keeps that order, so the objects are already visited in the order the list needs.
void World::fill_type_list(TypeList& list) const {
    for (const auto& o : objects_) {
        if (!o) continue;
        for (const auto& c : o->components_) {
            if (!c->destroyed_ && list.is(*c)) list.items.push_back(c.get());
        }
    }
    // From here on on_component_added and unlist keep the list current. The raw pointer stays good
    // when type_lists_ grows, because growing moves only the owning pointers and not the lists.
    listed_.push_back(&list);
}

void World::sort_type_list(TypeList& list) const {
    std::sort(list.items.begin(), list.items.end(),
              [](const Component* a, const Component* b) { return listed_before(*a, *b); });
    list.sorted = true;
}

// Must run while the component is still alive, since the type test is asked of the component
// itself.
void World::unlist(Component& c) {
    for (TypeList* list : listed_) {
        if (list->is(c)) std::erase(list->items, &c);
    }
}

World::~World() {
    // Free objects without running game hooks: the world is going away.
    for (auto& o : objects_) {
        // Links are cut first, so that no transform points at a freed parent or child while the
        // objects go one by one.
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
    }
    // Cleared here and not left to member destruction, which would tear down the component list,
    // the id map and the other members declared after objects_ before the objects themselves.
    objects_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& World::create_object(std::string name, Transform* parent) {
    // Ids only count up and are not reused, so an id kept by a delayed destroy or a WeakRef can't
    // come to mean a newer object.
    auto obj = std::make_unique<GameObject>(*this, std::move(name), next_object_id_++);
    GameObject& ref = *obj;
    ref.scene_handle_ = scene_handle_;
    by_id_[ref.id_] = &ref;
    objects_.push_back(std::move(obj));
    // The link is made directly, without set_parent: the local values stay at their defaults, so
    // the new object sits at its parent's origin. Taking over the parent's scene handle makes a
    // child of a surviving object survive too, and no hooks are needed for the active state
    // because there are no components yet.
    if (parent) {
        ref.transform_.parent_ = parent;
        parent->children_.push_back(&ref.transform_);
        ref.scene_handle_ = parent->game_object().scene_handle_;
        ref.active_in_hierarchy_ = parent->game_object().active_in_hierarchy_;
    }
    return ref;
}

GameObject* World::instantiate(const std::string& template_name, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    const Resources::TemplateBuilder* builder = resources_.template_builder(template_name);
    if (!builder) {
        Log::error("instantiate: no template named \"" + template_name + "\"");
        return nullptr;
    }
    GameObject* made = nullptr;
    // Wrapping the work in build() holds back awake and on_enable until the parent and pose are
    // set, so those hooks see the final position. Inside an outer build they wait for that one to
    // end.
    build([&] {
        made = &(*builder)(*this);
        if (parent) {
            made->transform().set_parent(parent, false);
        }
        // Set after parenting, because position and rotation are world values and must be turned
        // into local ones under the new parent.
        made->transform().set_position(position);
        made->transform().set_rotation(rotation);
    });
    return made;
}

void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) {
        return;
    }
    // Kept by id, not by pointer, so an object that is gone before its time is simply not found
    // later. A delay of 2.5 asked for at game time 10 comes due at 12.5, and waits while the time
    // scale is 0. Zero or negative delays destroy now.
    if (delay > 0.0f) {
        delayed_destroys_.push_back({object->id_, time_.time + static_cast<double>(delay)});
        return;
    }
    // The whole subtree is flagged at once, which hides it from lookups and hooks, but only its
    // root is queued; process_destruction reaches the children from there.
    mark_destroyed(*object);
    destroy_queue_.push_back(object);
}

void World::mark_destroyed(GameObject& object) {
    object.destroyed_ = true;
    for (Transform* child : object.transform_.children_) {
        mark_destroyed(child->game_object());
    }
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_) {
        return;
    }
    // The flag makes a second call do nothing, so a component is queued once. Its on_disable and
    // on_destroy come later, in process_destruction.
    component->destroyed_ = true;
    component_destroy_queue_.push_back(component);
}

void World::mark_survive_load(GameObject& object) {
    // Starts at the root because perform_scene_load looks only at the handles of root objects;
    // marking a child alone would not save it.
    GameObject& root = object.transform_.root().game_object();
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_handle_ = kSurviveScene;
        for (Transform* c : o->transform_.children_) {
            stack.push_back(&c->game_object());
        }
    }
}

GameObject* World::find_by_id(uint64_t id) const {
    const auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

GameObject* World::find(std::string_view name_or_path) const {
    // "/Canvas/Panel/Button" loses its leading slash and splits into the root name "Canvas" and
    // the rest "Panel/Button". When several roots share the name, a path that fails under one is
    // tried under the next.
    if (name_or_path.find('/') != std::string_view::npos) {
        std::string_view path = name_or_path;
        while (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
        }
        const size_t slash = path.find('/');
        const std::string_view root_name = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& o : objects_) {
            if (o->transform_.parent_ || o->destroyed_ || o->name_ != root_name) {
                continue;
            }
            Transform* t = o->transform_.find(rest);
            if (t && t->game_object().active_in_hierarchy() && !t->game_object().destroyed_) {
                return &t->game_object();
            }
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->name_ == name_or_path && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->tag_ == tag && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag, bool include_inactive) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->tag_ == tag && (include_inactive || o->active_in_hierarchy())) {
            out.push_back(o.get());
        }
    }
    return out;
}

std::vector<GameObject*> World::root_objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->transform_.parent_ && !o->destroyed_) {
            out.push_back(o.get());
        }
    }
    return out;
}

// ------------------------------------------------------- component life

void World::set_execution_order(const std::string& type_name, int order) {
    execution_order_[type_name] = order;
    for (Component* c : components_) {
        if (c && c->type_name() == type_name) {
            c->execution_order_ = order;
        }
    }
    components_dirty_ = true;
}

void World::on_component_added(Component& c) {
    c.sequence_number_ = next_component_sequence_++;
    c.is_behaviour_ = c.as<Behaviour>() != nullptr;
    // With no orders set, appending the highest sequence number already keeps the run order, so no
    // sort is asked for. Otherwise a type without an entry gets order 0.
    if (!execution_order_.empty()) {
        const auto it = execution_order_.find(std::string(c.type_name()));
        c.execution_order_ = it == execution_order_.end() ? 0 : it->second;
        components_dirty_ = true;
    }
    components_.push_back(&c);
    for (TypeList* list : listed_) {
        if (!list->is(c)) continue;
        // Appending usually keeps a type list in order. A component added to object 3 after one on
        // object 5 breaks it, and the list is then sorted when next asked for.
        if (!list->items.empty() && !listed_before(*list->items.back(), c)) list->sorted = false;
        list->items.push_back(&c);
    }
    if (building_depth_ > 0) {
        pending_awake_.push_back(&c);
    } else {
        awake_and_enable(c);
    }
}

// Can be called repeatedly: each flag is set before its hook runs, so a hook that leads back here
// does not run twice. On an inactive object nothing happens, and awake waits until the object is
// activated.
void World::awake_and_enable(Component& c) {
    GameObject& o = *c.owner_;
    if (c.destroyed_ || o.destroyed_ || !o.active_in_hierarchy()) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Everything is checked again because awake itself may have disabled or destroyed the
    // component or deactivated its object.
    if (c.enabled_ && !c.enable_called_ && !c.destroyed_ && o.active_in_hierarchy()) {
        c.enable_called_ = true;
        c.on_enable();
    }
}

void World::flush_pending_awake() {
    while (!pending_awake_.empty()) {
        std::vector<Component*> batch;
        // Swapped out so the batch being walked can't change. A hook that calls build() fills a
        // fresh list and flushes it when that build ends, so its objects wake before the rest of
        // this batch.
        batch.swap(pending_awake_);
        for (Component* c : batch) {
            awake_and_enable(*c);
        }
    }
}

void World::build(const std::function<void()>& fn) {
    ++building_depth_;
    fn();
    --building_depth_;
    // Builds nest, as when a scene builder instantiates a template; only the outermost one wakes
    // what was made, when all of it exists.
    if (building_depth_ == 0) {
        flush_pending_awake();
    }
}

void World::on_component_enabled_changed(Component& c) {
    // Before awake only the enabled flag matters, and awake_and_enable reads it when the time
    // comes.
    if (!c.awoken_ || c.destroyed_) {
        return;
    }
    if (c.enabled_) {
        awake_and_enable(c);
    } else if (c.enable_called_) {
        c.enable_called_ = false;
        c.on_disable();
    }
}

// Takes a change of activity down the tree, an object's own components before its children. The
// component loop reads the size anew each turn, so components added by a hook are reached as well.
void World::on_activation_changed(GameObject& object, bool now_active) {
    if (object.destroyed_ && now_active) {
        return;
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) {
            continue;
        }
        if (now_active) {
            if (building_depth_ > 0 && !c.awoken_) {
                continue; // the builder's flush wakes it
            }
            awake_and_enable(c);
        } else {
            if (c.enable_called_) {
                c.enable_called_ = false;
                c.on_disable();
            }
            // Called for behaviours that are disabled or were not awoken too, unlike on_disable,
            // which needs an earlier on_enable.
            if (c.is_behaviour_) {
                static_cast<Behaviour&>(c).on_deactivated();
            }
        }
    }
    // Children copied, since a hook may reparent: into the world's kept
    // list, each level above the range of the level that called it.
    const size_t base = activation_children_.size();
    activation_children_.insert(activation_children_.end(), object.transform_.children_.begin(),
                                object.transform_.children_.end());
    const size_t end = activation_children_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject& co = activation_children_[i]->game_object();
        // A child switched off by itself does not change with its parent, and one that a hook
        // moved to another parent is no longer this call's concern.
        if (co.active_self_ && co.transform_.parent_ == &object.transform_) {
            on_activation_changed(co, now_active);
        }
    }
    activation_children_.resize(base);
}

void World::sort_components_if_needed() {
    if (!components_dirty_) {
        return;
    }
    // Null slots must go first, since the comparison reads through both pointers.
    std::erase(components_, nullptr);
    // The order is total (sequence numbers are unique), so an unstable sort
    // gives the same list and, unlike a stable one, needs no buffer.
    std::sort(components_.begin(), components_.end(), [](const Component* a, const Component* b) {
        if (a->execution_order_ != b->execution_order_) {
            return a->execution_order_ < b->execution_order_;
        }
        return a->sequence_number_ < b->sequence_number_;
    });
    components_dirty_ = false;
}

template <class Fn>
void World::each_running(Fn&& fn) {
    sort_components_if_needed();
    // The count is taken once, so components added by fn wait for a later phase. A component freed
    // meanwhile leaves a null slot and does not shift the others, which is why c is tested.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->is_active_and_enabled()) {
            fn(*c);
        }
    }
}

// ---------------------------------------------------------------- frame

void World::step(float unscaled_delta_time) {
    // A negative time counts as zero, so the clocks don't run backwards on it.
    const float dt = std::max(0.0f, unscaled_delta_time);
    ++time_.frame_count;
    time_.unscaled_delta_time = dt;
    time_.unscaled_time += dt;
    time_.realtime_since_startup += dt;
    // The cap comes before the scale. With the default cap of 1/3 and a scale of 0.5, a frame of
    // 0.5 seconds moves game time by about 0.167, while the unscaled clock takes the full 0.5.
    const float scaled = std::min(dt, time_.maximum_delta_time) * time_.time_scale;
    time_.delta_time = scaled;
    time_.time += scaled;
    Log::set_clock(time_.unscaled_time);

    for (auto& s : systems_) s->frame_begin(*this);
    // Runs before run_starts, so a component started in this frame gets its first fixed_update in
    // a later one.
    run_fixed_steps(scaled);
    run_starts();
    each_running([](Component& c) { c.update(); });
    run_sequences();
    for (auto& s : systems_) s->after_update(*this);
    each_running([](Component& c) { c.late_update(); });
    for (auto& s : systems_) s->render(*this);
    process_delayed_destroys();
    process_destruction();
    if (!pending_scene_.empty() && !scene_loads_held_) {
        // The request is taken out before the load, so a load_scene call made by the new scene's
        // builder or hooks stays pending for the next frame instead of being wiped.
        const std::string name = std::move(pending_scene_);
        pending_scene_.clear();
        perform_scene_load(name);
    }
    for (auto& s : systems_) s->frame_end(*this);
    if (quit_requested_ && !has_quit_) {
        each_running([](Component& c) { c.on_application_quit(); });
        has_quit_ = true;
    }
}

void World::run_fixed_steps(float) {
    const float fixed = time_.fixed_delta_time;
    int steps = 0;
    const double frame_time = time_.time;
    const float frame_delta = time_.delta_time;
    // With a step of 0.02, a fixed time of 0 and a frame time of 0.05, steps run at 0.02 and 0.04
    // and the remaining 0.01 carries over. The small tolerance keeps rounding from putting off a
    // step that is just due.
    while (time_.fixed_time + fixed <= frame_time + 1e-7 && steps < 64) {
        ++steps;
        time_.fixed_time += fixed;
        // During a step the clock shows the step's own time and length, so hooks read the same
        // fields as in update. The frame's values are put back after the loop.
        time_.time = time_.fixed_time;
        time_.delta_time = fixed;
        time_.in_fixed_step = true;
        each_running([](Component& c) { c.fixed_update(); });
        for (auto& s : systems_) s->fixed_step(*this, fixed);
        time_.in_fixed_step = false;
    }
    // At the limit the leftover time is dropped. The default cap alone allows about 17 steps of
    // 0.02 a frame, so this is reached only with a larger time scale or cap, or a smaller step.
    if (steps == 64) {
        time_.fixed_time = frame_time; // do not try to catch up forever
    }
    time_.time = frame_time;
    time_.delta_time = frame_delta;
}

void World::run_starts() {
    sort_components_if_needed();
    // Growing loop: components made by a start also start this frame.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component that is disabled or inactive now is started in the first frame that finds it
        // running. One appended during this loop starts last, whatever its execution order,
        // because sorting waits for the next phase.
        if (c && !c->started_ && c->awoken_ && c->is_active_and_enabled()) {
            c->started_ = true;
            c->start();
        }
    }
}

void World::run_sequences() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Neither enabled nor started is asked for, so a disabled behaviour's invokes and
        // sequences go on. On an inactive object invokes still come due but sequences do not
        // resume; activity is tested after the invokes, since one of them may change it.
        if (!c || !c->is_behaviour_ || c->destroyed_ || c->owner_->destroyed_) {
            continue;
        }
        auto& b = static_cast<Behaviour&>(*c);
        b.run_due_invokes();
        if (!b.sequences_.empty() && c->owner_->active_in_hierarchy()) {
            b.resume_sequences();
        }
    }
}

void World::process_delayed_destroys() {
    if (delayed_destroys_.empty()) {
        return;
    }
    std::vector<uint64_t>& due = due_destroys_;
    due.clear();
    std::erase_if(delayed_destroys_, [&](const DelayedDestroy& d) {
        if (d.due <= time_.time + 1e-9) {
            due.push_back(d.object_id);
            return true;
        }
        return false;
    });
    for (uint64_t id : due) {
        // The id may belong to an object already gone; the lookup then gives null, which destroy
        // ignores. Running before process_destruction lets the object be freed in this same frame.
        destroy(find_by_id(id));
    }
}

// Single components go first, then whole objects. Each loop runs until its queue stays empty, so
// what a hook destroys through the same queue is handled in the same pass, and swapping the queue
// out lets hooks add to it during the walk.
void World::process_destruction() {
    while (!component_destroy_queue_.empty()) {
        // The batch and the queue trade their kept storage.
        std::vector<Component*>& batch = component_destroy_batch_;
        batch.clear();
        batch.swap(component_destroy_queue_);
        for (Component* c : batch) {
            if (c->owner_->destroyed_) {
                continue; // freed with its object
            }
            if (c->enable_called_) {
                c->enable_called_ = false;
                c->on_disable();
            }
            if (c->is_behaviour_) {
                static_cast<Behaviour*>(c)->stop_all_sequences();
            }
            if (c->awoken_) {
                c->on_destroy();
            }
            // Systems are told while the component still exists, so they can drop what they hold
            // on it. Only then is it taken off the run and type lists and finally freed by its
            // owner.
            for (auto& s : systems_) s->on_component_destroyed(*this, *c);
            std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
            unlist(*c);
            auto& owned = c->owner_->components_;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        components_dirty_ = true;
    }
    while (!destroy_queue_.empty()) {
        std::vector<GameObject*>& batch = destroy_batch_;
        batch.clear();
        batch.swap(destroy_queue_);
        for (GameObject* root : batch) {
            if (by_id_.count(root->id_) == 0) {
                continue; // freed already as part of another tree
            }
            // Post-order: children before their parents.
            std::vector<GameObject*>& order = destroy_order_;
            std::vector<GameObject*>& stack = destroy_stack_;
            order.clear();
            stack.assign(1, root);
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                order.push_back(o);
                for (Transform* c : o->transform_.children_) stack.push_back(&c->game_object());
            }
            // Object A with children B and C is collected as A, C, B; reversed, that gives B, C,
            // A, so siblings keep their order too.
            std::reverse(order.begin(), order.end());
            // The whole tree is disabled before the first on_destroy, and nothing is freed until
            // the last one has run, so these hooks can still reach other objects of the tree.
            for (GameObject* o : order) {
                for (auto& c : o->components_) {
                    if (c->enable_called_) {
                        c->enable_called_ = false;
                        c->on_disable();
                    }
                    if (c->is_behaviour_) {
                        static_cast<Behaviour&>(*c).stop_all_sequences();
                    }
                }
            }
            for (GameObject* o : order) {
                for (auto& c : o->components_) {
                    if (c->awoken_ && !c->destroyed_) {
                        c->destroyed_ = true;
                        c->on_destroy();
                    }
                    c->destroyed_ = true;
                }
                for (auto& s : systems_) s->on_object_destroyed(*this, *o);
            }
            // Takes the root out of its parent's child list, which may live on. Links inside the
            // tree need no such care because all of it is freed.
            root->transform_.detach_from_parent();
            for (GameObject* o : order) {
                free_object(*o);
            }
        }
        components_dirty_ = true;
        // free_object leaves empty slots, which are removed together once the batch is done.
        std::erase(objects_, nullptr);
    }
}

// Removes the components from the run and type lists and the object from the id map before freeing
// it, as each of those steps still reads from it.
void World::free_object(GameObject& object) {
    for (auto& c : object.components_) {
        std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
        unlist(*c);
    }
    by_id_.erase(object.id_);
    for (auto& o : objects_) {
        if (o.get() == &object) {
            o.reset();
            break;
        }
    }
}

// --------------------------------------------------------------- scenes

void World::load_scene(const std::string& name) {
    if (!scenes_.find(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: no scene of that name is in the scene table");
        return;
    }
    // A later request in the same frame replaces this one, since only one name is kept.
    pending_scene_ = name;
}

bool World::load_scene_now(const std::string& name) {
    if (!scenes_.find(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: no scene of that name is in the scene table");
        return false;
    }
    // A load the old scene asked for (held, or due at the end of this frame)
    // is that scene's, and goes with it.
    pending_scene_.clear();
    perform_scene_load(name);
    return true;
}

void World::perform_scene_load(const std::string& name) {
    const SceneDef* def = scenes_.find(name);
    if (!def) {
        return;
    }
    // Unload: every object not marked to survive is disabled and destroyed.
    for (const auto& o : objects_) {
        // Two passes: every root is first switched off, so on_disable hooks run before this unload
        // has flagged any object as destroyed.
        if (o && !o->transform_.parent_ && o->scene_handle_ != kSurviveScene) {
            o->set_active(false);
        }
    }
    for (const auto& o : objects_) {
        if (o && !o->transform_.parent_ && o->scene_handle_ != kSurviveScene) {
            destroy(o.get());
        }
    }
    delayed_destroys_.erase(std::remove_if(delayed_destroys_.begin(), delayed_destroys_.end(),
                                           [this](const DelayedDestroy& d) { return !find_by_id(d.object_id); }),
                            delayed_destroys_.end());
    // Done before building, so the old scene's objects are freed and the new scene's lookups can't
    // find them.
    process_destruction();

    // Raised before the build, because create_object stamps the current handle on each new object
    // without a parent.
    ++scene_handle_;
    scene_name_ = def->name;
    scene_requested_ = name;
    resources_.note_takes(true);
    // Through build(), so with no outer build open the first awake runs when the whole scene
    // exists, and its hooks can find objects made later in the builder. Systems hear of the scene
    // after that.
    build([&] { def->build(*this); });
    resources_.note_takes(false);
    Log::debug("Loaded scene \"" + def->name + "\"");
    for (auto& s : systems_) s->on_scene_loaded(*this, def->name);
    resources_.clear_takes();
}

// ---------------------------------------------------------- application

bool World::send_message_to(const std::string& object_name, const std::string& method, const MessageArg& arg) {
    GameObject* o = find(object_name);
    if (!o) {
        return false;
    }
    return o->send_message(method, arg);
}

// Setting the same value again sends nothing. step() does not read this flag, so the caller has to
// stop stepping if frames should stop.
void World::set_application_paused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    each_running([paused](Component& c) { c.on_application_pause(paused); });
}

// Only asks; the hooks run at the end of a step, after the systems' frame_end.
void World::quit() { quit_requested_ = true; }

void World::quit_now() {
    if (has_quit_) return;
    // Also raised here, so quit_requested() answers the same after either way of quitting;
    // has_quit_ keeps a later step from sending the hooks again.
    quit_requested_ = true;
    each_running([](Component& c) { c.on_application_quit(); });
    has_quit_ = true;
}

void World::call_on_gui() {
    each_running([](Component& c) { c.on_gui(); });
}

} // namespace ws
