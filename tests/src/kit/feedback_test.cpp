// A big moment's feedback on the frame clock: the camera's picture shakes
// and settles, slow motion dips the game's speed and gives it back, the one
// pause holds play through it and is never lifted by it, and the player's
// "Reduced motion" turns both off.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/storage/preferences.h"
#include "src/kit/Feedback.h"
#include "src/kit/TimeScale.h"
#include "tests/support/headless_world.h"

namespace {

struct Scene {
    wstest::HeadlessWorld hw;
    kit::Feedback* feedback = nullptr;
    TimeScale* pause = nullptr;
    ws::Camera* camera = nullptr;

    explicit Scene(bool reduced_motion = false) {
        if (reduced_motion) ws::Preferences::current().set_int(kit::kReducedMotionKey, 1);
        EXPECT_TRUE(hw.load("Tennis_P3"));
        feedback = &kit::add_feedback(hw.world());
        pause = TimeScale::of(hw.world());
        camera = ws::Camera::main(hw.world());
        hw.step();
    }
    float scale() { return hw.world().time().time_scale; }
};

TEST(Feedback, SlowMotionDipsAndReturnsAndThePauseHoldsThroughIt) {
    Scene s;
    ASSERT_NE(s.pause, nullptr);
    ASSERT_EQ(&kit::add_feedback(s.hw.world()), s.feedback) << "one per scene";
    kit::Feedback::slow_motion(s.hw.world());
    s.hw.step(3);
    EXPECT_NEAR(s.scale(), kit::Feedback::kSlowScale, 1e-4f);
    const double game_before = s.hw.world().time().time;
    s.hw.step(6);
    EXPECT_LT(s.hw.world().time().time - game_before, 6.0 / 60.0 * 0.5) << "the game runs slow";

    // The pause in the middle of it: held at 0 however long, never lifted.
    s.pause->OffClickTime();
    for (int i = 0; i < 120; ++i) {
        s.hw.step();
        ASSERT_EQ(s.scale(), 0.0f) << "frame " << i << " of the pause";
    }
    EXPECT_TRUE(s.feedback->slowed()) << "its clock stood still with the game";
    s.pause->OnClickTime();
    s.hw.step();
    EXPECT_GT(s.scale(), 0.0f);
    EXPECT_LT(s.scale(), 1.0f) << "the rest of the moment after the pause";
    EXPECT_FALSE(s.pause->holding()) << "slow motion is not a pause";
    s.hw.run_for(kit::Feedback::kSlowSeconds);
    EXPECT_FALSE(s.feedback->slowed());
    EXPECT_EQ(s.scale(), 1.0f) << "full speed again, exactly";
}

TEST(Feedback, AShakeMovesThePictureOnlyAndSettles) {
    Scene s;
    ASSERT_NE(s.camera, nullptr);
    const ws::Vector3 at = s.camera->transform().position();
    kit::Feedback::shake(s.hw.world());
    s.hw.step(2);
    EXPECT_GT(ws::Vector3::dot(s.camera->shake_offset, s.camera->shake_offset) +
                  ws::Vector3::dot(s.camera->shake_angles, s.camera->shake_angles),
              0.0f);
    EXPECT_EQ(s.camera->transform().position(), at) << "play's camera stays where it is";
    s.hw.run_for(kit::Feedback::kShakeSeconds + 0.05);
    EXPECT_FALSE(s.feedback->shaking());
    EXPECT_EQ(s.camera->shake_offset, ws::Vector3{});
    EXPECT_EQ(s.camera->shake_angles, ws::Vector3{});
}

TEST(Feedback, ReducedMotionTurnsShakesAndSlowMotionOff) {
    Scene s(true);
    EXPECT_TRUE(s.feedback->reduced_motion());
    kit::Feedback::shake(s.hw.world());
    kit::Feedback::slow_motion(s.hw.world());
    s.hw.step(5);
    EXPECT_EQ(s.scale(), 1.0f);
    EXPECT_EQ(s.camera->shake_offset, ws::Vector3{});
    EXPECT_FALSE(s.feedback->shaking() || s.feedback->slowed());
}

} // namespace
