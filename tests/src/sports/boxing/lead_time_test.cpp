// The notes' warning: the seconds a note is on screen before it reaches the
// centre frame are the same on a wide and a tall screen (the lane is drawn
// smaller on a tall one, rather than cut to the narrower width).

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;

// Seconds from a note's entry at the right edge to the centre frame.
float lead_seconds(int width, int height) {
    Ring ring(ws::Platform::Device, width, height);
    ring.hw.step(2);
    const ws::GameObject& frame = *ring.hw.find(boxing_test::names::kCenterFrame);
    const float frame_x = ws::screen_rect_of(frame).center().x;
    const float pixels_per_unit = ws::pixel_scale_of(frame).x;
    return (static_cast<float>(width) - frame_x) / (pixels_per_unit * Note::noteSpeed);
}

TEST(BoxingLane, NotesWarnAsLongOnATallScreenAsOnAWideOne) {
    const float wide = lead_seconds(1280, 720);
    const float tall = lead_seconds(720, 1280);
    const float square = lead_seconds(1024, 1024);
    EXPECT_GT(wide, 2.0f) << "time to see a note come at level 1";
    EXPECT_NEAR(tall, wide, 0.1f * wide);
    EXPECT_NEAR(square, wide, 0.1f * wide);
}

} // namespace
