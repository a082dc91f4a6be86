// The stands' crowd: built once, it cheers on a call (jumps, lighter
// shirts, the cheer heard) and settles back to its seats; a paused game's
// crowd holds still; a cheer, a shake and slow motion take no heap.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/Crowd.h"
#include "src/kit/Feedback.h"
#include "src/kit/sound_bank.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/headless_world.h"

namespace {

// Every spectator's height above its seat and shirt brightness.
struct Pose {
    float highest = 0.0f;
    float brightest = 0.0f;
};
// Reduces the whole crowd to two maxima, which may come from different spectators. Brightness is
// the sum r + g + b, so a white shirt reads 3. Both start at 0, so a height below 0 never shows.
Pose pose_of(ws::GameObject& crowd) {
    Pose p;
    for (const ws::Transform* child : crowd.transform().children()) {
        // The crowd object may have other children; one without a "Body" would break the lookup
        // below.
        if (child->game_object().name() != "Spectator") continue;
        p.highest = std::max(p.highest, child->local_position().y);
        const ws::Transform* body = child->find("Body");
        const ws::Color c = body->game_object().get_component<ws::MeshRenderer>()->color;
        p.brightest = std::max(p.brightest, c.r + c.g + c.b);
    }
    return p;
}

TEST(Crowd, CheersOnACallAndSettlesBackAndHoldsStillInAPause) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Tennis_P3"));
    kit::Crowd& crowd = kit::add_crowd(hw.world(), {.centre = {0, 0, 16}, .yaw = 180, .width = 12, .rows = 3});
    EXPECT_GT(crowd.spectators(), 20u);
    // Three rows of at most 16 seats: 48 spectators is the ceiling at this width.
    EXPECT_LE(crowd.spectators(), 3u * 16u);
    hw.step();
    // The baseline is taken after one frame and before the cheer; every later pose is compared
    // with it.
    const Pose rest = pose_of(crowd.game_object());

    kit::Crowd::cheer(hw.world());
    // Read before any further step, so the cheer has to start its sound within the call itself.
    const ws::NullAudioBackend* sounds = ws::AudioSystem::of(hw.world())->recording();
    ASSERT_NE(sounds->last(kit::Crowd::kCheerClip), nullptr) << "the cheer is heard";
    EXPECT_EQ(sounds->last(kit::Crowd::kCheerClip)->source, kit::Crowd::kObjectName);
    hw.run_for(0.3);
    const Pose up = pose_of(crowd.game_object());
    EXPECT_GT(up.highest, rest.highest + 0.05f) << "they jump";
    EXPECT_GT(up.brightest, rest.brightest) << "shirts flash";

    hw.world().time().time_scale = 0.0f; // a pause
    // One frame passes at scale 0 before the pose is sampled, so the 30 frames that follow are
    // compared with a pose already under the pause.
    hw.step();
    const Pose held = pose_of(crowd.game_object());
    hw.step(30);
    EXPECT_EQ(pose_of(crowd.game_object()).highest, held.highest) << "still while paused";
    hw.world().time().time_scale = 1.0f;

    // 0.3 s of the cheer ran before the pause, so a full cheer length more is past its end.
    hw.run_for(kit::Crowd::kCheerSeconds + 0.1);
    EXPECT_FALSE(crowd.cheering());
    const Pose after = pose_of(crowd.game_object());
    // Exact equality: a spectator left even slightly above its seat fails here.
    EXPECT_EQ(after.highest, rest.highest) << "back in their seats";
    EXPECT_EQ(after.brightest, rest.brightest);
}

TEST(Crowd, ACheerAShakeAndSlowMotionTakeNoHeapOnceTheSceneStands) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    // Replaces the backend that records sounds, so that its records cannot add to the count.
    ws::AudioSystem::of(hw.world())->set_backend(std::make_unique<ws::SilentAudioBackend>());
    kit::add_crowd(hw.world(), {.centre = {0, 0, 10}, .yaw = 180});
    kit::add_feedback(hw.world());
    ASSERT_NE(kit::add_ambience(hw.world(), kit::kAmbienceCrowd), nullptr);
    hw.run_for(1.0);
    // A first round of each, so lists grow to what a moment needs.
    kit::Crowd::cheer(hw.world());
    kit::Feedback::shake(hw.world());
    kit::Feedback::slow_motion(hw.world());
    // Waits out the first cheer, so the counted round starts from a settled crowd.
    hw.run_for(kit::Crowd::kCheerSeconds + 0.5);

    // Created only after the warm-up; the three calls and every frame of the second cheer fall
    // under the count.
    wstest::AllocCounter counter;
    kit::Crowd::cheer(hw.world());
    kit::Feedback::shake(hw.world());
    kit::Feedback::slow_motion(hw.world());
    hw.run_for(kit::Crowd::kCheerSeconds + 0.5);
    EXPECT_EQ(counter.allocations(), 0u);
}

TEST(Crowd, AnUnknownAmbienceIsRefusedWithALine) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    EXPECT_EQ(kit::add_ambience(hw.world(), "AmbienceMoon"), nullptr);
    EXPECT_TRUE(ws::Log::contains("no ambience \"AmbienceMoon\""));
    ws::AudioSource* hum = kit::add_ambience(hw.world(), kit::kAmbienceAlley);
    ASSERT_NE(hum, nullptr);
    // Playback is checked only after a frame has run.
    hw.step();
    EXPECT_TRUE(hum->is_playing());
    EXPECT_TRUE(hum->loop);
}

} // namespace
