// The clip-playing Animation component: once and looping clips, cross-fades
// and the track values the renderer samples.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Steps a ws::Animation in a ws::World at a fixed 1/60 s and compares its poses with values worked
// out from the clip curves. The fixture registers AnimatorSystem and gives one component a once
// clip, a loop and a short constant-pose clip; the tests start clips, let run() advance the world,
// then read play state and pose_value. The expected numbers follow from the keys and lengths set
// in the constructor, so a change there means working them out again.
constexpr float kDt = 1.0f / 60.0f;

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        ws::Log::set_stderr(false);
        // Cleared so that a warning captured in an earlier test cannot satisfy a contains() check
        // here.
        ws::Log::clear_captured();
        world.add_system<ws::AnimatorSystem>();
        ws::AnimationClip show{"cleanup_bar_show", 1.0f, ws::WrapMode::Once, {}};
        show.track("bar_y", ws::Curve::linear(0.0f, 2.0f, 1.0f, 0.0f));
        ws::AnimationClip idle{"B_Head_idle", 2.0f, ws::WrapMode::Loop, {}};
        idle.track("tilt", ws::Curve{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}});
        ws::AnimationClip damage{"B_Head_damage", 0.5f, ws::WrapMode::Once, {}};
        damage.track("tilt", 40.0f);
        anim = &world.create_object("PinSetter").add_component<ws::Animation>();
        anim->add_clip(show);
        anim->add_clip(idle);
        anim->add_clip(damage);
    }
    ~AnimationTest() override { ws::Log::set_stderr(true); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.45 s gives 27 steps even if the float division
        // lands just under 27.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.step(kDt);
    }

    ws::World world;
    ws::Animation* anim = nullptr;
};

TEST_F(AnimationTest, OnceClipPlaysItsLengthThenStopsHoldingItsEnd) {
    EXPECT_FALSE(anim->is_playing());
    EXPECT_FLOAT_EQ(anim->pose_value("bar_y", 7.0f), 7.0f) << "nothing sampled yet";
    ASSERT_TRUE(anim->play("cleanup_bar_show"));
    EXPECT_TRUE(anim->is_playing());
    EXPECT_TRUE(anim->is_playing("cleanup_bar_show"));
    run(0.5f);
    EXPECT_NEAR(anim->pose_value("bar_y"), 1.0f, 0.05f);
    run(0.45f);
    // 30 + 27 frames make 0.95 s, just short of the 1 s clip; the next six reach 1.05 s and pass
    // its end.
    EXPECT_TRUE(anim->is_playing());
    run(0.1f);
    EXPECT_FALSE(anim->is_playing());
    EXPECT_FLOAT_EQ(anim->pose_value("bar_y"), 0.0f);
}

// At 1.5 s the tilt is falling through 5. Had the second play rewound the clip, one more second
// would end on the peak of 10 instead of 5.
TEST_F(AnimationTest, LoopKeepsPlayingAndPlayingAgainDoesNotRewind) {
    anim->play("B_Head_idle");
    run(1.5f);
    EXPECT_NEAR(anim->pose_value("tilt"), 5.0f, 0.3f);
    anim->play("B_Head_idle");
    run(1.0f); // 2.5 s: half a second into the second pass
    EXPECT_TRUE(anim->is_playing("B_Head_idle"));
    EXPECT_NEAR(anim->pose_value("tilt"), 5.0f, 0.3f);
}

TEST_F(AnimationTest, CrossFadeBlendsAndTheOldClipEndsFadedOut) {
    anim->play("B_Head_idle");
    run(1.0f); // tilt 10
    ASSERT_TRUE(anim->cross_fade("B_Head_damage", 0.2f));
    EXPECT_TRUE(anim->is_playing("B_Head_idle"));
    run(0.1f);
    // Half the fade is done: idle at 1.1 s gives 9 and damage a constant 40, so an even mix is
    // about 24.5.
    const float mid = anim->pose_value("tilt");
    EXPECT_GT(mid, 15.0f);
    EXPECT_LT(mid, 35.0f);
    run(0.15f);
    EXPECT_FALSE(anim->is_playing("B_Head_idle"));
    EXPECT_TRUE(anim->is_playing("B_Head_damage"));
    EXPECT_FLOAT_EQ(anim->pose_value("tilt"), 40.0f);
    run(0.4f);
    EXPECT_FALSE(anim->is_playing());
}

TEST_F(AnimationTest, StopAndTimeScaleZero) {
    anim->play("cleanup_bar_show");
    world.time().time_scale = 0.0f;
    // Long enough to finish the 1 s clip twice over if the time scale were ignored.
    run(2.0f);
    EXPECT_TRUE(anim->is_playing()) << "paused game, paused clip";
    world.time().time_scale = 1.0f;
    run(0.25f);
    anim->stop();
    EXPECT_FALSE(anim->is_playing());
    EXPECT_NEAR(anim->pose_value("bar_y"), 1.5f, 0.05f) << "stopping keeps the pose it reached";
}

TEST_F(AnimationTest, UnknownClipWarnsAndDefaultClipPlaysAtStart) {
    EXPECT_FALSE(anim->play("pin_sett"));
    EXPECT_TRUE(ws::Log::contains("the clip \"pin_sett\" could not be played"));
    EXPECT_FALSE(anim->is_playing());

    ws::GameObject& head = world.create_object("Head");
    ws::Animation& a = head.add_component<ws::Animation>();
    a.add_clip(ws::AnimationClip{"B_Head_idle", 2.0f, ws::WrapMode::Loop, {}});
    // Set before the first step, which starts the clip without a call to play().
    a.default_clip = "B_Head_idle";
    world.step(kDt);
    EXPECT_TRUE(a.is_playing("B_Head_idle"));
}

} // namespace
