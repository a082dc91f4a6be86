// The physics module against Bullet at its defaults: the game's ten-pin
// rack (two-cylinder pins, a ball, the lane's deck, the pin setter's
// trigger) stepped 3000 times by 0.02 s through the engine's components,
// and the same shapes written directly on Bullet as its samples do it
// (default sleeping thresholds and margins, no continuous collision).
// Prints both times, their ratio and the pins each side knocked down
// (judged as the pin setter judges them), then a scaling table of 1, 4,
// 16 and 64 racks side by side with the cost per body and step.
//
//   build/relbench/bench/bench_physics_pins
//
// It reports; it never fails on a figure (docs/performance.md has the
// target: the engine at most 1.2 times bare Bullet, the same pins down).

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

// Both sides advance by this same step, and damping_for derives Bullet's damping from it. Together
// with kSteps it makes a run cover 60 simulated seconds.
constexpr float kStep = 0.02f;
constexpr int kSteps = 3000;
// Keep this and kScalingRuns odd and above zero: measure takes the element at size / 2 as the
// median, index 3 of 7 here and index 1 of 3 there.
constexpr int kRuns = 7;        // the single rack
constexpr int kScalingRuns = 3; // each row of the scaling table

// The rack, shared by both sides.
constexpr float kPinSpacing = 0.3048f; // 12 inches
// About kPinSpacing times the square root of 3 over 2 (0.3048 * 0.866 = 0.264), so neighbouring
// pins form equilateral triangles.
constexpr float kRowDepth = 0.264f;
constexpr float kPinMass = 1.5f;
constexpr float kPinDrag = 0.1f;
constexpr float kPinAngularDrag = 0.3f;
// The game's pin: a belly and a neck, both cylinders.
struct PinPart {
    float radius, height, centre_y;
};
constexpr PinPart kPinParts[2] = {{0.06f, 0.26f, 0.13f}, {0.035f, 0.12f, 0.32f}};
constexpr float kBallRadius = 0.11f;
constexpr float kBallMass = 6.0f;
constexpr float kBallSpeed = 8.0f;
constexpr float kBallAngularDrag = 0.05f;
constexpr float kFriction = 0.35f;
constexpr float kBounce = 0.2f;
// Must stay wider than the widest thing in a rack, the 1.4 trigger, or neighbouring racks would
// touch and stop being independent.
constexpr float kLaneGap = 2.0f; // racks side by side, this far apart
// Ten pins and a ball. The deck and the trigger are left out, so the cost per body counts moving
// bodies only.
constexpr int kBodiesPerRack = 11;

struct PinSpot {
    float x, z;
};
// Row r holds r + 1 pins centred on x = 0, with the head pin at the origin. The last row (r = 3)
// gives x = -0.4572, -0.1524, 0.1524 and 0.4572 at z = 0.792.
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

// The pin setter's rule: tilted (a quaternion x or z beyond 0.1) or off
// the deck.
bool pin_is_down(float qx, float qz, float y) { return std::fabs(qx) > 0.1f || std::fabs(qz) > 0.1f || !(y >= -0.03f); }

// The result of one run: wall time of the stepping alone, and the pins down summed over all racks.
struct Outcome {
    double ms = 0;
    int pins_down = 0;
};

// ------------------------------------------------------------ the engine

struct EngineRacks {
    std::unique_ptr<ws::World> world = std::make_unique<ws::World>();
    std::vector<ws::GameObject*> pins;

    explicit EngineRacks(int racks) {
        world->add_system<ws::PhysicsWorld>();
        const ws::PhysicMaterial surface{kFriction, kFriction, kBounce};
        for (int r = 0; r < racks; ++r) {
            const float x0 = static_cast<float>(r) * kLaneGap;
            ws::GameObject& lane = world->create_object("Lane");
            // The box is 0.2 thick and centred at -0.1, so its top lies at y = 0, where the pins
            // stand. It runs from z = -5 to 15, which puts the ball's start at z = -4 on it.
            lane.transform().set_position({x0, -0.1f, 5});
            auto& deck = lane.add_component<ws::BoxCollider>();
            deck.set_size({1.1f, 0.2f, 20});
            deck.set_material(surface);
            ws::GameObject& pit = world->create_object("PinSetter");
            // The volume spans z = 1.7 to 2.3, behind the last row at 0.792, so standing pins
            // start outside it.
            pit.transform().set_position({x0, 0.3f, 2.0f});
            auto& volume = pit.add_component<ws::BoxCollider>();
            volume.set_size({1.4f, 0.6f, 0.6f});
            volume.set_is_trigger(true);
            for (const PinSpot& spot : rack_spots()) {
                ws::GameObject& pin = world->create_object("Pin");
                // The object's origin is the pin's foot, and each part is raised by its own
                // centre_y. BareRacks places its bodies by centre of mass instead and converts
                // back when it judges them.
                pin.transform().set_position({x0 + spot.x, 0, spot.z});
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
                rb.set_max_angular_velocity(0); // no cap: Bullet's bodies have none
                pins.push_back(&pin);
            }
            ws::GameObject& ball = world->create_object("Ball");
            // The ball rests on the deck, its centre one radius up. The 0.06 offset makes it meet
            // the head pin off centre; BareRacks must use the same start for the pin counts to be
            // comparable.
            ball.transform().set_position({x0 + 0.06f, kBallRadius, -4});
            auto& sphere = ball.add_component<ws::SphereCollider>();
            sphere.set_radius(kBallRadius);
            sphere.set_material(surface);
            auto& rb = ball.add_component<ws::Rigidbody>();
            rb.set_mass(kBallMass);
            rb.set_angular_drag(kBallAngularDrag);
            rb.set_max_angular_velocity(0);
            rb.set_velocity({0, 0, kBallSpeed});
        }
    }

    Outcome run() {
        Outcome out;
        // The clock covers the stepping only; building the racks and judging the pins stay outside
        // it.
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) world->step(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        out.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        for (const ws::GameObject* pin : pins) {
            const ws::Quaternion q = pin->transform().rotation();
            // A quaternion's x and z are the axis components times the sine of half the angle, so
            // a pure tilt passes 0.1 at about 11.5 degrees, while spin about the upright axis
            // leaves both at zero. A NaN height fails the y >= -0.03 test and counts as down.
            out.pins_down += pin_is_down(q.x, q.z, pin->transform().position().y) ? 1 : 0;
        }
        return out;
    }
};

// ------------------------------------------------------------ bare Bullet

// Bullet's per-step damping that gives v /= (1 + dt * drag), the game's drag.
float damping_for(float drag) { return 1.0f - std::pow(1.0f / (1.0f + kStep * drag), 1.0f / kStep); }

// Bullet multiplies the two sides' friction and restitution; these give the
// game's combined values for two surfaces of the same material.
const float kBareFriction = std::sqrt(kFriction);
// Each side carries the root, so the product restores the game's value: 0.447 * 0.447 = 0.2, and
// for friction 0.592 * 0.592 = 0.35.
const float kBareBounce = std::sqrt(kBounce);

// Member order matters. The dispatcher and the world take the addresses of members declared above
// them, and destruction runs in reverse, so triggers and objects go before the shapes they point
// to, and all of these before the world.
struct BareRacks {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghost_pairs;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> triggers;
    std::vector<btRigidBody*> pins;
    // Height of a pin's centre of mass above its foot, about 0.156 here. The constructor sets it,
    // and run needs it to find the foot again.
    float com_y = 0;
    int overlaps_seen = 0;

    explicit BareRacks(int racks) {
        // Without this callback Bullet does not fill the ghost objects' overlap lists, so it is
        // set before any trigger is added.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        // Bullet's boxes and cylinders take half extents: 0.55, 0.1, 10 is the engine side's 1.1,
        // 0.2, 20. The shapes are built once and shared by all racks.
        auto* deck = add_shape(std::make_unique<btBoxShape>(btVector3(0.55f, 0.1f, 10)));
        auto* volume = add_shape(std::make_unique<btBoxShape>(btVector3(0.7f, 0.3f, 0.3f)));
        // A pin: its parts in one compound about the centre of mass (volume
        // weighted); Bullet picks the cylinders' margins.
        float pin_volume = 0, moment = 0;
        for (const PinPart& part : kPinParts) {
            const float v = 3.14159265f * part.radius * part.radius * part.height;
            pin_volume += v;
            moment += v * part.centre_y;
        }
        com_y = moment / pin_volume;
        auto* pin = static_cast<btCompoundShape*>(add_shape(std::make_unique<btCompoundShape>(true, 2)));
        for (const PinPart& part : kPinParts) {
            auto* cylinder = add_shape(
                std::make_unique<btCylinderShape>(btVector3(part.radius, 0.5f * part.height, part.radius)));
            // Children sit relative to the centre of mass, because Bullet treats a body's origin
            // as that point: the belly lands at about -0.026 and the neck at +0.164.
            pin->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, part.centre_y - com_y, 0)),
                               cylinder);
        }
        btVector3 pin_inertia;
        // Needs both children in place, since a compound works out its inertia from its overall
        // bounding box.
        pin->calculateLocalInertia(kPinMass, pin_inertia);
        auto* ball_shape = add_shape(std::make_unique<btSphereShape>(kBallRadius));
        btVector3 ball_inertia;
        ball_shape->calculateLocalInertia(kBallMass, ball_inertia);

        for (int r = 0; r < racks; ++r) {
            const float x0 = static_cast<float>(r) * kLaneGap;
            add_static(deck, btVector3(x0, -0.1f, 5));
            auto trigger = std::make_unique<btPairCachingGhostObject>();
            trigger->setCollisionShape(volume);
            trigger->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x0, 0.3f, 2.0f)));
            // Pins and ball pass through the volume, yet their overlaps are still recorded.
            trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            dynamics.addCollisionObject(trigger.get(), btBroadphaseProxy::SensorTrigger,
                                        btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
            triggers.push_back(std::move(trigger));
            for (const PinSpot& spot : rack_spots()) {
                // Lifting the body by com_y puts the pin's foot at y = 0, level with the deck's
                // top.
                btRigidBody& rb = add_body(pin, kPinMass, pin_inertia, btVector3(x0 + spot.x, com_y, spot.z));
                // Bullet scales velocity by (1 - damping) ^ dt each step. Drag 0.1 gives damping
                // of about 0.095, and 0.905 ^ 0.02 = 0.998 = 1 / (1 + 0.02 * 0.1).
                rb.setDamping(damping_for(kPinDrag), damping_for(kPinAngularDrag));
                pins.push_back(&rb);
            }
            btRigidBody& ball = add_body(ball_shape, kBallMass, ball_inertia, btVector3(x0 + 0.06f, kBallRadius, -4));
            ball.setDamping(0, damping_for(kBallAngularDrag));
            ball.setLinearVelocity(btVector3(0, 0, kBallSpeed));
        }
    }

    // The world keeps raw pointers and outlives both vectors during destruction, so everything is
    // taken out of it while the objects still exist.
    ~BareRacks() {
        for (auto& o : objects) dynamics.removeCollisionObject(o.get());
        for (auto& t : triggers) dynamics.removeCollisionObject(t.get());
    }

    // Takes ownership and returns a plain pointer, which stays valid when the vector grows because
    // only the owning pointers move, not the shapes.
    btCollisionShape* add_shape(std::unique_ptr<btCollisionShape> shape) {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    void add_static(btCollisionShape* shape, btVector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setFriction(kBareFriction);
        o->setRestitution(kBareBounce);
        dynamics.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }

    btRigidBody& add_body(btCollisionShape* shape, float mass, btVector3 inertia, btVector3 at) {
        // There is no motion state, so the start pose comes from info and run reads the pose from
        // the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_friction = kBareFriction;
        info.m_restitution = kBareBounce;
        auto rb = std::make_unique<btRigidBody>(info);
        // Taken before the move below empties rb; the body stays at the same heap address, so the
        // reference remains good.
        btRigidBody& ref = *rb;
        dynamics.addRigidBody(rb.get());
        objects.push_back(std::move(rb));
        return ref;
    }

    Outcome run() {
        Outcome out;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            // With zero substeps Bullet takes exactly one step of the given length, without
            // accumulating or interpolating time, which matches one world->step(kStep).
            dynamics.stepSimulation(kStep, 0, kStep);
            // Reading the overlap counts falls inside the timed loop, so it is part of this side's
            // cost.
            for (const auto& t : triggers) overlaps_seen += t->getNumOverlappingObjects();
        }
        const auto t1 = std::chrono::steady_clock::now();
        out.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        for (const btRigidBody* pin : pins) {
            const btTransform& pose = pin->getWorldTransform();
            const btQuaternion q = pose.getRotation();
            // Goes from the centre of mass back to the foot along the pin's own axis, so the
            // height means the same as the engine's object position. An upright pin at y = 0.156
            // gives 0.
            const btVector3 origin = pose.getOrigin() - pose.getBasis() * btVector3(0, com_y, 0);
            out.pins_down += pin_is_down(q.x(), q.z(), origin.y()) ? 1 : 0;
        }
        return out;
    }
};

struct Row {
    double engine_ms, bare_ms;
    int engine_down, bare_down;
};

// Medians of `runs` interleaved runs of each side; the pins down of the
// last (every run gives the same).
Row measure(int racks, int runs) {
    std::vector<double> engine, bare;
    Row row{};
    for (int i = 0; i < runs; ++i) {
        // Each pass builds new racks, because run leaves its world 60 seconds on with the pins
        // already hit.
        EngineRacks e(racks);
        const Outcome eo = e.run();
        BareRacks b(racks);
        const Outcome bo = b.run();
        engine.push_back(eo.ms);
        bare.push_back(bo.ms);
        row.engine_down = eo.pins_down;
        row.bare_down = bo.pins_down;
    }
    std::sort(engine.begin(), engine.end());
    std::sort(bare.begin(), bare.end());
    row.engine_ms = engine[engine.size() / 2];
    row.bare_ms = bare[bare.size() / 2];
    return row;
}

} // namespace

int main() {
    const Row one = measure(1, kRuns);
    std::printf("ten-pin rack, %d steps of %.2f s (median of %d runs)\n", kSteps, kStep, kRuns);
    std::printf("                  time      pins down\n");
    std::printf("  engine API   %8.2f ms   %2d of 10\n", one.engine_ms, one.engine_down);
    std::printf("  bare Bullet  %8.2f ms   %2d of 10   (Bullet's defaults, the same shapes)\n", one.bare_ms,
                one.bare_down);
    std::printf("  ratio        %8.2f x\n\n", one.engine_ms / one.bare_ms);

    std::printf("racks side by side (median of %d runs)\n", kScalingRuns);
    std::printf("%6s %7s %11s %11s %7s %13s %13s %12s\n", "racks", "bodies", "engine ms", "Bullet ms", "ratio",
                "engine us/bs", "Bullet us/bs", "pins down");
    for (const int racks : {1, 4, 16, 64}) {
        const Row row = measure(racks, kScalingRuns);
        // For 4 racks this is 4 * 11 * 3000 = 132000. The times are in milliseconds, so the factor
        // 1e3 below turns them into microseconds.
        const double body_steps = static_cast<double>(racks) * kBodiesPerRack * kSteps;
        std::printf("%6d %7d %11.2f %11.2f %7.2f %13.3f %13.3f %5d / %-5d\n", racks, racks * kBodiesPerRack,
                    row.engine_ms, row.bare_ms, row.engine_ms / row.bare_ms, row.engine_ms * 1e3 / body_steps,
                    row.bare_ms * 1e3 / body_steps, row.engine_down, row.bare_down);
    }
    std::printf("(us/bs: microseconds per body and step; pins down: engine / Bullet, of %s)\n", "10 a rack");
    return 0;
}
