// A pose track moves a part: absolute values with the rest as fallback,
// offsets added to the rest, and script moves of unbound channels kept.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_system.h"
#include "engine/animation/pose_driver.h"
#include "engine/core/world.h"

namespace {

// Runs an Animator and a PoseDriver on one body and checks how pose tracks reach a child part's
// transform. The driver binds "arm" to two channels, one absolute and one as an offset, and "lift"
// to the height. Idle has no tracks, so the first step must leave the rest pose; raising "Swing"
// brings in constant tracks.
TEST(PoseDriverTest, TracksMovePartsFromTheirRest) {
    ws::World world;
    world.add_system<ws::AnimatorSystem>();
    auto controller = std::make_shared<ws::AnimatorController>();
    controller->add_bool("Swing");
    controller->add_state("Idle", 1.0f, true);
    auto& swing = controller->add_state("Swing", 1.0f, true);
    swing.pose["arm"] = 90.0f;
    swing.pose["lift"] = 0.5f;
    controller->add_transition("Idle", "Swing", 0.0f).when_true("Swing");

    ws::GameObject& body = world.create_object("Body");
    auto& animator = body.add_component<ws::Animator>();
    animator.set_controller(controller);
    ws::GameObject& arm = world.create_object("Arm", &body.transform());
    // Placed before binding, so the 30 degree angle and the height of 2 serve as the rest.
    arm.transform().set_local_euler_angles({0, 30, 0});
    arm.transform().set_local_position({1, 2, 3});
    auto& driver = body.add_component<ws::PoseDriver>();
    driver.bind("arm", arm.transform(), ws::PoseDriver::Channel::AngleX);
    driver.bind("arm", arm.transform(), ws::PoseDriver::Channel::AngleY, ws::PoseDriver::Mode::Offset);
    driver.bind("lift", arm.transform(), ws::PoseDriver::Channel::PositionY);

    world.step(1.0f / 60);
    EXPECT_NEAR(arm.transform().local_euler_angles().y, 30.0f, 1e-3) << "no track: the rest";
    EXPECT_NEAR(arm.transform().local_position().y, 2.0f, 1e-5);

    arm.transform().set_local_position({4, 2, 3}); // a script moves the part sideways
    animator.set_bool("Swing", true);
    for (int i = 0; i < 5; ++i) world.step(1.0f / 60);
    const ws::Vector3 e = arm.transform().local_euler_angles();
    // delta_angle compares the angles as turns from 0, so an equivalent Euler value such as -270
    // still reads as 90.
    EXPECT_NEAR(ws::mathf::delta_angle(0, e.x), 90.0f, 0.1f);
    // The rest of 30 plus the track's 90; AngleX, bound as absolute to the same track, reads a
    // plain 90.
    EXPECT_NEAR(ws::mathf::delta_angle(0, e.y), 120.0f, 0.1f) << "an offset adds to the rest";
    EXPECT_NEAR(arm.transform().local_position().y, 0.5f, 1e-5);
    EXPECT_NEAR(arm.transform().local_position().x, 4.0f, 1e-5) << "unbound channels keep script moves";
}

} // namespace
