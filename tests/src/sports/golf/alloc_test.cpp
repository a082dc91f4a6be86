// Golf's own per-frame work allocates nothing once the course has settled:
// while the camera follows the drive and at address for the next shot. Each
// frame the world steps first (the whole frame, with the engine, the shared
// watch controller and the activity meter, is measured by the frame-cost
// bench); then the counter watches the course's components do their frame's
// work once more. (The ball's physics step is left to the world: run twice,
// it would count a slow step of its own.)

#include <gtest/gtest.h>

#include <cstdint>

#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"
#include "tests/src/sports/golf/course_fixture.h"
#include "tests/support/alloc_counter.h"

namespace {

using namespace golf_test;

// Frames of the course's work while the shot stays in the state it is in
// (a state change, such as the set-up of the next shot, is no steady frame).
struct Measured {
    int frames = 0;
    std::uint64_t allocations = 0;
};

Measured golf_frames(Course& c, int frames) {
    auto* fit = c.hw.component<CameraAspectRatioScaler_Golf>(S::kMainCamera);
    const int state = c.gc->Swing;
    Measured m;
    for (int i = 0; i < frames; ++i) {
        c.hw.step();
        if (c.gc->Swing != state) break;
        const wstest::AllocCounter count;
        c.gc->update();
        c.gp->update();
        c.texts->update();
        c.map->update();
        c.map->late_update();
        fit->late_update();
        m.allocations += count.allocations();
        ++m.frames;
    }
    return m;
}

TEST(GolfFrames, PerFrameWorkAllocatesNothing) {
    Course c(ws::Platform::Device, true);
    ASSERT_TRUE(c.watch_swing(0.0f));
    ASSERT_TRUE(c.run_until([&] { return c.gc->Swing == golf_swing::kFollowing; }, 20.0));
    c.hw.step(5);
    const Measured following = golf_frames(c, 60);
    EXPECT_GT(following.frames, 30);
    EXPECT_EQ(following.allocations, 0u) << "following the ball";
    ASSERT_TRUE(c.shot_done());
    ASSERT_EQ(c.gc->Swing, golf_swing::kAddress);
    c.hw.step(5);
    const Measured address = golf_frames(c, 120);
    EXPECT_EQ(address.frames, 120);
    EXPECT_EQ(address.allocations, 0u) << "at address";
}

} // namespace
