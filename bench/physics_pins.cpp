// The cost of the physics module around Bullet: the same ten-pin rack, ball
// and pin-setter trigger, stepped 3000 times by 0.02 s through the engine's
// components and written directly against Bullet, in one program. Prints
// both times and their ratio (engine / raw), the medians of kRuns runs.
//
//   build/relbench/bench/bench_physics_pins
//
// The raw rack uses what a hand-written game would: the same shapes, masses,
// materials, damping, sleeping thresholds and solver, a ghost object for the
// trigger, continuous collision only on the ball. It reports; it never
// fails on a figure (docs/performance.md has the target).

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
// 3000 steps of 0.02 s are 60 s of simulated time.
constexpr int kSteps = 3000;
// An odd count gives the median a true middle value.
constexpr int kRuns = 7;

// The rack, shared by both sides.
constexpr float kPinSpacing = 0.3048f;   // 12 inches
// About kPinSpacing * sqrt(3) / 2, so neighbouring pins form equilateral triangles.
constexpr float kRowDepth = 0.264f;
constexpr float kPinMass = 1.5f;
constexpr float kPinDrag = 0.1f;
constexpr float kPinAngularDrag = 0.3f;
// The game's pin: a belly and a neck, both cylinders.
struct PinPart {
    float radius, height, centre_y;
};
// Centres are heights above the pin's base: the belly spans 0 to 0.26 and the neck stands on it,
// from 0.26 to 0.38.
constexpr PinPart kPinParts[2] = {{0.06f, 0.26f, 0.13f}, {0.035f, 0.12f, 0.32f}};
constexpr float kBallRadius = 0.11f;
constexpr float kBallMass = 6.0f;
// 0.16 m a step at launch. The ball starts 4 m before the head pin, about 25 steps away.
constexpr float kBallSpeed = 8.0f;
constexpr float kFriction = 0.35f;
constexpr float kBounce = 0.2f;

struct PinSpot {
    float x, z;
};
// Rows of 1, 2, 3 and 4 pins, each centred on x = 0. Row 0 is the head pin at (0, 0); row 3 has x
// = -0.457, -0.152, 0.152 and 0.457 at z = 0.792.
std::vector<PinSpot> rack_spots() {
    std::vector<PinSpot> spots;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            spots.push_back({(static_cast<float>(i) - static_cast<float>(row) * 0.5f) * kPinSpacing,
                             static_cast<float>(row) * kRowDepth});
        }
    }
    return spots;
}

// ------------------------------------------------------------ the engine

std::unique_ptr<ws::World> make_engine_rack() {
    auto world = std::make_unique<ws::World>();
    world->add_system<ws::PhysicsWorld>();
    const ws::PhysicMaterial surface{kFriction, kFriction, kBounce};
    ws::GameObject& lane = world->create_object("Lane");
    // Half of the 0.2 thickness lies above this centre, so the top of the lane is y = 0, where the
    // pins' bases and the ball's underside start.
    lane.transform().set_position({0, -0.1f, 5});
    auto& deck = lane.add_component<ws::BoxCollider>();
    deck.set_size({1.1f, 0.2f, 20});
    deck.set_material(surface);
    ws::GameObject& pit = world->create_object("PinSetter");
    // The volume covers z 1.7 to 2.3, behind the back row at 0.792, so it holds no pin at the
    // start.
    pit.transform().set_position({0, 0.3f, 2.0f});
    auto& volume = pit.add_component<ws::BoxCollider>();
    volume.set_size({1.4f, 0.6f, 0.6f});
    volume.set_is_trigger(true);
    int n = 0;
    for (const PinSpot& spot : rack_spots()) {
        ws::GameObject& pin = world->create_object("Pin" + std::to_string(++n));
        pin.transform().set_position({spot.x, 0, spot.z});
        // Both cylinders sit on the pin's own object, offset only by their centres, so they move
        // as one body.
        for (const PinPart& part : kPinParts) {
            auto& c = pin.add_component<ws::CylinderCollider>();
            c.set_radius(part.radius);
            c.set_height(part.height);
            c.set_center({0, part.centre_y, 0});
            c.set_material(surface);
        }
        auto& rb = pin.add_component<ws::Rigidbody>();
        rb.set_mass(kPinMass);
        rb.set_drag(kPinDrag);
        rb.set_angular_drag(kPinAngularDrag);
    }
    ws::GameObject& ball = world->create_object("Ball");
    ball.transform().set_position({0.06f, kBallRadius, -4});
    auto& sphere = ball.add_component<ws::SphereCollider>();
    sphere.set_radius(kBallRadius);
    sphere.set_material(surface);
    // No drag is set on the ball, so it keeps the component's defaults; the raw side has to spell
    // its damping out.
    auto& rb = ball.add_component<ws::Rigidbody>();
    rb.set_mass(kBallMass);
    rb.set_velocity({0, 0, kBallSpeed});
    return world;
}

// Times the steps alone: the rack is built before the first clock reading and destroyed after the
// second.
double run_engine() {
    auto world = make_engine_rack();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) world->step(kStep);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// ------------------------------------------------------------ raw Bullet

// Bullet's per-step damping that gives v /= (1 + dt * drag), as the engine.
float damping_for(float drag) { return 1.0f - std::pow(1.0f / (1.0f + kStep * drag), 1.0f / kStep); }

// The same rack held directly in Bullet. Member order carries the lifetimes: the dispatcher,
// broadphase and solver come before the world that points at them, and the shapes come before the
// objects that use them, so they are destroyed after them.
struct RawRack {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghost_pairs;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btPairCachingGhostObject trigger;
    int overlaps_seen = 0;

    RawRack() {
        // Bullet then refreshes the bounding boxes of active objects only, so sleeping pins and
        // the lane cost nothing here.
        dynamics.setForceUpdateAllAabbs(false);
        // Without this callback the broadphase does not report pairs to ghost objects, and the
        // trigger's overlap list would stay empty.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        // Bullet boxes take half extents: the engine's 1.1 x 0.2 x 20 lane becomes 0.55, 0.1, 10.
        auto* deck = add_shape(std::make_unique<btBoxShape>(btVector3(0.55f, 0.1f, 10)));
        deck->setMargin(0.02f);
        add_static(deck, btVector3(0, -0.1f, 5));

        auto* volume = add_shape(std::make_unique<btBoxShape>(btVector3(0.7f, 0.3f, 0.3f)));
        trigger.setCollisionShape(volume);
        trigger.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 2.0f)));
        // Bodies pass through the trigger; it only records what overlaps it.
        trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The mask leaves out static objects, so the lane, whose top touches the volume's bottom
        // at y = 0, makes no pair with it.
        dynamics.addCollisionObject(&trigger, btBroadphaseProxy::SensorTrigger,
                                    btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger &
                                        ~btBroadphaseProxy::StaticFilter);

        // A pin: its parts in one compound about the centre of mass (volume
        // weighted), with the margins the engine gives slim cylinders.
        float pin_volume = 0, moment = 0;
        for (const PinPart& part : kPinParts) {
            const float v = 3.14159265f * part.radius * part.radius * part.height;
            pin_volume += v;
            moment += v * part.centre_y;
        }
        // About 0.156 with these parts. The belly holds some 86% of the volume and pulls the
        // centre down towards its own 0.13.
        const float com_y = moment / pin_volume;
        auto* pin = static_cast<btCompoundShape*>(add_shape(std::make_unique<btCompoundShape>(true, 2)));
        for (const PinPart& part : kPinParts) {
            auto* cylinder = add_shape(
                std::make_unique<btCylinderShape>(btVector3(part.radius, 0.5f * part.height, part.radius)));
            // A fifth of the smaller half dimension, capped at 0.04: 0.012 for the belly and 0.007
            // for the neck.
            cylinder->setMargin(std::min(0.04f, 0.2f * std::min(part.radius, 0.5f * part.height)));
            // Children are placed relative to the centre of mass, since Bullet takes a body's
            // origin as that point: the belly at about -0.026, the neck at 0.164.
            pin->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, part.centre_y - com_y, 0)),
                               cylinder);
        }
        btVector3 pin_inertia;
        // Worked out once; the ten pins share one shape and one inertia.
        pin->calculateLocalInertia(kPinMass, pin_inertia);
        for (const PinSpot& spot : rack_spots()) {
            // Raising the origin by com_y puts the pin's base back on the lane at y = 0.
            btRigidBody& rb = add_body(pin, kPinMass, pin_inertia, btVector3(spot.x, com_y, spot.z));
            // A drag of 0.1 becomes a damping of about 0.095. Bullet scales velocity by (1 -
            // damping)^dt, which over 0.02 s gives 1 / 1.002, the engine's factor.
            rb.setDamping(damping_for(kPinDrag), damping_for(kPinAngularDrag));
        }

        auto* ball_shape = add_shape(std::make_unique<btSphereShape>(kBallRadius));
        btVector3 ball_inertia;
        ball_shape->calculateLocalInertia(kBallMass, ball_inertia);
        btRigidBody& ball = add_body(ball_shape, kBallMass, ball_inertia, btVector3(0.06f, kBallRadius, -4));
        ball.setDamping(0, damping_for(0.05f));
        ball.setLinearVelocity(btVector3(0, 0, kBallSpeed));
        // The sweep starts once a step moves the ball more than 0.22 m, which is above 11 m/s; at
        // the launch speed the ordinary contact test does the work.
        ball.setCcdMotionThreshold(2 * kBallRadius);
        ball.setCcdSweptSphereRadius(0.8f * kBallRadius);
    }

    // The objects and the trigger are destroyed before the world, being declared after it, so they
    // must leave it here or it would be left with dangling pointers.
    ~RawRack() {
        for (auto& o : objects) dynamics.removeCollisionObject(o.get());
        dynamics.removeCollisionObject(&trigger);
    }

    // The rack owns the shape and hands back a plain pointer, which stays valid as the vector
    // grows because only the owning pointers move.
    btCollisionShape* add_shape(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    // A plain collision object is static by default and needs no mass. Its mask skips other static
    // objects, which could never push each other.
    void add_static(btCollisionShape* shape, btVector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setFriction(kFriction);
        o->setRestitution(kBounce);
        dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }

    btRigidBody& add_body(btCollisionShape* shape, float mass, btVector3 inertia, btVector3 at) {
        // There is no motion state, so the start position goes in through the info's world
        // transform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_linearSleepingThreshold = 0.05f;
        info.m_angularSleepingThreshold = 0.1f;
        info.m_friction = kFriction;
        info.m_restitution = kBounce;
        auto rb = std::make_unique<btRigidBody>(info);
        btRigidBody& ref = *rb;
        dynamics.addRigidBody(rb.get());
        objects.push_back(std::move(rb));
        return ref;
    }

    void step() {
        // Zero substeps makes Bullet advance by exactly the time given, once per call, without its
        // accumulator or interpolation.
        dynamics.stepSimulation(kStep, 0, kStep);
        // Adds the current count on every step, so an object that stays ten steps in the volume
        // adds ten.
        overlaps_seen += trigger.getNumOverlappingObjects();
    }
};

// Building and tearing down the rack fall outside the timed span, as in run_engine.
double run_raw() {
    RawRack rack;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) rack.step();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// Sorts its own copy and leaves the caller's order alone. Seven values give index 3; the list must
// not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main() {
    std::vector<double> engine, raw;
    // The two sides take turns, so a slow spell of the machine tends to weigh on both. Each run
    // starts from a fresh rack.
    for (int i = 0; i < kRuns; ++i) {
        engine.push_back(run_engine());
        raw.push_back(run_raw());
    }
    const double e = median(engine);
    const double r = median(raw);
    std::printf("ten-pin rack, %d steps of %.2f s (median of %d runs)\n", kSteps, kStep, kRuns);
    std::printf("  engine API   %8.2f ms\n", e);
    std::printf("  raw Bullet   %8.2f ms\n", r);
    // Above 1 the engine is slower: 30 ms against 20 ms prints 1.50 x.
    std::printf("  ratio        %8.2f x\n", e / r);
    return 0;
}
