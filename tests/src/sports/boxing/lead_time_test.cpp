// The notes' warning: the seconds a note is in sight before it reaches the
// centre frame are the same on a wide, a tall and a square screen (the lane
// is drawn smaller on a tall one, rather than cut to the narrower width)
// and in one eye of the viewer, whose view takes in less of the canvas's
// field than the field's width.

#include <gtest/gtest.h>

#include "engine/render/render_frame.h"
#include "engine/render/render_system.h"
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

// The same in the viewer's left eye, looking straight ahead: from where the
// lane meets the eye's right edge to the frame, which must be in sight.
float viewer_lead_seconds(int width, int height) {
    app::RunOptions o = boxing_test::options_for(ws::Platform::Device, width, height);
    o.viewer = true;
    wstest::HeadlessWorld hw(o);
    hw.load("Boxing_P2");
    ws::RenderSystem* render = ws::RenderSystem::of(hw.world());
    render->set_keep_frames(true);
    hw.step(2);
    const ws::RenderFrame& f = render->last_frame();
    const ws::GameObject& frame = *hw.find(boxing_test::names::kCenterFrame);
    const ws::Vector2 at = ws::screen_rect_of(frame).center();
    const ws::ViewerEyeProjection eye(f, ws::Eye::Left);
    const float eye_right = 0.5f * static_cast<float>(width);
    const float seen = eye(at).x;
    EXPECT_GT(seen, 0.0f) << "the centre frame is in sight";
    EXPECT_LT(seen, eye_right);
    // Where along the lane the eye's right edge lies (the field runs on
    // beyond it): halve the stretch from the frame to the field's edge.
    float lo = at.x, hi = f.placement.field.x;
    if (eye({hi, at.y}).x <= eye_right) return 0.0f; // the whole lane is in sight: not a viewer's eye
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (eye({mid, at.y}).x < eye_right ? lo : hi) = mid;
    }
    return (lo - at.x) / (ws::pixel_scale_of(frame).x * Note::noteSpeed);
}

TEST(BoxingLane, NotesWarnAsLongAtEveryShapeAndInTheViewer) {
    const float wide = lead_seconds(1280, 720);
    EXPECT_GT(wide, 2.0f) << "time to see a note come at level 1";
    EXPECT_NEAR(lead_seconds(720, 1280), wide, 0.1f * wide) << "tall";
    EXPECT_NEAR(lead_seconds(1024, 1024), wide, 0.1f * wide) << "square";
    EXPECT_NEAR(viewer_lead_seconds(1280, 720), wide, 0.1f * wide) << "viewer";
    EXPECT_NEAR(viewer_lead_seconds(1920, 1080), wide, 0.1f * wide) << "viewer, larger window";
}

} // namespace
