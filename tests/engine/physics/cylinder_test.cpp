// The cylinder collider: flat ends to stand on, a round side to roll on,
// sized by its object's scale.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace wstest {
namespace {

// A slim upright shape, tipped by 8 degrees and let go on the floor: a
// cylinder's flat end puts it back on its base; a capsule of the same size
// rolls over on its round end.
TEST_F(PhysicsTest, TippedCylinderStandsBackOnItsFlatEndWhereACapsuleFalls) {
    floor();
    ws::GameObject& cylinder = object("Cylinder", {-1, 0.2f, 0});
    auto& c = cylinder.add_component<ws::CylinderCollider>();
    c.set_radius(0.06f);
    c.set_height(0.38f);
    ws::GameObject& capsule = object("Capsule", {1, 0.2f, 0});
    auto& k = capsule.add_component<ws::CapsuleCollider>();
    k.set_radius(0.06f);
    k.set_height(0.38f);
    for (ws::GameObject* o : {&cylinder, &capsule}) {
        o->transform().set_euler_angles({0, 0, 8});
        body(*o, 1.5f);
    }
    steps(150);
    EXPECT_LT(tilt_degrees(cylinder), 1.0f);
    EXPECT_NEAR(cylinder.transform().position().y, 0.19f, 0.01f) << "resting on its end, half its height up";
    EXPECT_GT(tilt_degrees(capsule), 60.0f);
}

// Size and axis: a ray meets the side at the radius times the object's
// scale, and an X cylinder lies along x.
TEST_F(PhysicsTest, CylinderIsSizedByScaleAndLiesAlongItsAxis) {
    ws::GameObject& upright = object("Upright", {0, 0, 0});
    upright.transform().set_local_scale({2, 1, 2});
    auto& c = upright.add_component<ws::CylinderCollider>();
    c.set_radius(0.5f);
    c.set_height(1.0f);
    ws::RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, -1.0f, 1e-3f);
    ASSERT_TRUE(physics.raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);

    ws::GameObject& lying = object("Lying", {0, 0, 10});
    auto& x = lying.add_component<ws::CylinderCollider>();
    x.set_radius(0.25f);
    x.set_height(3.0f);
    x.set_direction(ws::CylinderCollider::Axis::X);
    ASSERT_TRUE(physics.raycast({5, 0, 10}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, 1.5f, 0.01f); // Bullet casts rays at convex ends to about a centimetre
    ASSERT_TRUE(physics.raycast({0, 5, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
}

} // namespace
} // namespace wstest
