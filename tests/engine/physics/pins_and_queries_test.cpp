// A rack of pins struck by a ball, the same run in two worlds, and the
// ray and overlap queries.

#include "tests/engine/physics/physics_fixture.h"

namespace wstest {
namespace {

using ws::Vector3;

// A ten-pin rack (pins 0.38 m tall, 0.3 m apart, 1.5 kg) on a lane, and a
// 6 kg ball rolled at 8 m/s from 3 m in front of the head pin.
struct Rack {
    // Filled row by row from the head pin, so pins[0] is Pin1. The pointers are borrowed: the
    // objects belong to the world passed to build_rack and must not be used after it.
    std::vector<ws::GameObject*> pins;
    ws::GameObject* ball = nullptr;
};

// The lane box is 1 m thick and centred at y = -0.5, so its top is y = 0; pins at half their
// height (0.19) and the ball at its radius (0.11) start just touching it. The default ball_x of
// 0.05 puts the hit slightly off centre.
Rack build_rack(ws::World& world, float ball_x = 0.05f) {
    Rack rack;
    ws::GameObject& lane = world.create_object("Lane");
    lane.transform().set_position({0, -0.5f, 0});
    lane.add_component<ws::BoxCollider>().set_size({4, 1, 12});
    int n = 0;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            ws::GameObject& pin = world.create_object("Pin" + std::to_string(++n));
            pin.set_tag("Pin");
            // Each row is centred on x = 0: row 3 gives x = -0.45, -0.15, 0.15 and 0.45 at z =
            // 0.78. Neighbours in adjacent rows are 0.15 across and 0.26 back, which is also about
            // 0.3 m apart.
            pin.transform().set_position({(i - row * 0.5f) * 0.3f, 0.19f, row * 0.26f});
            auto& shape = pin.add_component<ws::CapsuleCollider>();
            shape.set_radius(0.06f);
            shape.set_height(0.38f);
            pin.add_component<ws::Rigidbody>().set_mass(1.5f);
            rack.pins.push_back(&pin);
        }
    }
    ws::GameObject& ball = world.create_object("Ball");
    ball.set_tag("BowlingBall");
    ball.transform().set_position({ball_x, 0.11f, -3.0f});
    ball.add_component<ws::SphereCollider>().set_radius(0.11f);
    auto& rb = ball.add_component<ws::Rigidbody>();
    rb.set_mass(6.0f);
    rb.set_velocity({0, 0, 8});
    rack.ball = &ball;
    return rack;
}

TEST_F(PhysicsTest, PinKnockedByTheBallTopplesPastTheStandingLimit) {
    Rack rack = build_rack(world);
    // The recorders go on before the first step; added later, they would miss the pin's contact
    // with the lane.
    Recorder& head = recorder(*rack.pins[0]);
    Recorder& ball = recorder(*rack.ball);
    // 10 steps are 0.2 s, in which the ball covers at most 1.6 m of the roughly 2.8 m to the head
    // pin.
    steps(10);
    for (ws::GameObject* pin : rack.pins) {
        ASSERT_LT(tilt_degrees(*pin), 1.0f) << pin->name() << " stands before the ball arrives";
    }
    EXPECT_EQ(head.events, std::vector<std::string>{"collide Lane"}) << "standing is one contact";
    steps(100); // 2 s
    EXPECT_GT(tilt_degrees(*rack.pins[0]), 11.5f) << "the head pin is down";
    int down = 0;
    for (ws::GameObject* pin : rack.pins) down += tilt_degrees(*pin) > 11.5f ? 1 : 0;
    EXPECT_GE(down, 5) << "a pocket hit takes most of the rack";
    // Both sides of the hit hear it, once each. The names in the events are those of the other
    // object.
    EXPECT_EQ(ball.count("collide Pin1"), 1u);
    EXPECT_EQ(head.count("collide Ball"), 1u);
    // ASSERT, not EXPECT, because the pointer is dereferenced below. The limit of 5 leaves room
    // under 8 * 5/7, about 5.7 m/s.
    ASSERT_NE(head.collision_with("Ball"), nullptr);
    // Launched sliding at 8 m/s, it rolls at about 5/7 of that by the rack.
    EXPECT_GT(head.collision_with("Ball")->relative_velocity.z, 5.0f);
}

// Compares with exact equality, not a tolerance, since a tiny difference would grow from step to
// step. The worlds are stepped in turn, so state leaking between them would show up too, and
// ASSERT stops at the first step that differs.
TEST(PhysicsDeterminism, TwoWorldsGiveTheSamePositionsStepForStep) {
    ws::World a, b;
    a.add_system<ws::PhysicsWorld>();
    b.add_system<ws::PhysicsWorld>();
    Rack ra = build_rack(a);
    Rack rb = build_rack(b);
    for (int step = 0; step < 150; ++step) {
        a.step(kStep);
        b.step(kStep);
        for (size_t i = 0; i < ra.pins.size(); ++i) {
            ASSERT_EQ(ra.pins[i]->transform().position(), rb.pins[i]->transform().position())
                << "pin " << i << " at step " << step;
            ASSERT_EQ(ra.pins[i]->transform().rotation(), rb.pins[i]->transform().rotation());
        }
        ASSERT_EQ(ra.ball->transform().position(), rb.ball->transform().position());
    }
    // And the run is not trivially still: the rack really moved.
    EXPECT_GT(tilt_degrees(*ra.pins[0]), 11.5f);
}

// Here the whole scene exists before the physics system is added. If that system only noticed
// components added after it, the ball would stay at z = -3 and the pins upright.
TEST(PhysicsDeterminism, PhysicsAddedAfterTheSceneFindsItsColliders) {
    ws::World world;
    Rack rack = build_rack(world);
    world.add_system<ws::PhysicsWorld>();
    for (int i = 0; i < 100; ++i) world.step(kStep);
    EXPECT_GT(rack.ball->transform().position().z, 0.0f);
    EXPECT_GT(tilt_degrees(*rack.pins[0]), 11.5f);
}

// No step is run in this test: the queries must work from where the objects stand now.
TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAndCanSkipTriggers) {
    floor();
    box("Zone", {0, 2, 0}, {2, 1, 2}, true);
    ws::GameObject& crate = box("Crate", {3, 1, 0}, {1, 2, 1});
    ws::Rigidbody& crate_body = body(crate);
    crate_body.set_is_kinematic(true);

    ws::RaycastHit hit;
    // Zone is 1 m tall around y = 2, so its top is at 2.5, which is 2.5 m below the start of the
    // ray. Triggers count unless the caller asks to ignore them.
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->game_object().name(), "Zone");
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The direction has length 3 on purpose: it need not be normalised. INFINITY is passed only to
    // reach the trigger argument.
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -3, 0}, hit, INFINITY, ws::QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->game_object().name(), "Floor");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    // The nearest surface is 2.5 m away, beyond the 2 m limit.
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit, 2.0f)) << "too short";
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, 1, 0}, hit)) << "nothing above";
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, 0, 0}, hit)) << "no direction";

    // A scripted move since the last step counts.
    crate.transform().set_position({0, 4, 0});
    // The crate is 2 m tall and now centred at y = 4, so its top at 5 is hit before the zone.
    ASSERT_TRUE(physics.raycast({0, 6, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->game_object().name(), "Crate");
    EXPECT_EQ(hit.rigidbody(), &crate_body);

    // Hits come nearest first: crate at 1 m, zone at 3.5 m, floor at 6 m.
    const std::vector<ws::RaycastHit> all = physics.raycast_all({0, 6, 0}, {0, -1, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->game_object().name(), "Crate");
    EXPECT_EQ(all[1].collider->game_object().name(), "Zone");
    EXPECT_EQ(all[2].collider->game_object().name(), "Floor");
}

TEST_F(PhysicsTest, OverlapSphereListsCollidersItTouches) {
    floor();
    box("Zone", {0, 1, 0}, {1, 1, 1}, true);
    sphere("Near", {1.2f, 1, 0}, 0.3f);
    sphere("Far", {5, 1, 0}, 0.3f);
    auto names = [](const std::vector<ws::Collider*>& cs) {
        std::vector<std::string> out;
        for (ws::Collider* c : cs) out.push_back(c->game_object().name());
        return out;
    };
    // The sphere spans x from 0.2 to 1.0: it reaches Zone, which ends at 0.5, and Near, which
    // begins at 0.9. Its lowest point is y = 0.6, clear of the floor. Comparing vectors makes the
    // order of the results part of the test.
    EXPECT_EQ(names(physics.overlap_sphere({0.6f, 1, 0}, 0.4f)), (std::vector<std::string>{"Zone", "Near"}));
    EXPECT_EQ(names(physics.overlap_sphere({0.6f, 1, 0}, 0.4f, ws::QueryTriggers::Ignore)),
              (std::vector<std::string>{"Near"}));
    // At z = 3 the sphere is far from the zone, and its bottom at y = -0.3 dips into the floor.
    EXPECT_EQ(names(physics.overlap_sphere({0, 0.2f, 3}, 0.5f)), (std::vector<std::string>{"Floor"}));
    EXPECT_TRUE(physics.overlap_sphere({0, 10, 0}, 1.0f).empty());
}

} // namespace
} // namespace wstest
