#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace ws {

namespace {

// Collision groups. Static and kinematic colliders only meet dynamic bodies
// and triggers, so the broadphase never makes a static-static pair.
// Triggers meet everything in the broadphase, whose pair cache is where
// their overlaps are looked for; the dispatcher keeps every pair with a
// trigger out of the simulation (TriggerAwareDispatcher).
constexpr int kGroupDynamic = 1 << 6;
// Bits 6 to 9 stay clear of Bullet's predefined filter groups, which take bits 0 to 5.
constexpr int kGroupStatic = 1 << 7;
constexpr int kGroupKinematic = 1 << 8;
constexpr int kGroupTrigger = 1 << 9;
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;
constexpr int kMaskStaticOrKinematic = kGroupDynamic | kGroupTrigger;
// Bullet makes a pair only when each side's mask holds the other's group, so the kGroupTrigger bit
// in the two masks above is as necessary as the bits listed here.
constexpr int kMaskTrigger = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTrigger;

// What a Bullet object's user pointer points at.
constexpr int kTagCollider = 1;
// The tag decides how the user pointer is cast: kTagCollider means a ColliderRecord, kTagBody a
// BodyRecord. The pointers stay valid while the record lists grow, because each record is held by
// its own unique_ptr.
constexpr int kTagBody = 2;

// Solid pairs closer than this count as touching (the phone engine's
// default contact offset).
constexpr float kTouchDistance = 0.01f;
// Bodies sleep after about two seconds below these speeds: Bullet's own
// linear default (a settled pin rests, not after a minute of creeping),
// and an angular one below Bullet's 1 rad/s, since a tall body that starts
// to tip turns slower than that for its first seconds and would sleep
// leaning (a brushed pin that must still fall).
constexpr float kSleepLinear = 0.8f;  // m/s
constexpr float kSleepAngular = 0.25f; // rad/s
constexpr float kMinExtent = 1e-4f;
// Pairs each event list has room for before it must grow (a rack of pins
// on a lane with a ball, or a court's zones with a ball and two players).
constexpr size_t kReservedPairs = 128;
// Continuous collision is for the bodies that can pass through something in
// one step: compact ones (a ball: its thinnest extent at least this share of
// its largest), and only in a step that moves one farther than this share of
// its thinnest extent. Slower, the discrete test still finds it overlapping
// whatever it ran into; an elongated body (a pin) is long along most of the
// ways it tumbles, and a fast one is knocked about by the contact it makes.
constexpr float kCcdCompactShare = 0.6f;
// Continuous collision engages for a body only in a step that moves it
// farther than this share of its thinnest extent: slower than that, the
// discrete test still finds it overlapping whatever it ran into.
constexpr float kCcdMotionShare = 1.0f;
// Below one half, so that the swept sphere stays inside the body's thinnest extent and does not
// hit things the body itself would clear.
constexpr float kCcdSweptSphereShare = 0.4f;
// Callers may ask for an unlimited ray; the cap keeps its end point finite.
constexpr float kRayLimit = 1e5f;

btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 to_ws(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Normalized on the way in, so rounding in Bullet's rotation does not build up in the object's.
Quaternion to_ws(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()).normalized(); }

Vector3 abs3(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float max3(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

// Per-step damping factor for Bullet (v *= (1 - d)^dt) that gives the phone
// engine's v /= (1 + dt * drag).
// Bodies keep the factors of their last drag and step length (BodyRecord),
// since powf is a cost worth sparing on every body every step.
float damping_for(float drag, float dt) {
    // The dt test also guards the division by dt below.
    if (drag <= 0.0f || dt <= 0.0f) {
        return 0.0f;
    }
    // With drag 1 and dt 0.02 one step should keep 1 / 1.02 = 0.980 of the speed. Raised to 1 / dt
    // = 50 that is about 0.37, so the factor is about 0.63, and Bullet's 0.37^0.02 gives 0.980
    // again.
    const float keep = std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt);
    return mathf::clamp(1.0f - keep, 0.0f, 1.0f);
}

} // namespace

// ------------------------------------------------------------ records

struct ColliderRecord {
    Collider* collider = nullptr;
    // Creation number, from one counter shared with the bodies. It orders the record list, a
    // body's members and the two halves of a PairKey.
    uint64_t serial = 0;
    // Makes the next prepare() look up the owning body again and rebuild the shape. New and reused
    // records start out dirty.
    bool dirty = true;
    BodyRecord* body = nullptr; // a solid part of this body
    // Owned here even when the collider is part of a body. The Bullet body or compound only points
    // at it, so that body has to leave the simulation before this shape is replaced or freed.
    std::unique_ptr<btCollisionShape> shape;
    // Static solids and triggers have an object of their own, placed at the
    // shape's centre.
    std::unique_ptr<btCollisionObject> object;
    Vector3 offset; // shape centre from the object's origin, scaled
    Vector3 built_scale;
    // The pose last handed to Bullet. A transform that differs from it has been moved since, which
    // is how sync_scripted_poses() finds colliders to place again.
    Vector3 last_position;
    Quaternion last_rotation;

    // Back to a new record (for reuse), letting go of its Bullet objects.
    void reset() { *this = ColliderRecord{}; }
};

// What the simulation keeps for one Rigidbody. The compound and placeholder are declared ahead of
// `body`, so on destruction the Bullet body goes before the shapes it may point at.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    uint64_t serial = 0;
    bool dirty = true;
    bool built_kinematic = false;
    // Sorted by serial and not owned. prepare() inserts by binary search, so a member added out of
    // order would break later inserts.
    std::vector<ColliderRecord*> members; // compound child i is members[i]
    // Several solid colliders make a compound; a single one is used as it
    // is (a compound of one loses resting contacts at exact touch).
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder; // for a body without solid colliders
    std::unique_ptr<btRigidBody> body;
    // Bullet's frame of the body: at the centre of mass, turned by
    // frame_rotation from the object's own axes.
    Vector3 center_of_mass;    // in the object's own axes, unscaled
    // The collider's rotation relative to the object when there is a single solid part, identity
    // when there are none or several.
    Quaternion frame_rotation;
    // Kept per kilogram so that a new mass only needs a multiplication in apply_body_inputs(), not
    // a rebuild of the shape.
    Vector3 unit_inertia;      // principal inertia per kilogram
    Vector3 built_scale;
    // The object's pose as last exchanged with Bullet, in either direction. A transform that no
    // longer equals it was moved by something other than the simulation.
    Vector3 last_position;
    Quaternion last_rotation;
    // Bullet's damping factors for these drags and this step length.
    float damped_drag = -1.0f;
    float damped_angular_drag = -1.0f;
    // Negative marks the factors as not set, so the next apply_body_inputs() computes them.
    float damped_dt = -1.0f;
    // Velocities when the step began, for contact reports.
    Vector3 step_velocity;
    // For a dynamic body these are read after script inputs went in and before the simulation
    // runs. For a kinematic one write_back() fills in the velocities that Bullet derived from its
    // move.
    Vector3 step_angular_velocity;
    Vector3 step_center;

    // Back to a new record (for reuse), keeping the members list's storage.
    void reset() {
        // The members vector is swapped through the fresh record and back, because clear() keeps
        // its capacity while assigning a new record would throw it away.
        BodyRecord fresh;
        fresh.members.swap(members);
        fresh.members.clear();
        *this = std::move(fresh);
    }
};

// The records behind components, for the helpers below.
struct PhysicsAccess {
    static ColliderRecord* record(const Collider& c) { return c.record_; }
    static BodyRecord* record(const Rigidbody& r) { return r.record_; }
};

namespace {

// Maps what Bullet reports, an object and a child index, to the collider the game knows. A
// compound's child index selects the member; -1 or an index out of range falls back to the first
// member, which is how a body with a single shape resolves. A body without solid colliders gives
// null, so callers must check.
ColliderRecord* record_at(const btCollisionObject* object, int child) {
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == kTagCollider) {
        return static_cast<ColliderRecord*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kTagBody) {
        auto* body = static_cast<BodyRecord*>(object->getUserPointer());
        if (body->members.empty()) {
            return nullptr;
        }
        if (child >= 0 && child < static_cast<int>(body->members.size())) {
            return body->members[static_cast<size_t>(child)];
        }
        return body->members.front();
    }
    return nullptr;
}

// Surfaces meet with the average of their materials.
bool combine_materials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                       const btCollisionObjectWrapper* w1, int, int index1) {
    const ColliderRecord* a = record_at(w0->getCollisionObject(), index0);
    const ColliderRecord* b = record_at(w1->getCollisionObject(), index1);
    if (a && b) {
        const PhysicMaterial& ma = a->collider->material();
        const PhysicMaterial& mb = b->collider->material();
        // Replaces Bullet's own combination, which multiplies the two values. Frictions of 0.6 and
        // 0.2 give 0.4, and a bounciness of 1 against 0 gives 0.5.
        cp.m_combinedFriction = 0.5f * (ma.dynamic_friction + mb.dynamic_friction);
        cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    }
    return true;
}

// A Bullet shape with its volume; rebuild_body() uses the volumes to share out mass and to find
// the centre of mass.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
};

BuiltShape build_shape(const Collider& collider, Vector3 lossy_scale) {
    const Vector3 s = abs3(lossy_scale);
    BuiltShape out;
    switch (collider.kind()) {
    case Collider::Kind::Box: {
        const Vector3 size = static_cast<const BoxCollider&>(collider).size();
        const Vector3 half = Vector3::max(Vector3::scale(size, s) * 0.5f, Vector3(kMinExtent, kMinExtent, kMinExtent));
        // Bullet keeps its margin inside the box and picks it for the size.
        auto box = std::make_unique<btBoxShape>(bt(half));
        out.volume = 8.0f * half.x * half.y * half.z;
        out.shape = std::move(box);
        break;
    }
    case Collider::Kind::Sphere: {
        const float r = std::max(kMinExtent, static_cast<const SphereCollider&>(collider).radius() * max3(s));
        out.shape = std::make_unique<btSphereShape>(r);
        out.volume = 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case Collider::Kind::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        const int axis = static_cast<int>(capsule.direction());
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(kMinExtent, capsule.radius() * across);
        const float cylinder = std::max(0.0f, capsule.height() * s[axis] - 2.0f * r);
        if (axis == 0) {
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (axis == 2) {
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        } else {
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        }
        out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case Collider::Kind::Cylinder: {
        const auto& cylinder = static_cast<const CylinderCollider&>(collider);
        const int axis = static_cast<int>(cylinder.direction());
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(kMinExtent, cylinder.radius() * across);
        const float half = std::max(kMinExtent, 0.5f * cylinder.height() * s[axis]);
        btVector3 extents(r, r, r);
        extents[axis] = half;
        std::unique_ptr<btCylinderShape> shape;
        if (axis == 0) {
            shape = std::make_unique<btCylinderShapeX>(extents);
        } else if (axis == 2) {
            shape = std::make_unique<btCylinderShapeZ>(extents);
        } else {
            shape = std::make_unique<btCylinderShape>(extents);
        }
        // As for boxes, Bullet's own margin for the size, inside the shape.
        out.volume = kPi * r * r * 2.0f * half;
        out.shape = std::move(shape);
        break;
    }
    }
    return out;
}

// Filters colliders that should not take part in events or overlap results although their shape
// may still be in the simulation, such as one whose object is already marked destroyed.
bool collider_live(const Collider* c) {
    return c && c->is_active_and_enabled() && !c->game_object().is_destroyed();
}

// Finds the nearest registered body on the collider's object or above it.
BodyRecord* registered_body_of(const Collider& collider) {
    // The walk starts at the collider's own object. A Rigidbody without a record is passed over
    // and the search goes on upwards, so its colliders join a registered body further up or stay
    // static.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        BodyRecord* found = nullptr;
        t->game_object().for_each_component<Rigidbody>([&found](Rigidbody& body) {
            if (!found) found = PhysicsAccess::record(body);
        });
        if (found) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// ------------------------------------------------------------ Bullet state

namespace {

// The tag is tested along with the flag so that a true result also means the user pointer is a
// ColliderRecord; collect_trigger_pairs() casts it on that basis.
bool is_trigger_object(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 &&
           o->getUserIndex() == kTagCollider;
}

// Pairs with a trigger stay in the broadphase's pair cache, where the step's
// trigger tests find them, but get no contact generation: a trigger needs to
// know whether it overlaps, never where or how deep.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Without this, triggers would get manifolds, and collect_contacts() walks those as solid
    // contacts.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (is_trigger_object(a) || is_trigger_object(b)) {
            return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Each solid part of a body being rebuilt, in the body's own (unscaled)
// axes, with its volume.
struct BodyPart {
    Vector3 offset;
    Quaternion rotation;
    float volume;
};

} // namespace

struct PhysicsWorld::Impl {
    // The parts of the body being rebuilt; kept, so a body that changes in
    // play (a collider switched, a kinematic flag flipped) costs no heap.
    std::vector<BodyPart> part_scratch;
    btDefaultCollisionConfiguration config;
    TriggerAwareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    // Records in serial (creation) order. Serials only grow, so a new one
    // goes at the end; records that went are kept for the next, since
    // pooled objects come and go every few seconds.
    template <class Record>
    struct RecordList {
        std::vector<std::unique_ptr<Record>> live;
        std::vector<std::unique_ptr<Record>> spare;

        Record& add(uint64_t serial) {
            std::unique_ptr<Record> rec;
            if (spare.empty()) {
                rec = std::make_unique<Record>();
            } else {
                rec = std::move(spare.back());
                spare.pop_back();
            }
            rec->serial = serial;
            live.push_back(std::move(rec));
            // Room for every record to be set aside, taken as they are made:
            // a removal (a pin taken off the lane) then needs no heap.
            if (spare.capacity() < live.size()) spare.reserve(live.capacity());
            return *live.back();
        }
        void remove(const Record& rec) {
            const auto it = std::lower_bound(live.begin(), live.end(), rec.serial,
                                             [](const std::unique_ptr<Record>& r, uint64_t s) { return r->serial < s; });
            if (it == live.end() || it->get() != &rec) return;
            std::unique_ptr<Record> gone = std::move(*it);
            live.erase(it);
            gone->reset();
            spare.push_back(std::move(gone));
        }
        auto begin() { return live.begin(); }
        auto end() { return live.end(); }
        void clear() {
            live.clear();
            spare.clear();
        }
    };
    RecordList<ColliderRecord> colliders;
    RecordList<BodyRecord> bodies;

    // Bullet then refreshes the bounds of active objects only. Sleeping and static objects that a
    // script moves therefore need updateSingleAabb(), which sync_scripted_poses() calls.
    Impl() { dynamics.setForceUpdateAllAabbs(false); }

    ~Impl() {
        for (auto& rec : colliders) {
            if (rec->object) {
                dynamics.removeCollisionObject(rec->object.get());
            }
            // Components can outlive this world. With the back pointers cleared, a later
            // unregister finds no record and returns, instead of following a freed one.
            rec->collider->physics_ = nullptr;
            rec->collider->record_ = nullptr;
        }
        for (auto& rec : bodies) {
            if (rec->body) {
                dynamics.removeRigidBody(rec->body.get());
            }
            rec->rigidbody->physics_ = nullptr;
            rec->rigidbody->record_ = nullptr;
        }
        colliders.clear();
        bodies.clear();
    }

    // The broadphase and the world keep raw pointers to the object, so it is removed before it is
    // freed. The shape stays in the record.
    void remove_own_object(ColliderRecord& rec) {
        if (rec.object) {
            dynamics.removeCollisionObject(rec.object.get());
            rec.object.reset();
        }
    }

    // Leaves the members and their shapes in place. As rec.body is then null, the next prepare()
    // rebuilds the body even if the record is not dirty.
    void remove_body(BodyRecord& rec) {
        if (rec.body) {
            dynamics.removeRigidBody(rec.body.get());
            rec.body.reset();
        }
        rec.compound.reset();
    }

    // Turns the object's pose into Bullet's, whose origin is the centre of mass. An unrotated
    // object at (0, 1, 0) with its centre of mass at (0, 0.5, 0) gives a Bullet origin of (0, 1.5,
    // 0).
    static btTransform body_pose(const BodyRecord& rec, Vector3 position, Quaternion rotation) {
        return btTransform(bt(rotation * rec.frame_rotation), bt(position + rotation * rec.center_of_mass));
    }
    // The object's pose from Bullet's.
    static void object_pose(const BodyRecord& rec, const btTransform& pose, Vector3& position,
                            Quaternion& rotation) {
        // The rotation comes first, because the offset back from the centre of mass has to be
        // turned by the object's rotation, not by Bullet's frame.
        rotation = (to_ws(pose.getRotation()) * Quaternion::inverse(rec.frame_rotation)).normalized();
        position = to_ws(pose.getOrigin()) - rotation * rec.center_of_mass;
    }

    // Wakes the dynamic bodies near a static collider that a script moved.
    void wake_near(btCollisionObject& object) {
        // A sleeping body is not simulated, so it would not notice by itself that a collider has
        // arrived against it. The broadphase is searched with the collider's current bounds; the
        // caller places the object first.
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (o->getUserIndex() == kTagBody && !o->isStaticOrKinematicObject()) {
                    o->activate(true);
                }
                return true;
            }
        } waker;
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        broadphase.aabbTest(lo, hi, waker);
    }
};

// ------------------------------------------------------------ life cycle

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // This hook is global to Bullet, not part of one world; each PhysicsWorld installs the same
    // function. Bullet calls it for pairs where an object has CF_CUSTOM_MATERIAL_CALLBACK, a flag
    // set on both kinds of object below.
    gContactAddedCallback = combine_materials;
    impl_->dynamics.setGravity(bt(gravity_));
    // Room for the pairs of a busy scene from the start, so the lists do
    // not grow in the middle of play when a new high is reached.
    for (auto* list : {&trigger_pairs_, &trigger_now_, &exits_, &pending_exits_, &exit_batch_}) {
        list->reserve(kReservedPairs);
    }
    keys_.reserve(kReservedPairs);
    for (auto* list : {&touching_, &contacts_now_, &starts_}) {
        list->reserve(kReservedPairs);
    }
}

// Defined here because Impl is a complete type only in this source, and the unique_ptr needs that
// to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }

void PhysicsWorld::set_gravity(Vector3 gravity) {
    gravity_ = gravity;
    impl_->dynamics.setGravity(bt(gravity));
    for (auto& rec : impl_->bodies) {
        // Zero is set again whatever the body's Bullet flag says, since that flag follows
        // use_gravity_ only at the next apply_body_inputs().
        if (rec->body && !rec->rigidbody->use_gravity_) {
            rec->body->setGravity(btVector3(0, 0, 0));
        }
        if (rec->body) {
            rec->body->activate(true);
        }
    }
}

// Only creates the record. It starts dirty, so the Bullet object appears at the next prepare(), in
// a step or a query. Registering twice does nothing, which lets scan_once() run over components
// that are registered already.
void PhysicsWorld::register_collider(Collider& collider) {
    if (collider.physics_) {
        return;
    }
    world_ = &collider.world();
    ColliderRecord& rec = impl_->colliders.add(next_serial_++);
    rec.collider = &collider;
    collider.physics_ = this;
    collider.record_ = &rec;
}

// The order matters: pairs are forgotten while the collider is known, Bullet lets go of the shape
// next, and only then is the record recycled, which frees the shape. Trigger exits are queued
// here, not sent.
void PhysicsWorld::unregister_collider(Collider& collider) {
    ColliderRecord* rec = collider.record_;
    if (!rec) {
        return;
    }
    forget_pairs_of(collider);
    impl_->remove_own_object(*rec);
    if (rec->body) {
        // The body uses this collider's shape: out until it is rebuilt.
        impl_->remove_body(*rec->body);
        // The other members stay with the body; the dirty flag makes prepare() build it again
        // without this part.
        std::erase(rec->body->members, rec);
        rec->body->dirty = true;
    }
    collider.physics_ = nullptr;
    collider.record_ = nullptr;
    impl_->colliders.remove(*rec);
}

// Only marks the record, so several changes between two steps cost one rebuild. A collider without
// a record is ignored, as it starts dirty when it registers.
void PhysicsWorld::collider_changed(Collider& collider) {
    if (collider.record_) {
        collider.record_->dirty = true;
    }
}

void PhysicsWorld::register_body(Rigidbody& body) {
    if (body.physics_) {
        return;
    }
    world_ = &body.world();
    BodyRecord& rec = impl_->bodies.add(next_serial_++);
    rec.rigidbody = &body;
    body.physics_ = this;
    body.record_ = &rec;
    body.settings_dirty_ = true;
    // Colliders at or below this object may so far have been static or part of a body further up.
    // Marked dirty, they look for their nearest body again and can find this one.
    mark_subtree_dirty(body.game_object());
}

// The Bullet body goes first, while the members' shapes it points at still exist. The record is
// recycled last, because that empties the members list walked here.
void PhysicsWorld::unregister_body(Rigidbody& body) {
    BodyRecord* rec = body.record_;
    if (!rec) {
        return;
    }
    impl_->remove_body(*rec);
    // Its colliders become static (or join a body further up) next step.
    for (ColliderRecord* member : rec->members) {
        member->body = nullptr;
        member->dirty = true;
    }
    body.physics_ = nullptr;
    body.record_ = nullptr;
    impl_->bodies.remove(*rec);
}

// Goes on through child objects that have a body of their own. Their colliders simply find that
// nearer body again, at the price of a rebuild.
void PhysicsWorld::mark_subtree_dirty(GameObject& object) {
    object.for_each_component<Collider>([this](Collider& c) { collider_changed(c); });
    for (const Transform* child : object.transform().children()) {
        mark_subtree_dirty(child->game_object());
    }
}

// Runs in full only once, from the first step or query that knows the world; after that,
// components register themselves.
void PhysicsWorld::scan_once(World& world) {
    if (scanned_) {
        return;
    }
    scanned_ = true;
    world_ = &world;
    // Components enabled before this system was added.
    for (const auto& object : world.objects()) {
        if (!object || object->is_destroyed() || !object->active_in_hierarchy()) {
            continue;
        }
        for (const auto& c : object->components()) {
            if (!c->is_active_and_enabled()) {
                continue;
            }
            if (auto* body = c->as<Rigidbody>()) {
                register_body(*body);
            } else if (auto* collider = c->as<Collider>()) {
                register_collider(*collider);
            }
        }
    }
}

// Lets the other side of a trigger pair hear the exit without waiting for the next step. While
// events are being delivered the flush returns at once, and fixed_step() does it at its end.
void PhysicsWorld::on_object_destroyed(World& world, GameObject&) { flush_pending_exits(world); }

void PhysicsWorld::on_component_destroyed(World& world, Component&) { flush_pending_exits(world); }

// ------------------------------------------------------------ building

namespace {

// Records the pose as it places the object, so that the next sync does not take this placement for
// a script's move.
void place_own_object(ColliderRecord& rec) {
    const Transform& t = rec.collider->transform();
    rec.last_position = t.position();
    rec.last_rotation = t.rotation();
    rec.object->setWorldTransform(
        btTransform(bt(rec.last_rotation), bt(rec.last_position + rec.last_rotation * rec.offset)));
}

} // namespace

// Brings Bullet in line with the components. Colliders go first, since they decide which bodies
// have new members and need rebuilding; poses go last, since they need the rebuilt objects.
// Afterwards each body record has a Bullet body, which the step functions use without a null
// check.
void PhysicsWorld::prepare() {
    Impl& im = *impl_;
    if (world_) {
        scan_once(*world_);
    }

    // Colliders: find where each belongs, build own objects.
    for (auto& recp : im.colliders) {
        ColliderRecord& rec = *recp;
        Collider& c = *rec.collider;
        // Scale is compared on each run because a change to a parent's scale reaches this collider
        // without marking it dirty.
        const Vector3 scale = c.transform().lossy_scale();
        if (scale != rec.built_scale) {
            rec.dirty = true;
        }
        if (!rec.dirty) {
            continue;
        }
        rec.dirty = false;
        // A trigger does not join a body even when it sits below one. It keeps its own object,
        // which sync_scripted_poses() moves along after the body has moved.
        BodyRecord* target = c.is_trigger() ? nullptr : registered_body_of(c);
        if (rec.body && rec.body != target) {
            // Out of the simulation before its shape is replaced.
            im.remove_body(*rec.body);
            std::erase(rec.body->members, &rec);
            rec.body->dirty = true;
            rec.body = nullptr;
        }
        if (target) {
            // A collider that was static or a trigger until now leaves the simulation as an object
            // of its own, or it would be there twice.
            im.remove_own_object(rec);
            if (rec.body != target) {
                auto pos = std::lower_bound(target->members.begin(), target->members.end(), &rec,
                                            [](const ColliderRecord* a, const ColliderRecord* b) {
                                                return a->serial < b->serial;
                                            });
                target->members.insert(pos, &rec);
                rec.body = target;
            }
            // Needed even when the collider stays with the same body: its size, centre or rotation
            // may have changed, and with it the body's centre of mass and inertia.
            target->dirty = true;
            rec.built_scale = scale;
            continue;
        }
        // The old object points at rec.shape, so it has to go before the shape is replaced below.
        im.remove_own_object(rec);
        BuiltShape built = build_shape(c, scale);
        rec.shape = std::move(built.shape);
        rec.built_scale = scale;
        // The object is placed at the shape's centre, so the collider's centre is scaled here once
        // and later only turned and added to the position.
        rec.offset = Vector3::scale(c.center(), scale);
        rec.object = std::make_unique<btCollisionObject>();
        rec.object->setCollisionShape(rec.shape.get());
        rec.object->setUserIndex(kTagCollider);
        rec.object->setUserPointer(&rec);
        int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (c.is_trigger()) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        rec.object->setCollisionFlags(flags);
        place_own_object(rec);
        if (c.is_trigger()) {
            im.dynamics.addCollisionObject(rec.object.get(), kGroupTrigger, kMaskTrigger);
        } else {
            im.dynamics.addCollisionObject(rec.object.get(), kGroupStatic, kMaskStaticOrKinematic);
            // Marked as asleep so that the bounds update of each step passes it by. Its bounds are
            // refreshed one at a time when it is moved.
            rec.object->setActivationState(ISLAND_SLEEPING);
            // A solid that appears, or changes its shape, can reach bodies that were resting there
            // asleep.
            im.wake_near(*rec.object);
        }
    }

    // Bodies: rebuild the changed ones.
    for (auto& recp : im.bodies) {
        BodyRecord& rec = *recp;
        Rigidbody& rb = *rec.rigidbody;
        if (rb.is_kinematic_ != rec.built_kinematic || rb.transform().lossy_scale() != rec.built_scale) {
            rec.dirty = true;
        }
        // The second test catches bodies taken out by remove_body() in the collider loop above or
        // when a collider unregistered.
        if (rec.dirty || !rec.body) {
            rebuild_body(rec);
        }
    }

    sync_scripted_poses();
}

void PhysicsWorld::rebuild_body(BodyRecord& rec) {
    Impl& im = *impl_;
    Rigidbody& rb = *rec.rigidbody;
    Transform& bt_transform = rb.transform();
    im.remove_body(rec);
    rec.dirty = false;
    rec.damped_dt = -1.0f; // the new Bullet body starts undamped
    rec.built_kinematic = rb.is_kinematic_;
    rec.built_scale = bt_transform.lossy_scale();

    const Vector3 body_position = bt_transform.position();
    const Quaternion body_rotation = bt_transform.rotation();
    const Quaternion to_local = Quaternion::inverse(body_rotation);

    std::vector<BodyPart>& parts = im.part_scratch;
    parts.clear();
    float total_volume = 0.0f;
    Vector3 weighted_center;
    for (ColliderRecord* member : rec.members) {
        Collider& c = *member->collider;
        const Transform& ct = c.transform();
        const Vector3 scale = ct.lossy_scale();
        BuiltShape built = build_shape(c, scale);
        member->shape = std::move(built.shape);
        member->built_scale = scale;
        BodyPart part{to_local * (ct.transform_point(c.center()) - body_position), to_local * ct.rotation(), built.volume};
        total_volume += part.volume;
        weighted_center += part.offset * part.volume;
        parts.push_back(part);
    }
    rec.center_of_mass = total_volume > 0.0f ? weighted_center / total_volume : Vector3::zero();

    rec.compound.reset();
    rec.placeholder.reset();
    rec.frame_rotation = Quaternion::identity();
    btCollisionShape* shape = nullptr;
    Vector3 inertia;
    if (parts.empty()) {
        // No solid collider: a point-like body that touches nothing.
        rec.placeholder = std::make_unique<btSphereShape>(0.01f);
        shape = rec.placeholder.get();
        inertia = {0.1f, 0.1f, 0.1f};
    } else if (parts.size() == 1) {
        shape = rec.members[0]->shape.get();
        rec.frame_rotation = parts[0].rotation;
        btVector3 local;
        shape->calculateLocalInertia(1.0f, local);
        inertia = to_ws(local);
    } else {
        rec.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        shape = rec.compound.get();
        for (size_t i = 0; i < parts.size(); ++i) {
            const BodyPart& part = parts[i];
            const Vector3 d = part.offset - rec.center_of_mass;
            rec.compound->addChildShape(btTransform(bt(part.rotation), bt(d)), rec.members[i]->shape.get());
            // Parts share the mass by volume; their inertia is moved to the
            // centre of mass (principal axes of the body's own frame).
            const float share = total_volume > 0.0f ? part.volume / total_volume : 1.0f / parts.size();
            btVector3 local;
            rec.members[i]->shape->calculateLocalInertia(share, local);
            const btMatrix3x3 r(bt(part.rotation));
            for (int k = 0; k < 3; ++k) {
                float ik = 0.0f;
                for (int j = 0; j < 3; ++j) {
                    ik += r[k][j] * r[k][j] * local[j];
                }
                inertia[k] += ik + share * (d.sqr_magnitude() - d[k] * d[k]);
            }
        }
    }
    rec.unit_inertia = inertia;

    const bool kinematic = rb.is_kinematic_;
    const float mass = kinematic ? 0.0f : rb.mass_;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, bt(inertia * mass));
    info.m_startWorldTransform = Impl::body_pose(rec, body_position, body_rotation);
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    rec.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *rec.body;
    body.setUserIndex(kTagBody);
    body.setUserPointer(&rec);
    int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    if (kinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    if (!parts.empty() && !kinematic) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float smallest = std::min(extent.x(), std::min(extent.y(), extent.z()));
        const float largest = std::max(extent.x(), std::max(extent.y(), extent.z()));
        // Only a compact body, in a step that moves it farther than its own
        // thickness, can be carried through something; then it sweeps a
        // sphere (a fast ball through a rack of pins). Other bodies and
        // slower steps cost no sweep.
        if (smallest >= kCcdCompactShare * largest) {
            body.setCcdMotionThreshold(kCcdMotionShare * smallest);
            body.setCcdSweptSphereRadius(kCcdSweptSphereShare * smallest);
        }
    }
    const int group = kinematic ? kGroupKinematic : kGroupDynamic;
    const int mask = parts.empty() ? 0 : (kinematic ? kMaskStaticOrKinematic : kMaskDynamic);
    im.dynamics.addRigidBody(&body, group, mask);
    if (!kinematic) {
        body.setLinearVelocity(bt(rb.velocity_));
        body.setAngularVelocity(bt(rb.angular_velocity_));
    }
    rb.sleeping_ = false; // a rebuilt shape may no longer rest where it was
    rec.last_position = body_position;
    rec.last_rotation = body_rotation;
    rb.settings_dirty_ = true;
}

// Compares each transform with the pose last exchanged and hands Bullet those that differ. The
// comparison is exact, so code that writes a transform on behalf of the simulation has to store
// what the transform then returns, or its own write would count as a teleport here.
void PhysicsWorld::sync_scripted_poses() {
    Impl& im = *impl_;
    for (auto& recp : im.bodies) {
        BodyRecord& rec = *recp;
        const Transform& t = rec.rigidbody->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p == rec.last_position && q == rec.last_rotation) {
            continue;
        }
        // Placed by script: a teleport, keeping the velocity.
        const btTransform pose = Impl::body_pose(rec, p, q);
        rec.body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms. Setting both makes the jump a teleport and not a very fast push.
        rec.body->setInterpolationWorldTransform(pose);
        rec.body->activate(true);
        // Bounds are otherwise refreshed only inside a step, so a query made right after the move
        // would miss the body at its new place.
        im.dynamics.updateSingleAabb(rec.body.get());
        rec.last_position = p;
        rec.last_rotation = q;
    }
    for (auto& recp : im.colliders) {
        ColliderRecord& rec = *recp;
        if (!rec.object) {
            continue;
        }
        const Transform& t = rec.collider->transform();
        if (t.position() == rec.last_position && t.rotation() == rec.last_rotation) {
            continue;
        }
        place_own_object(rec);
        im.dynamics.updateSingleAabb(rec.object.get());
        // A trigger holds nothing up and pushes nothing, so moving one gives a resting body no
        // reason to wake.
        if (!rec.collider->is_trigger()) {
            im.wake_near(*rec.object);
        }
    }
}

// ------------------------------------------------------------ the step

void PhysicsWorld::apply_body_inputs(float dt) {
    for (auto& recp : impl_->bodies) {
        BodyRecord& rec = *recp;
        Rigidbody& rb = *rec.rigidbody;
        btRigidBody& body = *rec.body;
        if (rec.built_kinematic) {
            if (rb.has_target_position_ || rb.has_target_rotation_) {
                const Vector3 p = rb.has_target_position_ ? rb.target_position_ : rec.last_position;
                const Quaternion q = rb.has_target_rotation_ ? rb.target_rotation_ : rec.last_rotation;
                // Only the world transform: the step derives the body's
                // velocity from the move, so it pushes what is in the way.
                body.setWorldTransform(Impl::body_pose(rec, p, q));
            }
            rb.velocity_written_ = rb.angular_velocity_written_ = false;
            rb.linear_ = {};
            rb.angular_ = {};
            rb.wake_request_ = rb.sleep_request_ = false;
            rec.step_velocity = rec.step_angular_velocity = Vector3::zero();
            rec.step_center = to_ws(body.getCenterOfMassPosition());
            continue;
        }
        // A sleeping body nobody wrote to stays as it is: nothing to hand
        // over (most of a settled scene, every step).
        if (!body.isActive() && !rb.settings_dirty_ && !rb.velocity_written_ && !rb.angular_velocity_written_ &&
            !rb.linear_.any() && !rb.angular_.any() && !rb.sleep_request_ && !rb.wake_request_ &&
            rec.damped_drag == rb.drag_ && rec.damped_angular_drag == rb.angular_drag_ && rec.damped_dt == dt) {
            rec.step_velocity = rec.step_angular_velocity = Vector3::zero();
            rec.step_center = to_ws(body.getCenterOfMassPosition());
            continue;
        }
        const RigidbodyConstraints lock = rb.constraints_;
        const Vector3 linear_factor(has_constraint(lock, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                    has_constraint(lock, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                    has_constraint(lock, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
        const Vector3 angular_factor(has_constraint(lock, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                     has_constraint(lock, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                     has_constraint(lock, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
        if (rb.settings_dirty_) {
            rb.settings_dirty_ = false;
            body.setMassProps(rb.mass_, bt(rec.unit_inertia * rb.mass_));
            body.updateInertiaTensor();
            if (rb.use_gravity_) {
                body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(bt(gravity_));
            } else {
                body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                body.setGravity(btVector3(0, 0, 0));
            }
            body.setLinearFactor(bt(linear_factor));
            body.setAngularFactor(bt(angular_factor));
        }
        if (rec.damped_drag != rb.drag_ || rec.damped_angular_drag != rb.angular_drag_ || rec.damped_dt != dt) {
            rec.damped_drag = rb.drag_;
            rec.damped_angular_drag = rb.angular_drag_;
            rec.damped_dt = dt;
            body.setDamping(damping_for(rb.drag_, dt), damping_for(rb.angular_drag_, dt));
        }
        if (rb.velocity_written_) {
            body.setLinearVelocity(bt(Vector3::scale(rb.velocity_, linear_factor)));
            rb.velocity_written_ = false;
        }
        if (rb.angular_velocity_written_) {
            body.setAngularVelocity(bt(Vector3::scale(rb.angular_velocity_, angular_factor)));
            rb.angular_velocity_written_ = false;
        }
        const float mass = rb.mass_;
        if (rb.linear_.any()) {
            body.applyCentralForce(bt(rb.linear_.force + rb.linear_.acceleration * mass));
            body.applyCentralImpulse(bt(rb.linear_.impulse + rb.linear_.velocity_change * mass));
            rb.linear_ = {};
        }
        if (rb.angular_.any()) {
            // Angular acceleration and velocity change ask for the inertia in
            // world axes: I = R diag(I_local) R^T.
            const btMatrix3x3& basis = body.getWorldTransform().getBasis();
            const btVector3 local_inertia = bt(rec.unit_inertia * mass);
            auto times_inertia = [&](Vector3 w) {
                const btVector3 local = basis.transpose() * bt(w);
                return basis * (local * local_inertia);
            };
            body.applyTorque(bt(rb.angular_.force) + times_inertia(rb.angular_.acceleration));
            body.applyTorqueImpulse(bt(rb.angular_.impulse) + times_inertia(rb.angular_.velocity_change));
            rb.angular_ = {};
        }
        if (rb.sleep_request_) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setActivationState(ISLAND_SLEEPING);
        } else if (rb.wake_request_) {
            body.activate(true);
        }
        rb.wake_request_ = rb.sleep_request_ = false;
        rec.step_velocity = to_ws(body.getLinearVelocity());
        rec.step_angular_velocity = to_ws(body.getAngularVelocity());
        rec.step_center = to_ws(body.getCenterOfMassPosition());
    }
}

void PhysicsWorld::write_back() {
    for (auto& recp : impl_->bodies) {
        BodyRecord& rec = *recp;
        Rigidbody& rb = *rec.rigidbody;
        btRigidBody& body = *rec.body;
        Transform& t = rb.transform();
        if (rec.built_kinematic) {
            if (rb.has_target_position_ || rb.has_target_rotation_) {
                if (rb.has_target_position_) t.set_position(rb.target_position_);
                if (rb.has_target_rotation_) t.set_rotation(rb.target_rotation_);
                rb.has_target_position_ = rb.has_target_rotation_ = false;
                rec.last_position = t.position();
                rec.last_rotation = t.rotation();
            }
            rb.velocity_ = to_ws(body.getLinearVelocity());
            rb.angular_velocity_ = to_ws(body.getAngularVelocity());
            rec.step_velocity = rb.velocity_;
            rec.step_angular_velocity = rb.angular_velocity_;
            rb.sleeping_ = false;
            continue;
        }
        if (!body.isActive() && rb.sleeping_) {
            // Asleep since the last step: Bullet moved it not, and holds it
            // still.
            rb.velocity_ = rb.angular_velocity_ = Vector3::zero();
            continue;
        }
        // Locked axes stay exactly where they were.
        btTransform pose = body.getWorldTransform();
        const RigidbodyConstraints lock = rb.constraints_;
        const btTransform before = Impl::body_pose(rec, rec.last_position, rec.last_rotation);
        bool corrected = false;
        const RigidbodyConstraints position_axes[3] = {RigidbodyConstraints::FreezePositionX,
                                                       RigidbodyConstraints::FreezePositionY,
                                                       RigidbodyConstraints::FreezePositionZ};
        for (int k = 0; k < 3; ++k) {
            if (has_constraint(lock, position_axes[k]) && pose.getOrigin()[k] != before.getOrigin()[k]) {
                pose.getOrigin()[k] = before.getOrigin()[k];
                corrected = true;
            }
        }
        if (has_constraint(lock, RigidbodyConstraints::FreezeRotation)) {
            pose.setBasis(before.getBasis());
            corrected = true;
        }
        if (corrected) {
            body.setWorldTransform(pose);
        }
        // Angular speed cap.
        const btVector3 w = body.getAngularVelocity();
        if (rb.max_angular_velocity_ > 0.0f && w.length() > rb.max_angular_velocity_) {
            body.setAngularVelocity(w * (rb.max_angular_velocity_ / w.length()));
        }
        Vector3 p;
        Quaternion q;
        Impl::object_pose(rec, pose, p, q);
        const bool locked_rotation = has_constraint(lock, RigidbodyConstraints::FreezeRotation);
        if (p != rec.last_position || (!locked_rotation && q != rec.last_rotation)) {
            if (locked_rotation) {
                t.set_position(p);
            } else {
                t.set_position_and_rotation(p, q);
            }
            rec.last_position = t.position();
            rec.last_rotation = t.rotation();
        }
        rb.velocity_ = to_ws(body.getLinearVelocity());
        rb.angular_velocity_ = to_ws(body.getAngularVelocity());
        rb.sleeping_ = !body.isActive();
    }
}

// One simulation step with its events. The caller chooses the step length: with zero substeps
// Bullet advances by exactly dt and keeps no leftover time of its own. write_back() has to come
// before sync_scripted_poses(), which would otherwise miss how far the bodies carried their
// triggers, and both come before the pairs are collected from the new poses.
void PhysicsWorld::fixed_step(World& world, float dt) {
    world_ = &world;
    scan_once(world);
    flush_pending_exits(world);
    prepare();
    apply_body_inputs(dt);
    // The step updates every active object's bounds once, and its broadphase
    // pairs are where the trigger tests below look.
    impl_->dynamics.stepSimulation(dt, 0, dt);
    ++step_count_;
    aabbs_stale_ = true;
    write_back();
    // Triggers and static colliders riding on a body follow it now.
    sync_scripted_poses();

    collect_trigger_pairs(trigger_now_);
    // Both lists are complete before a callback runs. Delivery then works from these lists and the
    // records, so a callback that rebuilds Bullet objects through a query cannot disturb it.
    collect_contacts(contacts_now_);

    // While this is set, exits caused by callbacks wait in pending_exits_, so they do not cut into
    // the events being delivered.
    delivering_ = true;
    deliver_trigger_events(world);
    deliver_contacts(world);
    delivering_ = false;
    flush_pending_exits(world);
}

void PhysicsWorld::refresh_bounds() {
    // Bodies the last step moved still have the bounds the step began with
    // (swept to where it predicted them); a query wants where they are.
    prepare();
    // One update serves the queries up to the next step. Objects placed by script in between have
    // their bounds refreshed one by one.
    if (aabbs_stale_) {
        impl_->dynamics.updateAabbs();
        aabbs_stale_ = false;
    }
}

// ------------------------------------------------------------ events

namespace {

// Solid members know their body. A trigger does not, so for it the body is looked up among its
// ancestors.
BodyRecord* body_of_record(const ColliderRecord& rec) {
    return rec.body ? rec.body : registered_body_of(*rec.collider);
}

// Colliders of one object or one body never report each other.
bool may_pair(const ColliderRecord& a, const ColliderRecord& b) {
    if (&a == &b || &a.collider->game_object() == &b.collider->game_object()) {
        return false;
    }
    const BodyRecord* ba = body_of_record(a);
    // Without a body on the first side the pair is accepted, also when neither has one: two null
    // bodies are not the same body.
    return !ba || ba != body_of_record(b);
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> hits;

    // Replaces Bullet's group and mask test, so the probe meets each kind of collider and
    // overlap_sphere() does the filtering afterwards.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != self; }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet also reports points that are merely close.
        if (cp.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet may put the probe on either side of the pair, so the hit is taken from the other
        // one together with its child index.
        if (w0->getCollisionObject() == self) {
            hits.emplace_back(w1->getCollisionObject(), index1);
        } else {
            hits.emplace_back(w0->getCollisionObject(), index0);
        }
        return 0;
    }
};

// Whether a pair touches or overlaps, as the contact test would find it
// (a point at distance <= 0), from one GJK run and no contact point: the
// shapes' cores (without margins) lie no farther apart than the margins.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touching = touching || cp.getDistance() <= 0.0f;
        return 0;
    }
};

// Exact overlap tests of the shapes triggers meet most (a box, a sphere, a
// capsule against a box or one another), asked before GJK: the answer is
// a few dot products where GJK iterates. Boxes are their full extents
// (Bullet keeps their margins inside), spheres and capsules their radii.
enum class Exact { Apart, Touch, Unknown };

// A capsule's core: the segment its radius is swept along.
struct Segment {
    btVector3 p, q;
};
Segment core_of(const btCapsuleShape& c, const btTransform& t) {
    btVector3 half(0, 0, 0);
    half[c.getUpAxis()] = c.getHalfHeight();
    return {t(-half), t(half)};
}

btVector3 closest_on_segment(const Segment& s, const btVector3& x) {
    const btVector3 d = s.q - s.p;
    const btScalar len2 = d.length2();
    const btScalar u = len2 > 0 ? btClamped((x - s.p).dot(d) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return s.p + d * u;
}

// The squared distance of two segments (closest points by clamped
// parameters, as in Ericson's Real-Time Collision Detection, 5.1.9).
btScalar segments_distance2(const Segment& a, const Segment& b) {
    const btVector3 d1 = a.q - a.p, d2 = b.q - b.p, r = a.p - b.p;
    const btScalar aa = d1.length2(), ee = d2.length2(), f = d2.dot(r);
    constexpr btScalar kTiny = 1e-12f;
    btScalar s = 0, t = 0;
    if (aa <= kTiny && ee <= kTiny) return r.length2();
    if (aa <= kTiny) {
        t = btClamped(f / ee, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (ee <= kTiny) {
            s = btClamped(-c / aa, btScalar(0), btScalar(1));
        } else {
            const btScalar bb = d1.dot(d2), denom = aa * ee - bb * bb;
            s = denom > kTiny ? btClamped((bb * f - c * ee) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (bb * s + f) / ee;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / aa, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((bb - c) / aa, btScalar(0), btScalar(1));
            }
        }
    }
    return ((a.p + d1 * s) - (b.p + d2 * t)).length2();
}

bool sphere_box_touch(const btVector3& centre, btScalar radius, const btBoxShape& box, const btTransform& tb) {
    const btVector3 local = tb.invXform(centre);
    const btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 nearest;
    for (int k = 0; k < 3; ++k) nearest[k] = btClamped(local[k], -half[k], half[k]);
    return (local - nearest).length2() <= radius * radius;
}

// Two boxes by the separating axes: the 3 + 3 face normals and their 9
// cross products.
bool boxes_touch(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin(), hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    // b's axes and the centre offset in a's frame.
    const btMatrix3x3 r = ra.transposeTimes(rb);
    const btVector3 t = ra.transpose() * (tb.getOrigin() - ta.getOrigin());
    btMatrix3x3 abs_r;
    constexpr btScalar kParallel = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) abs_r[i][j] = std::fabs(r[i][j]) + kParallel;
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar rb_i = hb[0] * abs_r[i][0] + hb[1] * abs_r[i][1] + hb[2] * abs_r[i][2];
        if (std::fabs(t[i]) > ha[i] + rb_i) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra_j = ha[0] * abs_r[0][j] + ha[1] * abs_r[1][j] + ha[2] * abs_r[2][j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra_j + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar extent_a = ha[i1] * abs_r[i2][j] + ha[i2] * abs_r[i1][j];
            const btScalar extent_b = hb[j1] * abs_r[i][j2] + hb[j2] * abs_r[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > extent_a + extent_b) return false;
        }
    }
    return true;
}

Exact exact_touch(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
    const int ka = a->getShapeType();
    const int kb = b->getShapeType();
    // In the order box < sphere < capsule, so each mixed pair is one case.
    const auto rank = [](int kind) {
        return kind == BOX_SHAPE_PROXYTYPE ? 0 : kind == SPHERE_SHAPE_PROXYTYPE ? 1 : kind == CAPSULE_SHAPE_PROXYTYPE ? 2 : -1;
    };
    if (rank(ka) < 0 || rank(kb) < 0) return Exact::Unknown;
    if (rank(ka) > rank(kb)) return exact_touch(b, tb, a, ta);
    const auto verdict = [](bool touch) { return touch ? Exact::Touch : Exact::Apart; };
    // Each shape is cast to its kind only once its kind is known.
    if (ka == BOX_SHAPE_PROXYTYPE) {
        const auto& box = *static_cast<const btBoxShape*>(a);
        if (kb == BOX_SHAPE_PROXYTYPE) return verdict(boxes_touch(box, ta, *static_cast<const btBoxShape*>(b), tb));
        if (kb == SPHERE_SHAPE_PROXYTYPE) {
            return verdict(sphere_box_touch(tb.getOrigin(), static_cast<const btSphereShape*>(b)->getRadius(), box, ta));
        }
        return Exact::Unknown; // a capsule against a box: GJK
    }
    if (ka == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar ra = static_cast<const btSphereShape*>(a)->getRadius();
        if (kb == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar reach = ra + static_cast<const btSphereShape*>(b)->getRadius();
            return verdict((tb.getOrigin() - ta.getOrigin()).length2() <= reach * reach);
        }
        const auto& capsule_b = *static_cast<const btCapsuleShape*>(b);
        const btScalar reach = ra + capsule_b.getRadius();
        const btVector3 near = closest_on_segment(core_of(capsule_b, tb), ta.getOrigin());
        return verdict((near - ta.getOrigin()).length2() <= reach * reach);
    }
    const auto& capsule_a = *static_cast<const btCapsuleShape*>(a);
    const auto& capsule_b = *static_cast<const btCapsuleShape*>(b);
    const btScalar reach = capsule_a.getRadius() + capsule_b.getRadius();
    return verdict(segments_distance2(core_of(capsule_a, ta), core_of(capsule_b, tb)) <= reach * reach);
}

bool shapes_touch(btCollisionWorld& dynamics, const btCollisionObject& oa, const btCollisionShape* a,
                  const btTransform& ta, const btCollisionObject& ob, const btCollisionShape* b,
                  const btTransform& tb) {
    if (const Exact exact = exact_touch(a, ta, b, tb); exact != Exact::Unknown) {
        return exact == Exact::Touch;
    }
    if (a->isConvex() && b->isConvex()) {
        const auto* ca = static_cast<const btConvexShape*>(a);
        const auto* cb = static_cast<const btConvexShape*>(b);
        btGjkEpaSolver2::sResults result;
        if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), result)) {
            return result.distance <= ca->getMargin() + cb->getMargin();
        }
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
            return true;
        }
    }
    // Not two convex shapes, or GJK gave up: the full contact test.
    TouchCollector touch;
    dynamics.contactPairTest(const_cast<btCollisionObject*>(&oa), const_cast<btCollisionObject*>(&ob), touch);
    return touch.touching;
}

} // namespace

// The smaller serial goes first, so the order of the arguments does not matter: serials 7 and 3
// give {3, 7} either way. Both colliders must be registered, as their records are read unchecked.
PhysicsWorld::PairKey PhysicsWorld::key_of(const Collider& a, const Collider& b) {
    const uint64_t sa = a.record_->serial;
    const uint64_t sb = b.record_->serial;
    return sa < sb ? PairKey{sa, sb} : PairKey{sb, sa};
}

// Lists the trigger overlaps of this moment, sorted by key. Broadphase pairs only mean that bounds
// overlap, so each candidate is then tested with its real shape at its current pose.
void PhysicsWorld::collect_trigger_pairs(std::vector<TriggerPair>& out) {
    out.clear();
    btCollisionWorld& dynamics = impl_->dynamics;
    // One candidate: the trigger's own object against one shape of the other.
    const auto add_candidate = [&](ColliderRecord& trigger, ColliderRecord& other, const btCollisionShape* shape,
                                   const btTransform& pose, const btCollisionObject& other_object) {
        // These cheap tests come before the shape test, which is the costly part.
        if (!collider_live(other.collider) || !may_pair(trigger, other)) {
            return;
        }
        const btCollisionObject& own = *trigger.object;
        if (!shapes_touch(dynamics, own, own.getCollisionShape(), own.getWorldTransform(), other_object, shape,
                          pose)) {
            return;
        }
        Collider* low = trigger.serial < other.serial ? trigger.collider : other.collider;
        Collider* high = low == trigger.collider ? other.collider : trigger.collider;
        // `entered` starts as false; deliver_trigger_events() copies the real value from the pair
        // of the step before.
        out.push_back(TriggerPair{key_of(*low, *high), low, high, false});
    };
    btBroadphasePairArray& pairs = impl_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        const bool t0 = is_trigger_object(o0);
        const bool t1 = is_trigger_object(o1);
        if (!t0 && !t1) {
            continue;
        }
        // The trigger side; with two triggers either will do.
        const btCollisionObject* trigger_object = t0 ? o0 : o1;
        const btCollisionObject* other_object = t0 ? o1 : o0;
        auto& trigger = *static_cast<ColliderRecord*>(trigger_object->getUserPointer());
        if (!collider_live(trigger.collider)) {
            continue;
        }
        if (other_object->getUserIndex() == kTagCollider) {
            auto& other = *static_cast<ColliderRecord*>(other_object->getUserPointer());
            add_candidate(trigger, other, other_object->getCollisionShape(), other_object->getWorldTransform(),
                          *other_object);
        } else if (other_object->getUserIndex() == kTagBody) {
            // Each solid part of the body on its own, as the parts are the
            // colliders the game knows.
            auto& body = *static_cast<BodyRecord*>(other_object->getUserPointer());
            const btTransform& pose = other_object->getWorldTransform();
            for (size_t k = 0; k < body.members.size(); ++k) {
                ColliderRecord& part = *body.members[k];
                // A compound's child has its own transform inside the body. A body with one solid
                // part uses that part's shape directly, so the body's pose is already the part's.
                if (body.compound) {
                    const int child = static_cast<int>(k);
                    add_candidate(trigger, part, body.compound->getChildShape(child),
                                  pose * body.compound->getChildTransform(child), *other_object);
                } else {
                    add_candidate(trigger, part, other_object->getCollisionShape(), pose, *other_object);
                }
            }
        }
    }
    // In key order, once each (two triggers, or one pair through both of a
    // compound's parts of one collider, come twice).
    std::sort(out.begin(), out.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    out.erase(std::unique(out.begin(), out.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
              out.end());
}

void PhysicsWorld::collect_contacts(std::vector<Contact>& out) {
    out.clear();
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // These are the poses after the step, while the points of the manifold are stored in each
        // object's own frame.
        const btTransform& ta = m->getBody0()->getWorldTransform();
        const btTransform& tb = m->getBody1()->getWorldTransform();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The point's distance was measured before the step moved the
            // bodies; what counts is where they are now.
            const btScalar distance = (ta(pt.m_localPointA) - tb(pt.m_localPointB)).dot(pt.m_normalWorldOnB);
            // A small gap still counts, so a resting pair that hovers slightly does not drop out
            // for a step and then report a new enter: a gap of 0.004 is touching, one of 0.02 is
            // not.
            if (distance >= kTouchDistance) {
                continue;
            }
            ColliderRecord* a = record_at(m->getBody0(), pt.m_index0);
            ColliderRecord* b = record_at(m->getBody1(), pt.m_index1);
            if (!a || !b || a->collider->is_trigger() || b->collider->is_trigger() || !may_pair(*a, *b) ||
                !collider_live(a->collider) || !collider_live(b->collider)) {
                continue;
            }
            // Kept with the lower serial first; the normal points towards it.
            const bool flip = a->serial > b->serial;
            Contact contact;
            contact.key = key_of(*a->collider, *b->collider);
            contact.a = flip ? b->collider : a->collider;
            contact.b = flip ? a->collider : b->collider;
            contact.point = to_ws((ta(pt.m_localPointA) + tb(pt.m_localPointB)) * 0.5f);
            const Vector3 normal_towards_a = to_ws(pt.m_normalWorldOnB);
            contact.normal = flip ? -normal_towards_a : normal_towards_a;
            // Signed, so the deepest point has the smallest value: -0.02 sorts ahead of 0.001.
            contact.depth = distance;
            contact.order = static_cast<uint32_t>(out.size());
            out.push_back(contact);
        }
    }
    // One contact per pair: the deepest point, the first found among equals
    // (the order field makes the sort total, so it needs no buffer).
    std::sort(out.begin(), out.end(), [](const Contact& a, const Contact& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    out.erase(std::unique(out.begin(), out.end(), [](const Contact& a, const Contact& b) { return a.key == b.key; }),
              out.end());
}

namespace {

// The objects that hear about a collider's events: its own, and its body's
// when the body sits on an ancestor.
template <class Fn>
void for_each_receiver(World& world, Collider& collider, Fn&& fn) {
    GameObject& own = collider.game_object();
    world.for_each_live_component(own, fn);
    // The record is null once the collider has been unregistered, for instance by an earlier
    // callback. Then only the collider's own object is told.
    const ColliderRecord* rec = PhysicsAccess::record(collider);
    const BodyRecord* body = rec ? body_of_record(*rec) : nullptr;
    // When the body is on the collider's own object, that object has already been told and must
    // not hear the event twice.
    if (body && &body->rigidbody->game_object() != &own) {
        world.for_each_live_component(body->rigidbody->game_object(), fn);
    }
}

Vector3 point_velocity(const ColliderRecord* rec, Vector3 point) {
    const BodyRecord* body = rec ? body_of_record(*rec) : nullptr;
    if (!body) {
        return Vector3::zero();
    }
    // The velocity of a point on a spinning body is v + w x r. With a spin of 2 about y and a
    // point 0.5 along x from the centre, the spin adds (0, 0, -1).
    return body->step_velocity + Vector3::cross(body->step_angular_velocity, point - body->step_center);
}

template <class T>
bool has_key(const std::vector<T>& sorted, const PhysicsWorld::PairKey& key) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                     [](const T& e, const PhysicsWorld::PairKey& k) { return e.key < k; });
    return it != sorted.end() && it->key == key;
}

// Needs a list sorted by key. The pointer leads into the vector and is void as soon as a pair is
// erased, so callers copy what they need before running callbacks.
template <class T>
T* find_key(std::vector<T>& sorted, const PhysicsWorld::PairKey& key) {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key,
                                     [](const T& e, const PhysicsWorld::PairKey& k) { return e.key < k; });
    return it != sorted.end() && it->key == key ? &*it : nullptr;
}

} // namespace

// Compares this step's overlaps with the last and sends exits, then enters, then stays. Both lists
// are sorted by key, as the searches require. After the swap trigger_pairs_ is the current list,
// so a collider disabled in a callback has its pairs removed from the right one.
void PhysicsWorld::deliver_trigger_events(World& world) {
    // Pairs that ended, then this step's pairs in place of the last ones,
    // keeping whether their enter went out.
    exits_.clear();
    for (const TriggerPair& pair : trigger_pairs_) {
        if (!has_key(trigger_now_, pair.key)) {
            exits_.push_back(pair);
        }
    }
    for (TriggerPair& pair : trigger_now_) {
        if (const TriggerPair* before = find_key(trigger_pairs_, pair.key)) {
            pair.entered = before->entered;
            pair.stays = true;
        }
    }
    trigger_pairs_.swap(trigger_now_);

    // exits_ is a list of its own, so a callback that ends further pairs does not change what is
    // being walked.
    for (const TriggerPair& pair : exits_) {
        for_each_receiver(world, *pair.a, [&](Component& c) { c.on_trigger_exit(*pair.b); });
        for_each_receiver(world, *pair.b, [&](Component& c) { c.on_trigger_exit(*pair.a); });
    }
    // Keys copied: a callback may end pairs (a collider disabled), which
    // removes them from trigger_pairs_.
    keys_.clear();
    for (const TriggerPair& pair : trigger_pairs_) keys_.push_back({pair.key, pair.stays});
    for (const StepKey& k : keys_) {
        TriggerPair* pair = find_key(trigger_pairs_, k.key);
        if (!pair || pair->entered) {
            continue;
        }
        // Set before the callbacks: if one of them disables a collider, forget_pairs_of() sees
        // that the enter went out and queues the matching exit.
        pair->entered = true;
        Collider* a = pair->a;
        Collider* b = pair->b;
        for_each_receiver(world, *a, [&](Component& c) { c.on_trigger_enter(*b); });
        // The first side's callbacks may have ended the pair; then the other side is not told of
        // an enter.
        if (has_key(trigger_pairs_, k.key)) {
            for_each_receiver(world, *b, [&](Component& c) { c.on_trigger_enter(*a); });
        }
    }
    for (const StepKey& k : keys_) {
        if (!k.stays) {
            continue; // entered this step
        }
        // Looked up again for each key, since enter and stay callbacks may have removed pairs in
        // the meantime.
        TriggerPair* pair = find_key(trigger_pairs_, k.key);
        if (!pair) {
            continue;
        }
        Collider* a = pair->a;
        Collider* b = pair->b;
        for_each_receiver(world, *a, [&](Component& c) { c.on_trigger_stay(*b); });
        if (has_key(trigger_pairs_, k.key)) {
            for_each_receiver(world, *b, [&](Component& c) { c.on_trigger_stay(*a); });
        }
    }
}

// Reports only pairs that were not touching in the last step. A pair that parts is just missing
// from the new list and sends no event, so the same two colliders count as a new contact when they
// meet again.
void PhysicsWorld::deliver_contacts(World& world) {
    starts_.clear();
    for (const Contact& contact : contacts_now_) {
        if (!has_key(touching_, contact.key)) {
            starts_.push_back(contact);
        }
    }
    // Swapped before the callbacks, so that forget_pairs_of() works on the current list and the
    // check below notices a pair that has gone.
    touching_.swap(contacts_now_);
    for (const Contact& contact : starts_) {
        // Either side may have gone in an earlier callback of this step.
        if (!contact.a->record_ || !contact.b->record_ || !has_key(touching_, contact.key)) {
            continue;
        }
        const Vector3 va = point_velocity(contact.a->record_, contact.point);
        const Vector3 vb = point_velocity(contact.b->record_, contact.point);
        // Each side gets the other's velocity minus its own. A ball falling at 5 m/s onto a static
        // floor sees (0, 0, 0) - (0, -5, 0) = (0, 5, 0), and the floor sees (0, -5, 0).
        Collision for_a{contact.b, contact.b->attached_rigidbody(), contact.point, contact.normal, vb - va};
        Collision for_b{contact.a, contact.a->attached_rigidbody(), contact.point, -contact.normal, va - vb};
        for_each_receiver(world, *contact.a, [&](Component& c) { c.on_collision_enter(for_a); });
        // The first side's callbacks may have unregistered either collider, so both records are
        // checked again before the second side is told.
        if (contact.a->record_ && contact.b->record_) {
            for_each_receiver(world, *contact.b, [&](Component& c) { c.on_collision_enter(for_b); });
        }
    }
}

void PhysicsWorld::forget_pairs_of(Collider& collider) {
    std::erase_if(trigger_pairs_, [&](const TriggerPair& pair) {
        if (pair.a != &collider && pair.b != &collider) {
            return false;
        }
        // A pair whose enter has not gone out is dropped without an exit.
        if (pair.entered) {
            Collider* other = pair.a == &collider ? pair.b : pair.a;
            // The collider that leaves is stored as `a`, unlike elsewhere, where `a` has the lower
            // serial. flush_pending_exits() relies on this to tell the remaining side first.
            pending_exits_.push_back(TriggerPair{pair.key, &collider, other, true});
        }
        return true;
    });
    // Solid contacts have no exit event to queue. If the collider comes back while still touching,
    // that is a new enter.
    std::erase_if(touching_, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
}

void PhysicsWorld::flush_pending_exits(World& world) {
    // flushing_ stops an exit callback that destroys something from starting a second flush inside
    // this one.
    if (delivering_ || flushing_) {
        return; // delivered when the current batch of events is done
    }
    flushing_ = true;
    // Two lists that trade places, so both keep their storage.
    while (!pending_exits_.empty()) {
        // Callbacks may add to pending_exits_ while the batch is walked; the outer loop then takes
        // those as the next batch, until none are left.
        exit_batch_.swap(pending_exits_);
        for (const TriggerPair& pair : exit_batch_) {
            // a went away; b hears it (a's object only if it is still live).
            for_each_receiver(world, *pair.b, [&](Component& c) { c.on_trigger_exit(*pair.a); });
            for_each_receiver(world, *pair.a, [&](Component& c) { c.on_trigger_exit(*pair.b); });
        }
        exit_batch_.clear();
    }
    flushing_ = false;
}

// ------------------------------------------------------------ queries

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attached_rigidbody() : nullptr; }

namespace {

// Decides what queries can see. Bodies hold solid parts only, so the trigger option matters just
// for objects of their own; a body with only its placeholder shape is invisible.
bool query_accepts(const btCollisionObject* object, QueryTriggers triggers) {
    if (object->getUserIndex() == kTagBody) {
        return !static_cast<const BodyRecord*>(object->getUserPointer())->members.empty();
    }
    if (object->getUserIndex() != kTagCollider) {
        return false;
    }
    const auto* rec = static_cast<const ColliderRecord*>(object->getUserPointer());
    return triggers == QueryTriggers::Collide || !rec->collider->is_trigger();
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryTriggers triggers;
    int child = -1;
    ClosestRay(const btVector3& from, const btVector3& to, QueryTriggers t)
        : ClosestRayResultCallback(from, to), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return query_accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // Bullet calls this for hits nearer than the best so far, so the last child stored belongs
        // to the closest hit. For a shape that is not a compound it is -1, which record_at() maps
        // to the first member.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    QueryTriggers triggers;
    // Runs in parallel with Bullet's hit arrays: one entry is added for each hit, so index i means
    // the same hit in both.
    std::vector<int> children;
    AllRays(const btVector3& from, const btVector3& to, QueryTriggers t)
        : AllHitsRayResultCallback(from, to), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return query_accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        children.push_back(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        return AllHitsRayResultCallback::addSingleResult(r, normal_in_world);
    }
};

bool ray_ends(Vector3 origin, Vector3 direction, float max_distance, btVector3& from, btVector3& to,
              float& length) {
    // The distance test is written as a negation so that NaN is refused along with zero and
    // negative values.
    if (direction.sqr_magnitude() < kEpsilon * kEpsilon || !(max_distance > 0.0f)) {
        return false;
    }
    length = std::min(max_distance, kRayLimit);
    from = bt(origin);
    to = bt(origin + direction.normalized() * length);
    return true;
}

} // namespace

// Finds the nearest hit along the ray. `hit` is written only when the result is true, so on a miss
// it keeps what the caller had in it.
bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float max_distance,
                           QueryTriggers triggers) {
    btVector3 from, to;
    float length = 0.0f;
    if (!ray_ends(origin, direction, max_distance, from, to, length)) {
        return false;
    }
    refresh_bounds();
    ClosestRay ray(from, to, triggers);
    impl_->dynamics.rayTest(from, to, ray);
    if (!ray.hasHit()) {
        return false;
    }
    ColliderRecord* rec = record_at(ray.m_collisionObject, ray.child);
    if (!rec) {
        return false;
    }
    hit.point = to_ws(ray.m_hitPointWorld);
    hit.normal = to_ws(ray.m_hitNormalWorld).normalized();
    // The fraction is relative to the capped length that ray_ends() returned, not to max_distance.
    // A fraction of 0.3 on a ray of 50 is a distance of 15.
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = rec->collider;
    return true;
}

// A body made of several colliders can appear once for each part the ray meets. Hits come back
// nearest first, and those at equal distance keep the order in which Bullet found them. A ray
// without direction or length gives an empty list.
std::vector<RaycastHit> PhysicsWorld::raycast_all(Vector3 origin, Vector3 direction, float max_distance,
                                                  QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    btVector3 from, to;
    float length = 0.0f;
    if (!ray_ends(origin, direction, max_distance, from, to, length)) {
        return hits;
    }
    refresh_bounds();
    AllRays ray(from, to, triggers);
    impl_->dynamics.rayTest(from, to, ray);
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i) {
        ColliderRecord* rec = record_at(ray.m_collisionObjects[i], ray.children[static_cast<size_t>(i)]);
        if (!rec) {
            continue;
        }
        RaycastHit hit;
        hit.point = to_ws(ray.m_hitPointWorld[i]);
        hit.normal = to_ws(ray.m_hitNormalWorld[i]).normalized();
        hit.distance = ray.m_hitFractions[i] * length;
        hit.collider = rec->collider;
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(Vector3 center, float radius, QueryTriggers triggers) {
    std::vector<Collider*> out;
    // Refuses negative radii and NaN. A radius of zero is allowed and is raised to the smallest
    // probe below.
    if (!(radius >= 0.0f)) {
        return out;
    }
    refresh_bounds();
    btSphereShape sphere(std::max(kMinExtent, radius));
    // The probe lives on the stack and is not added to the world; the contact test takes it as a
    // stand-alone object.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    OverlapCollector collector;
    collector.self = &probe;
    impl_->dynamics.contactTest(&probe, collector);
    // The contact test can report one collider several times, once per contact point. Keying by
    // serial leaves one entry each and returns them in creation order, whatever order Bullet found
    // them in.
    std::map<uint64_t, Collider*> found;
    for (const auto& [object, child] : collector.hits) {
        if (!query_accepts(object, triggers)) {
            continue;
        }
        if (ColliderRecord* rec = record_at(object, child); rec && collider_live(rec->collider)) {
            found.emplace(rec->serial, rec->collider);
        }
    }
    for (const auto& [serial, collider] : found) out.push_back(collider);
    return out;
}

} // namespace ws
