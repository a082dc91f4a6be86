/*
 * Checks rotations, scalar helpers and parent-child transforms against values worked out by hand.
 * Vectors are compared component by component within a small tolerance, because rotations leave
 * rounding error. The transform test builds one hierarchy and changes it step by step, so each
 * expected position depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace {

void expect_near(ws::Vector3 a, ws::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesRoundTripInZxyOrder) {
    const ws::Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {45, 180, 0}, {350, 10, 200}, {30, 270, 90}};
    for (const ws::Vector3& e : cases) {
        const ws::Quaternion q = ws::Quaternion::euler(e);
        // Rotations are compared, not angles, since different angle triples can describe the same
        // rotation.
        const ws::Quaternion back = ws::Quaternion::euler(q.euler_angles());
        EXPECT_LT(ws::Quaternion::angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw 90 turns forward into right (left-handed, y up).
    expect_near(ws::Quaternion::euler(0, 90, 0) * ws::Vector3::forward(), ws::Vector3::right());
    // Pitch 90 turns forward down.
    expect_near(ws::Quaternion::euler(90, 0, 0) * ws::Vector3::forward(), ws::Vector3::down());
}

TEST(Math, LookRotationAndHelpers) {
    const ws::Vector3 dir = ws::Vector3{1, 0.5f, -2}.normalized();
    expect_near(ws::Quaternion::look_rotation(dir) * ws::Vector3::forward(), dir);
    EXPECT_FLOAT_EQ(ws::mathf::move_towards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(ws::mathf::move_towards(9, 10, 3), 10);
    // The difference takes the short way across 360: from 350 to 10 is 20, not -340.
    EXPECT_FLOAT_EQ(ws::mathf::delta_angle(350, 10), 20);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(ws::mathf::round_to_int(2.5f), 2);
    EXPECT_EQ(ws::mathf::round_to_int(3.5f), 4);
    float vel = 0;
    float x = 0;
    // vel carries the speed from call to call; 600 steps make 10 s, ample to settle.
    for (int i = 0; i < 600; ++i) x = ws::mathf::smooth_damp(x, 5, vel, 0.3f, 1.0f / 60);
    EXPECT_NEAR(x, 5, 1e-3);
}

TEST(TransformHierarchy, WorldAndLocalValuesFollowTheParent) {
    ws::World world;
    ws::GameObject& parent = world.create_object("p");
    ws::GameObject& child = world.create_object("c", &parent.transform());
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_rotation(ws::Quaternion::euler(0, 90, 0));
    parent.transform().set_local_scale({2, 2, 2});
    child.transform().set_local_position({0, 0, 1});
    // Scale, then rotation, then offset: (0, 0, 1) becomes (0, 0, 2), yaw turns it to (2, 0, 0),
    // and adding 10 gives x = 12.
    expect_near(child.transform().position(), {12, 0, 0});
    child.transform().set_position({10, 4, 0});
    expect_near(child.transform().local_position(), {0, 2, 0});

    ws::GameObject& other = world.create_object("o");
    // Reparenting keeps the world position and recomputes the local one.
    child.transform().set_parent(&other.transform());
    expect_near(child.transform().position(), {10, 4, 0});
    EXPECT_EQ(child.transform().path(), "/o/c");
    EXPECT_EQ(parent.transform().child_count(), 0u);
}

} // namespace
