// Trigger and contact events: who hears them, how often, and what happens
// when a side goes away or changes while they are being delivered.

#include "tests/engine/physics/physics_fixture.h"

namespace wstest {
namespace {

using ws::Vector3;
using Events = std::vector<std::string>;

// How the ball is moved: Script leaves it without a Rigidbody, the other two give it one. The
// expected events are the same for all three.
enum class Mover { Script, Kinematic, DynamicNoGravity };

struct MoverCase {
    const char* name;
    Mover mover;
};

class TriggerVisitTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

// The log is built up step by step: one step gives the enter, three more give three stays, the
// move inside gives a fourth, and leaving gives the exit. The last three steps show that the exit
// is not repeated.
TEST_P(TriggerVisitTest, EnterOnceStayEachStepExitOnce) {
    // The zone reaches from -1 to 1 on each axis. The ball starts at x = -5 with radius 0.25, well
    // clear of it, so the first steps must record nothing.
    ws::GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Recorder& zone_log = recorder(zone);
    ws::GameObject& ball = sphere("Ball", {-5, 0, 0}, 0.25f);
    Recorder& ball_log = recorder(ball);
    Recorder& ball_log2 = recorder(ball); // every component of the object hears
    if (GetParam().mover != Mover::Script) {
        ws::Rigidbody& rb = body(ball);
        rb.set_is_kinematic(GetParam().mover == Mover::Kinematic);
        // Without gravity the dynamic ball stays where the test puts it. Otherwise it would sink
        // between the moves and could leave the zone early.
        rb.set_use_gravity(false);
    }
    steps(3);
    EXPECT_TRUE(zone_log.events.empty());

    ball.transform().set_position({0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(zone_log.events, Events{"enter Ball"});
    EXPECT_EQ(ball_log.events, Events{"enter Zone"});
    steps(3);
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators of macro arguments.
    EXPECT_EQ(zone_log.events, (Events{"enter Ball", "stay Ball", "stay Ball", "stay Ball"}));

    ball.transform().set_position({-0.5f, 0.2f, 0}); // moved inside: still staying
    steps(1);
    EXPECT_EQ(zone_log.count("stay Ball"), 4u);

    ball.transform().set_position({5, 0, 0});
    steps(3);
    EXPECT_EQ(zone_log.events,
              (Events{"enter Ball", "stay Ball", "stay Ball", "stay Ball", "stay Ball", "exit Ball"}));
    EXPECT_EQ(ball_log.events,
              (Events{"enter Zone", "stay Zone", "stay Zone", "stay Zone", "stay Zone", "exit Zone"}));
    EXPECT_EQ(ball_log2.events, ball_log.events);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerVisitTest,
                         ::testing::Values(MoverCase{"Script", Mover::Script}, MoverCase{"Kinematic", Mover::Kinematic},
                                           MoverCase{"Dynamic", Mover::DynamicNoGravity}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerRidingOnAFallingBodyMeetsAStaticTrigger) {
    // A trigger collider on a child of a dynamic body follows the body and
    // reports to the body's object as well.
    ws::GameObject& zone = box("Zone", {0, -3, 0}, {4, 1, 4}, true);
    // The zone spans y from -3.5 to -2.5. Sixty steps are 1.2 seconds, a fall of about 7 m at 9.81
    // m/s², so the ball and its sensor pass right through and the exit can be counted too.
    Recorder& zone_log = recorder(zone);
    ws::GameObject& ball = sphere("Ball", {0, 0, 0}, 0.2f);
    body(ball);
    // This recorder sits on the body's object and the sensor has none of its own, so the count of
    // two below needs the child's event to be passed up to the body.
    Recorder& body_log = recorder(ball);
    ws::GameObject& sensor = world.create_object("Sensor", &ball.transform());
    sensor.add_component<ws::SphereCollider>().set_is_trigger(true);
    steps(60);
    EXPECT_EQ(zone_log.count("enter Ball"), 1u) << "the solid ball";
    EXPECT_EQ(zone_log.count("enter Sensor"), 1u) << "the riding trigger";
    EXPECT_EQ(body_log.count("enter Zone"), 2u) << "both of the body's colliders";
    EXPECT_EQ(zone_log.count("exit Sensor"), 1u);
}

TEST_F(PhysicsTest, SwitchingToATriggerDuringContactEndsTheContact) {
    floor();
    // With radius 0.5 the ball starts 0.1 above the floor and comes to rest with its centre at
    // 0.5.
    ws::GameObject& ball = sphere("Ball", {0, 0.6f, 0}, 0.5f);
    body(ball);
    Recorder& log = recorder(ball);
    steps(30);
    ASSERT_EQ(log.events, Events{"collide Floor"});
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

    // Dropping the landing's event makes the counts below cover only what follows the switch.
    log.clear();
    ball.get_component<ws::SphereCollider>()->set_is_trigger(true);
    steps(1);
    EXPECT_EQ(log.events, Events{"enter Floor"});
    steps(40);
    // The floor's underside is at -1, so a ball of radius 0.5 whose centre is below -1.5 has left
    // it completely. That is why one exit must have been recorded by now.
    EXPECT_LT(ball.transform().position().y, -1.5f) << "it falls through the floor";
    EXPECT_EQ(log.count("enter Floor"), 1u);
    EXPECT_EQ(log.count("exit Floor"), 1u);
    EXPECT_EQ(log.count("collide Floor"), 0u);
}

TEST_F(PhysicsTest, ATriggerMadeSolidAgainEndsItsOverlaps) {
    ws::GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Recorder& zone_log = recorder(zone);
    sphere("Ball", {0, 0, 0}, 0.25f);
    steps(2);
    ASSERT_EQ(zone_log.events, (Events{"enter Ball", "stay Ball"}));
    // The ball is solid too, so the pair no longer has a trigger. The overlap ends with a single
    // exit although nothing moved, and the remaining steps add nothing.
    zone.get_component<ws::BoxCollider>()->set_is_trigger(false);
    steps(3);
    EXPECT_EQ(zone_log.events, (Events{"enter Ball", "stay Ball", "exit Ball"}));
}

// B lies inside A, but neither has a Rigidbody or is a trigger, so even a lasting overlap stays
// silent.
TEST_F(PhysicsTest, StaticPairsWithoutATriggerReportNothing) {
    Recorder& a = recorder(box("A", {0, 0, 0}, {2, 2, 2}));
    Recorder& b = recorder(sphere("B", {0.5f, 0, 0}, 0.5f));
    steps(5);
    EXPECT_TRUE(a.events.empty());
    EXPECT_TRUE(b.events.empty());
}

enum class Leave { DestroyObject, DeactivateObject, DisableCollider, DestroyCollider };

struct LeaveCase {
    const char* name;
    Leave how;
};

// Takes an object out of its overlaps in one of four ways. The two destroy cases only take full
// effect at the end of the frame, while the collider is looked up by its base type, so any shape
// will do.
void leave(ws::GameObject& o, Leave how) {
    switch (how) {
    case Leave::DestroyObject: o.world().destroy(&o); break;
    case Leave::DeactivateObject: o.set_active(false); break;
    case Leave::DisableCollider: o.get_component<ws::Collider>()->set_enabled(false); break;
    case Leave::DestroyCollider: o.world().destroy(o.get_component<ws::Collider>()); break;
    }
}

class LeaveInsideEnterTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveInsideEnterTest, IsSafeAndTheOtherSideHearsOneExit) {
    ws::GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Recorder& zone_log = recorder(zone);
    // Two balls enter in the same step; the first leaves in its own callback.
    ws::GameObject& coin = sphere("Coin", {0, 0, 0}, 0.25f);
    Events coin_events, coin_events_after;
    // The sinks are locals of the test because the recorders are freed along with the coin when it
    // is destroyed. What they heard can still be read afterwards.
    recorder(coin).sink = &coin_events;
    recorder(coin).sink = &coin_events_after; // runs after the one that leaves
    // This reference serves only to install the reaction before the steps. After them it may point
    // to a destroyed recorder, so the checks read the sinks instead.
    Recorder& coin_log = *coin.get_components<Recorder>()[0];
    ws::GameObject& other = sphere("Other", {0.5f, 0, 0}, 0.25f);
    Recorder& other_log = recorder(other);
    const Leave how = GetParam().how;
    // The recorder writes the event down before it calls the reaction, so the enter is kept even
    // when the reaction destroys the object. Acting on "enter" alone keeps the later exit from
    // making the coin leave twice.
    coin_log.react = [how](Recorder& r, const std::string& kind) {
        if (kind == "enter") leave(r.game_object(), how);
    };

    steps(5);
    if (how == Leave::DisableCollider || how == Leave::DestroyCollider) {
        // The object stays active: its components hear the rest of the
        // enter and the exit of the collider that went away.
        EXPECT_EQ(coin_events, (Events{"enter Zone", "exit Zone"}));
        EXPECT_EQ(coin_events_after, (Events{"enter Zone", "exit Zone"}));
    } else {
        // Here the object itself is gone or inactive after the first recorder's reaction, so the
        // second recorder never gets its turn, not even for the enter.
        EXPECT_EQ(coin_events, Events{"enter Zone"});
        EXPECT_TRUE(coin_events_after.empty()) << "a dead object hears nothing further";
    }
    EXPECT_EQ(zone_log.count("enter Coin"), 1u);
    EXPECT_EQ(zone_log.count("exit Coin"), 1u);
    EXPECT_EQ(zone_log.count("stay Coin"), 0u);
    EXPECT_EQ(zone_log.count("enter Other"), 1u);
    // Other enters in the first of the five steps and stays in the remaining four. The coin's
    // leaving in the middle of the delivery must not cost it any event.
    EXPECT_EQ(zone_log.count("stay Other"), 4u);
    EXPECT_EQ(other_log.count("stay Zone"), 4u);
    // Only Zone with Other is left. Coin and Other are both solid and so never form a trigger
    // pair.
    EXPECT_EQ(physics.trigger_pair_count(), 1u);

    steps(5); // after the destruction at the end of the frame
    EXPECT_EQ(zone_log.count("exit Coin"), 1u);
    // Four stays from the first round plus five from this one. The coin's exit count must still be
    // one after its removal.
    EXPECT_EQ(zone_log.count("stay Other"), 9u);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveInsideEnterTest,
                         ::testing::Values(LeaveCase{"DestroyObject", Leave::DestroyObject},
                                           LeaveCase{"DeactivateObject", Leave::DeactivateObject},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider},
                                           LeaveCase{"DestroyCollider", Leave::DestroyCollider}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TheTriggerItselfLeavingInsideItsEnterIsSafe) {
    ws::GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Events zone_events;
    Recorder& zone_log = recorder(zone);
    // The zone's recorder dies with the zone, so its events are read from the sink. The balls
    // survive, and their own recorders can be read directly.
    zone_log.sink = &zone_events;
    zone_log.react = [](Recorder& r, const std::string& kind) {
        if (kind == "enter") r.world().destroy(&r.game_object());
    };
    Recorder& a = recorder(sphere("A", {0, 0, 0}, 0.25f));
    Recorder& b = recorder(sphere("B", {0.3f, 0, 0}, 0.25f));
    steps(4);
    EXPECT_EQ(zone_events, Events{"enter A"}) << "destroyed after its first event";
    // Its overlaps began before it was destroyed: each ball hears the enter
    // and, when the zone is freed at the end of the frame, one exit.
    EXPECT_EQ(a.events, (Events{"enter Zone", "exit Zone"}));
    EXPECT_EQ(b.events, (Events{"enter Zone", "exit Zone"}));
}

TEST_F(PhysicsTest, DeactivatedOutsideAStepTheOtherSideHearsExitOnce) {
    ws::GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    Recorder& zone_log = recorder(zone);
    ws::GameObject& ball = sphere("Ball", {0, 0, 0}, 0.25f);
    steps(2);
    // Deactivating between steps reaches the zone as an exit during the following steps, and the
    // second of them must not report it again.
    ball.set_active(false);
    steps(2);
    EXPECT_EQ(zone_log.events, (Events{"enter Ball", "stay Ball", "exit Ball"}));
    // The ball never moved, so its return to the simulation alone starts the new visit.
    ball.set_active(true);
    steps(1);
    EXPECT_EQ(zone_log.events.back(), "enter Ball") << "back again, a new visit";
}

TEST_F(PhysicsTest, ContactEnterReachesBothBodiesOnce) {
    floor();
    ws::GameObject& a = sphere("A", {0, 0.25f, 0}, 0.25f);
    ws::Rigidbody& ra = body(a);
    ws::GameObject& b = sphere("B", {2, 0.25f, 0}, 0.25f);
    ws::Rigidbody& rb = body(b);
    // The balls settle on the floor before the recorders are added, so the enter of that first
    // contact goes unheard and the floor count below can be zero.
    steps(5);
    Recorder& la = recorder(a);
    Recorder& lb = recorder(b);
    // The centres are 2 m apart and the radii take up 0.5, which leaves a gap of 1.5 m. At 3 m/s
    // that takes about half a second, well within the 1.2 seconds of the 60 steps.
    ra.set_velocity({3, 0, 0});
    steps(60);
    ASSERT_EQ(la.count("collide B"), 1u);
    ASSERT_EQ(lb.count("collide A"), 1u);
    EXPECT_EQ(la.count("collide Floor"), 0u) << "rolling on the floor is one long contact";
    // The two asserts above guarantee that a matching collision exists, so the pointer is not
    // null. The references point into the recorders' lists and would go stale if another step
    // added a collision.
    const ws::Collision& seen_by_a = *la.collision_with("B");
    const ws::Collision& seen_by_b = *lb.collision_with("A");
    EXPECT_EQ(seen_by_a.rigidbody, &rb);
    EXPECT_EQ(seen_by_b.rigidbody, &ra);
    EXPECT_NEAR(seen_by_a.normal.x, -1.0f, 0.05f) << "from B towards A";
    EXPECT_NEAR(seen_by_b.normal.x, 1.0f, 0.05f);
    EXPECT_NEAR(seen_by_a.point.y, 0.25f, 0.02f);
    // B stood at x = 2 with radius 0.25, so its near side was at 1.75.
    EXPECT_NEAR(seen_by_a.point.x, 1.75f, 0.1f) << "between the two, where B stood";
    EXPECT_LT(seen_by_a.relative_velocity.x, -1.5f) << "B closes in on A";
    EXPECT_NEAR(seen_by_b.relative_velocity.x, -seen_by_a.relative_velocity.x, 1e-4f);
    EXPECT_GT(b.transform().position().x, 2.1f) << "the blow moved B";
}

TEST_F(PhysicsTest, DestroyingABodyInsideItsContactEnterIsSafe) {
    ws::GameObject& f = floor();
    Recorder& floor_log = recorder(f);
    ws::GameObject& ball = sphere("Ball", {0, 1, 0}, 0.25f);
    body(ball);
    Events ball_events, ball_events_after;
    Recorder& log = recorder(ball);
    log.sink = &ball_events;
    recorder(ball).sink = &ball_events_after;
    // The reaction destroys the ball on any event, so a second contact event would show up in the
    // sink as an extra entry.
    log.react = [](Recorder& r, const std::string&) { r.world().destroy(&r.game_object()); };
    steps(60);
    EXPECT_EQ(ball_events, Events{"collide Floor"});
    EXPECT_TRUE(ball_events_after.empty()) << "destroyed before its next component's turn";
    // The floor still hears of the contact, although the ball was already marked for destruction
    // by its own callback.
    EXPECT_EQ(floor_log.events, Events{"collide Ball"});
    EXPECT_EQ(world.find("Ball"), nullptr);
}

} // namespace
} // namespace wstest

namespace {

// Two trigger shapes a hair apart or a hair into each other, where their
// bounds overlap either way: the overlap tests (exact for boxes, spheres and
// capsules) must tell the two apart. Shapes: 'b' a 1 m box, 's' a sphere of
// radius 0.5, 'c' a capsule of radius 0.25 and height 1.5 along y.
struct ShapePairCase {
    const char* name;
    char first, second;
    ws::Vector3 second_at;    // the first sits at the origin
    ws::Vector3 second_turn;  // degrees
    bool overlap;
};

class TriggerShapePairTest : public wstest::PhysicsTest, public ::testing::WithParamInterface<ShapePairCase> {
protected:
    // Builds one trigger of the given kind without a Rigidbody. Any letter other than 'b' and 's'
    // makes a capsule, so a new kind needs its own branch. The box keeps its default size, which
    // the cases take to be 1 m.
    void shape(char kind, const std::string& name, ws::Vector3 at, ws::Vector3 turn) {
        ws::GameObject& o = object(name, at);
        o.transform().set_rotation(ws::Quaternion::euler(turn));
        if (kind == 'b') {
            o.add_component<ws::BoxCollider>().set_is_trigger(true);
        } else if (kind == 's') {
            auto& c = o.add_component<ws::SphereCollider>();
            c.set_radius(0.5f);
            c.set_is_trigger(true);
        } else {
            auto& c = o.add_component<ws::CapsuleCollider>();
            c.set_radius(0.25f);
            c.set_height(1.5f);
            c.set_is_trigger(true);
        }
    }
};

// Both shapes are triggers standing still, so a single step is enough to find the pair, and the
// pair count is 1 or 0.
TEST_P(TriggerShapePairTest, OverlapIsFoundExactly) {
    const ShapePairCase& c = GetParam();
    shape(c.first, "A", {0, 0, 0}, {0, 0, 0});
    shape(c.second, "B", c.second_at, c.second_turn);
    steps();
    EXPECT_EQ(physics.trigger_pair_count(), c.overlap ? 1u : 0u);
}

constexpr float kRoot2 = 1.41421356f;
// A sphere off a box's corner along the diagonal: the corner is
// 0.5 * sqrt(3) from the centre.
constexpr float kCornerReach = 0.8660254f + 0.5f;
// Scaled by about 1.366 this puts the sphere's centre near 0.79 on each axis. That is less than
// 0.5 + 0.5, so the bounds overlap whether or not the sphere reaches the corner.
const ws::Vector3 kDiagonal = ws::Vector3(1, 1, 1).normalized();

// Each limit follows from the sizes. Spheres meet at a distance of 1: (0.6, 0.79) is 0.992 away
// and (0.6, 0.81) is 1.008. A sphere on a capsule's end meets it at 0.5 + 0.25 + 0.5 = 1.25, two
// capsules meet at 0.25 + 0.25 = 0.5, and a capsule meets a box's face at 0.5 + 0.25 = 0.75.
// Changing a size in shape() moves these limits, and the cases must move with them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerShapePairTest,
    ::testing::Values(
        ShapePairCase{"BoxesFaceToFaceTouching", 'b', 'b', {0.999f, 0, 0}, {}, true},
        ShapePairCase{"BoxesFaceToFaceApart", 'b', 'b', {1.001f, 0, 0}, {}, false},
        // b turned 45 degrees about y reaches sqrt(2)/2 along x.
        ShapePairCase{"BoxEdgeIntoAFace", 'b', 'b', {0.5f + 0.5f * kRoot2 - 0.002f, 0, 0}, {0, 45, 0}, true},
        ShapePairCase{"BoxEdgeShortOfAFace", 'b', 'b', {0.5f + 0.5f * kRoot2 + 0.002f, 0, 0}, {0, 45, 0}, false},
        ShapePairCase{"SphereIntoABoxCorner", 'b', 's', kDiagonal * (kCornerReach - 0.002f), {}, true},
        ShapePairCase{"SphereOffABoxCorner", 'b', 's', kDiagonal * (kCornerReach + 0.002f), {}, false},
        ShapePairCase{"SpheresTouching", 's', 's', {0.6f, 0.79f, 0}, {}, true},
        ShapePairCase{"SpheresApart", 's', 's', {0.6f, 0.81f, 0}, {}, false},
        // The capsule's core ends 0.5 above its centre.
        ShapePairCase{"SphereOnACapsuleEnd", 'c', 's', {0, 0.5f + 0.749f, 0}, {}, true},
        ShapePairCase{"SphereOffACapsuleEnd", 'c', 's', {0, 0.5f + 0.751f, 0}, {}, false},
        ShapePairCase{"CapsulesCrossedTouching", 'c', 'c', {0.499f, 0, 0}, {90, 0, 0}, true},
        ShapePairCase{"CapsulesCrossedApart", 'c', 'c', {0.501f, 0, 0}, {90, 0, 0}, false},
        ShapePairCase{"CapsulesSideBySideApart", 'c', 'c', {0.501f, 0.3f, 0}, {}, false},
        ShapePairCase{"CapsuleIntoABox", 'b', 'c', {0.74f, 0, 0}, {}, true},
        ShapePairCase{"CapsuleBesideABox", 'b', 'c', {0.76f, 0, 0}, {}, false}),
    [](const ::testing::TestParamInfo<ShapePairCase>& info) { return std::string(info.param.name); });

} // namespace
