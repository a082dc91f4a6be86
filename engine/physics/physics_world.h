#pragma once
// PhysicsWorld: the engine system that runs rigid-body physics (Bullet
// inside). Add it once with world.add_system<PhysicsWorld>(); colliders and
// rigid bodies find it themselves.
//
// Each fixed step, after every component's fixed_update:
//   1. pending trigger exits of colliders that went away are delivered;
//   2. shapes changed since the last step are rebuilt, and every collider or
//      body a script moved (its transform's world pose differs from the pose
//      last written) is placed where the script put it;
//   3. velocities, forces and settings written to rigid bodies are applied;
//   4. the simulation advances exactly once by the step time;
//   5. dynamic and kinematic bodies write their poses to their transforms;
//   6. trigger events (enter / stay / exit) and contact events
//      (on_collision_enter) go to every component of both objects.
//
// Triggers report every overlapping pair in which at least one collider is
// a trigger, whether or not a rigid body takes part: a ball moved by script
// into a static trigger volume is seen.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace ws {

class Collider;
class Rigidbody;
struct ColliderRecord;
struct BodyRecord;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
};

enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    std::string_view system_name() const override { return "PhysicsWorld"; }

    Vector3 gravity() const { return gravity_; }
    void set_gravity(Vector3 gravity);

    // The nearest collider along a ray. Scripted moves since the last step
    // are taken into account. `direction` need not be unit length.
    bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance = INFINITY,
                 QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycast_all(Vector3 origin, Vector3 direction, float max_distance = INFINITY,
                                        QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders overlapping a sphere, in creation order.
    std::vector<Collider*> overlap_sphere(Vector3 center, float radius,
                                          QueryTriggers triggers = QueryTriggers::Collide);

    // Steps taken so far.
    uint64_t step_count() const { return step_count_; }
    // Trigger pairs overlapping after the last step (for tools and tests).
    size_t trigger_pair_count() const { return trigger_pairs_.size(); }

    // System hooks.
    void fixed_step(World& world, float dt) override;
    void on_object_destroyed(World& world, GameObject& object) override;
    void on_component_destroyed(World& world, Component& component) override;

    // The physics world of a world, or nullptr.
    static PhysicsWorld* of(World& world);

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

public:
    using PairKey = std::pair<uint64_t, uint64_t>; // collider serials, low first

private:
    struct TriggerPair {
        PairKey key;
        Collider* a;
        Collider* b;
        bool entered;       // enter was delivered, so an exit is owed
        bool stays = false; // overlapped in the step before too
    };
    struct StepKey {
        PairKey key;
        bool stays;
    };
    struct Contact {
        PairKey key;
        Collider* a; // the lower serial
        Collider* b;
        Vector3 point;
        Vector3 normal; // towards a
        float depth;
        uint32_t order; // found in this order in the step
    };

    void register_collider(Collider& collider);
    void unregister_collider(Collider& collider);
    void collider_changed(Collider& collider);
    void register_body(Rigidbody& body);
    void unregister_body(Rigidbody& body);
    void mark_subtree_dirty(GameObject& object);

    void scan_once(World& world);
    void prepare();
    void rebuild_body(BodyRecord& record);
    void sync_scripted_poses();
    void apply_body_inputs(float dt);
    void write_back();
    static PairKey key_of(const Collider& a, const Collider& b);
    void refresh_bounds();
    void collect_trigger_pairs(std::vector<TriggerPair>& out);
    void collect_contacts(std::vector<Contact>& out);
    void deliver_trigger_events(World& world);
    void deliver_contacts(World& world);
    void flush_pending_exits(World& world);
    void forget_pairs_of(Collider& collider);

    std::unique_ptr<Impl> impl_;
    World* world_ = nullptr;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool scanned_ = false;
    uint64_t step_count_ = 0;
    uint64_t next_serial_ = 1;

    bool aabbs_stale_ = false; // bodies moved since Bullet's bounds were updated

    // Pair state, each list in key order. The step's lists are kept between
    // steps so their storage is reused.
    std::vector<TriggerPair> trigger_pairs_;
    std::vector<TriggerPair> trigger_now_;
    std::vector<TriggerPair> exits_;
    std::vector<StepKey> keys_;
    std::vector<TriggerPair> pending_exits_; // a = the collider that went away
    std::vector<TriggerPair> exit_batch_;    // the exits being delivered
    bool flushing_ = false;
    std::vector<Contact> touching_;
    std::vector<Contact> contacts_now_;
    std::vector<Contact> starts_;
    bool delivering_ = false;
};

} // namespace ws
