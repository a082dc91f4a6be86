// Rigid bodies: falling and resting, forces in each mode, drag, gravity,
// axis locks, kinematic moves and shapes that follow the object's scale.

#include "tests/engine/physics/physics_fixture.h"

namespace wstest {
namespace {

using ws::ForceMode;
using ws::RigidbodyConstraints;
using ws::Vector3;

TEST_F(PhysicsTest, SphereReleasedFromTwoMetresLandsOnTheFloorAndRests) {
    floor();
    ws::GameObject& ball = sphere("Ball", {0, 2, 0}, 0.5f);
    ws::Rigidbody& rb = body(ball);
    Recorder& log = recorder(ball);

    // With gravity near 9.81 the ball has dropped about 1.25 m and moves at about 4.9 m/s, which
    // places it between the two height bounds.
    steps(25); // 0.5 s: still in the air
    EXPECT_LT(ball.transform().position().y, 1.0f);
    EXPECT_GT(ball.transform().position().y, 0.6f);
    EXPECT_LT(rb.velocity().y, -4.0f);

    steps(250); // 5 s more
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(rb.velocity().magnitude(), 0.01f);
    EXPECT_TRUE(rb.is_sleeping());

    // Comparing the whole list shows that the landing is reported once, with no repeat while the
    // ball rests. It has to be an ASSERT, because the next line indexes the first collision and
    // must not run on an empty list.
    ASSERT_EQ(log.events, std::vector<std::string>{"collide Floor"});
    const ws::Collision& hit = log.collisions[0];
    EXPECT_EQ(hit.rigidbody, nullptr) << "the floor is static";
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.06f) << "where they met, within the step's penetration";
    // Falling 1.5 m: about 5.4 m/s, the floor coming up at the ball.
    EXPECT_NEAR(hit.relative_velocity.y, 5.4f, 0.4f);
}

// Resting height is half the scaled size: the ball's radius 0.5 times 2 gives 1.0, and the crate's
// height 1 times 0.5, halved, gives 0.25.
TEST_F(PhysicsTest, ShapesGrowWithTheObjectsScale) {
    floor();
    ws::GameObject& ball = sphere("Ball", {0, 3, 0}, 0.5f);
    ball.transform().set_local_scale({2, 2, 2});
    body(ball);
    ws::GameObject& crate = box("Crate", {3, 3, 0}, {1, 1, 1});
    crate.transform().set_local_scale({1, 0.5f, 1});
    body(crate);
    steps(200);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.02f);

    // A scale changed at run time rebuilds the shape.
    ball.transform().set_local_scale({1, 1, 1});
    // The ball was resting with its centre at 1.0. With the radius back at 0.5 it hangs half a
    // metre clear of the floor, so it must start falling again even if it had gone to sleep.
    steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, BodyWithGravityOffStaysWhereItIs) {
    ws::GameObject& o = sphere("Float", {1, 3, 2}, 0.2f);
    ws::Rigidbody& rb = body(o);
    rb.set_use_gravity(false);
    steps(100);
    // Exact comparison is intended: with no force acting, stepping must not disturb the pose even
    // by rounding.
    EXPECT_EQ(o.transform().position(), Vector3(1, 3, 2));
    EXPECT_EQ(rb.velocity(), Vector3::zero());

    rb.set_use_gravity(true);
    steps(10);
    EXPECT_LT(o.transform().position().y, 3.0f);

    physics.set_gravity({0, 0, 0});
    // The ball is still falling from the ten steps above. Without clearing that speed it would
    // coast on, gravity or not, and the height comparison below would fail.
    rb.set_velocity({0, 0, 0});
    steps(1);
    const float y = o.transform().position().y;
    steps(20);
    EXPECT_EQ(o.transform().position().y, y) << "no gravity in the whole world";
}

// One row per rule, with speed gained along x. Impulse divides by mass (1 / 2 = 0.5),
// VelocityChange ignores it, Force divides by mass and multiplies by the step (1 / 2 * 0.02 =
// 0.01), and Acceleration multiplies by the step alone (0.02).
struct ForceCase {
    const char* name;
    ForceMode mode;
    float mass;
    float amount;
    float expected_speed; // after one 0.02 s step
};

// WithParamInterface adds GetParam to the existing physics fixture. TestWithParam would bring in a
// second ::testing::Test base.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheVelocityOfItsMode) {
    const ForceCase& c = GetParam();
    ws::GameObject& o = sphere("Body", {0, 5, 0}, 0.5f);
    ws::Rigidbody& rb = body(o, c.mass);
    rb.set_use_gravity(false);
    rb.add_force({c.amount, 0, 0}, c.mode);
    EXPECT_EQ(rb.velocity(), Vector3::zero()) << "applied by the next step";
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expected_speed, 1e-5f);
    steps(5);
    EXPECT_NEAR(rb.velocity().x, c.expected_speed, 1e-5f) << "a force lasts one step";
}

// The last argument turns the row's name into the test's suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Impulse1kg", ForceMode::Impulse, 1.0f, 1.0f, 1.0f},
                                           ForceCase{"Impulse2kg", ForceMode::Impulse, 2.0f, 1.0f, 0.5f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2.0f, 1.0f, 1.0f},
                                           ForceCase{"Force", ForceMode::Force, 2.0f, 1.0f, 0.01f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 2.0f, 1.0f, 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RelativeForceUsesTheObjectsAxes) {
    ws::GameObject& o = sphere("Body", {0, 5, 0}, 0.5f);
    o.transform().set_rotation(ws::Quaternion::euler(0, 90, 0));
    ws::Rigidbody& rb = body(o);
    rb.set_use_gravity(false);
    // A yaw of 90 degrees lays the object's z axis along world x, so the push of 2 should show up
    // on x and leave z near zero. The expected vector comes from the engine's own quaternion,
    // which ties the physics to the same rotation convention.
    rb.add_relative_force({0, 0, 2}, ForceMode::VelocityChange);
    steps(1);
    const Vector3 expected = o.transform().rotation() * Vector3(0, 0, 2);
    EXPECT_NEAR(rb.velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, expected.z, 1e-4f);
    EXPECT_NEAR(std::fabs(rb.velocity().x), 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheTransformAsTheEngineMathDoes) {
    ws::GameObject& o = box("Spinner", {0, 5, 0}, {1, 1, 1});
    ws::Rigidbody& rb = body(o);
    rb.set_use_gravity(false);
    // Any angular drag would slow the spin, and the box would fall short of the one radian
    // expected after 25 steps.
    rb.set_angular_drag(0);
    rb.add_torque({0, 2, 0}, ForceMode::VelocityChange);
    steps(25); // 0.5 s at 2 rad/s: one radian
    EXPECT_NEAR(rb.angular_velocity().y, 2.0f, 1e-3f);
    // One radian is about 57.3 degrees; the check below allows half a degree for the stepwise
    // integration.
    const ws::Quaternion expected = ws::Quaternion::angle_axis(ws::kRad2Deg * 1.0f, Vector3::up());
    EXPECT_LT(ws::Quaternion::angle(o.transform().rotation(), expected), 0.5f);

    rb.set_angular_velocity({0, 50, 0});
    steps(1);
    EXPECT_NEAR(rb.angular_velocity().magnitude(), 7.0f, 1e-3f) << "capped at the default limit";
}

TEST_F(PhysicsTest, DragDividesVelocityEachStep) {
    ws::GameObject& o = sphere("Body", {0, 5, 0}, 0.5f);
    ws::Rigidbody& rb = body(o);
    rb.set_use_gravity(false);
    rb.set_drag(2.0f);
    rb.set_velocity({10, 0, 0});
    steps(1);
    // With drag 2 and a step of 0.02 the divisor is 1.04: 10 becomes about 9.615 after one step
    // and about 1.41 after fifty. Dividing this way can't reverse the motion, however large the
    // drag.
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + kStep * 2.0f), 1e-3f);
    steps(49);
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / (1.0f + kStep * 2.0f), 50.0f), 1e-2f);
}

struct LockCase {
    const char* name;
    RigidbodyConstraints lock;
};

class AxisLockTest : public PhysicsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(AxisLockTest, LockedAxesDoNotMove) {
    const RigidbodyConstraints lock = GetParam().lock;
    // A tilted box dropped on its corner would tumble; pushed off-centre it
    // would also spin and slide.
    floor();
    ws::GameObject& o = box("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    const ws::Quaternion start = ws::Quaternion::euler(30, 20, 10);
    o.transform().set_rotation(start);
    ws::Rigidbody& rb = body(o);
    rb.set_constraints(lock);
    rb.add_torque({3, 1, 2}, ForceMode::VelocityChange);
    rb.add_force({1, 0, 2}, ForceMode::VelocityChange);
    // The start pose is read back from the transform, not taken from the values set above, because
    // the loop compares exactly and the stored rotation may differ from them by rounding.
    const Vector3 p0 = o.transform().position();
    const ws::Quaternion r0 = o.transform().rotation();
    // Checking after each step, with exact equality, also catches a lock that lets the body drift
    // and then pulls it back.
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const Vector3 p = o.transform().position();
        if (has_constraint(lock, RigidbodyConstraints::FreezeRotation)) {
            ASSERT_EQ(o.transform().rotation(), r0) << "step " << i;
            ASSERT_EQ(rb.angular_velocity(), Vector3::zero());
        }
        if (has_constraint(lock, RigidbodyConstraints::FreezePositionX)) {
            ASSERT_EQ(p.x, p0.x) << "step " << i;
        }
        if (has_constraint(lock, RigidbodyConstraints::FreezePositionY)) {
            ASSERT_EQ(p.y, p0.y) << "step " << i;
        }
    }
    // None of the cases locks z, so this holds the lock to its own axes: the push of 2 m/s along z
    // must still carry the crate forward.
    if (!has_constraint(lock, RigidbodyConstraints::FreezePositionZ)) {
        EXPECT_GT(o.transform().position().z, p0.z + 0.1f) << "free axes still move";
    }
    // Released, it moves again.
    rb.set_constraints(RigidbodyConstraints::None);
    // A fresh spin is needed, since a body whose rotation was locked has no turning speed left to
    // show that the lock is gone.
    rb.add_torque({0, 5, 0}, ForceMode::VelocityChange);
    steps(5);
    EXPECT_NE(o.transform().rotation(), r0);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, AxisLockTest,
    ::testing::Values(LockCase{"Rotation", RigidbodyConstraints::FreezeRotation},
                      LockCase{"PositionY", RigidbodyConstraints::FreezePositionY},
                      LockCase{"RotationAndPositionX",
                               RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyMovesByScriptAndPushesDynamicOnes) {
    floor();
    ws::GameObject& pusher = box("Pusher", {-2, 0.5f, 0}, {0.5f, 1, 2});
    ws::Rigidbody& kin = body(pusher);
    kin.set_is_kinematic(true);
    ws::GameObject& crate = box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    body(crate);
    steps(10);
    EXPECT_EQ(pusher.transform().position(), Vector3(-2, 0.5f, 0)) << "gravity does not act on it";

    for (int i = 1; i <= 100; ++i) {
        // Targets are absolute and 0.03 m apart. Over a 0.02 s step that makes 1.5 m/s, and after
        // 100 steps x is -2 + 3 = 1. The pusher's front face is then at 1.25, so a crate pushed
        // ahead of it has its centre near 1.5.
        kin.move_position({-2.0f + 0.03f * i, 0.5f, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kin.velocity().x, 1.5f, 1e-2f) << "its velocity follows the moves";
    EXPECT_GT(crate.transform().position().x, 1.2f) << "the crate was pushed ahead";
}

TEST_F(PhysicsTest, ScriptedTeleportOfADynamicBodyKeepsItsVelocity) {
    ws::GameObject& o = sphere("Ball", {0, 5, 0}, 0.2f);
    ws::Rigidbody& rb = body(o);
    rb.set_use_gravity(false);
    rb.set_velocity({1, 0, 0});
    steps(5);
    // After five steps the ball is at x = 0.1. The new position must replace the body's own, while
    // the speed of 1 m/s carries on and adds 0.02 in the next step, giving 10.02.
    o.transform().set_position({10, 5, 0});
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithTheParentsBody) {
    floor();
    // A pin-like body whose shape sits above its origin: it stands on its
    // base, and its centre of mass is the shape's centre.
    ws::GameObject& root = object("Pin", {0, 0, 0});
    // The body is added while the object has no collider yet; the shape created on the child
    // afterwards must still become part of it.
    body(root);
    ws::GameObject& shape = world.create_object("Shape", &root.transform());
    // The capsule is 0.4 high and centred at 0.2, so its lower end is level with the root's origin
    // and the root should stay at height 0.
    shape.transform().set_local_position({0, 0.2f, 0});
    shape.add_component<ws::CapsuleCollider>().set_radius(0.06f);
    shape.get_component<ws::CapsuleCollider>()->set_height(0.4f);
    steps(50);
    EXPECT_NEAR(root.transform().position().y, 0.0f, 0.02f);
    EXPECT_LT(tilt_degrees(root), 1.0f);

    root.get_component<ws::Rigidbody>()->add_force({0.3f, 0, 0}, ForceMode::VelocityChange);
    steps(100);
    EXPECT_GT(tilt_degrees(root), 60.0f) << "pushed at its centre of mass, it falls over";
}

TEST_F(PhysicsTest, BodyOfSeveralCollidersRestsInOneContact) {
    // A pin of a flat base and a rounded body, both on the pin's object.
    floor();
    ws::GameObject& pin = object("Pin", {0, 0, 0});
    auto& base = pin.add_component<ws::BoxCollider>();
    base.set_size({0.07f, 0.06f, 0.07f});
    base.set_center({0, 0.03f, 0});
    auto& shape = pin.add_component<ws::CapsuleCollider>();
    shape.set_radius(0.06f);
    shape.set_height(0.34f);
    // The capsule spans 0.04 to 0.38 and the box 0 to 0.06, so they overlap and the box alone
    // reaches the floor. The log below must show neither a contact between the two nor a second
    // one with the floor.
    shape.set_center({0, 0.21f, 0});
    body(pin, 1.5f);
    Recorder& log = recorder(pin);
    steps(200);
    EXPECT_EQ(log.events, std::vector<std::string>{"collide Floor"});
    EXPECT_NEAR(pin.transform().position().y, 0.0f, 0.01f);
    EXPECT_LT(tilt_degrees(pin), 0.5f);
    EXPECT_TRUE(pin.get_component<ws::Rigidbody>()->is_sleeping());
}

TEST_F(PhysicsTest, MaterialBouncinessMakesABallBounce) {
    ws::GameObject& f = floor();
    ws::PhysicMaterial bouncy;
    bouncy.bounciness = 1.0f;
    f.get_component<ws::BoxCollider>()->set_material(bouncy);
    ws::GameObject& ball = sphere("Ball", {0, 2, 0}, 0.5f);
    ball.get_component<ws::SphereCollider>()->set_material(bouncy);
    body(ball);
    float highest_after_bounce = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        const float vy = ball.get_component<ws::Rigidbody>()->velocity().y;
        // Heights count only once the ball is clearly moving up; otherwise the drop height of 2
        // would be taken for the bounce. The threshold of 0.5 m/s keeps slight jitter at the floor
        // from passing as a rebound.
        if (vy > 0.5f) bounced = true;
        if (bounced) highest_after_bounce = std::max(highest_after_bounce, ball.transform().position().y);
    }
    EXPECT_TRUE(bounced);
    // The centre falls 1.5 m, from 2 to 0.5, so 1.6 asks for at least 1.1 m of that back. The run
    // of 3 s leaves ample time, as the first peak comes after about 1.1 s.
    EXPECT_GT(highest_after_bounce, 1.6f);
}

} // namespace
} // namespace wstest
