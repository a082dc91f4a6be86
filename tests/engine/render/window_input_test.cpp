// The window's events as the game sees them: the mouse as one or two
// fingers, hover, keys, focus, close, screenshots and the viewer's head.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/render/window_input.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using K = ws::WindowEvent::Kind;
using ws::TouchPhase;
using ws::Vector2;

// Builds a mouse event in window coordinates, where y runs down from the top. A move is marked as
// made with the left button held, so by default it is a drag; a test that wants hover must clear
// left_held itself. The button field is left at its default, which the tests use as the left
// button.
ws::WindowEvent mouse(K kind, float x, float y, bool shift = false) {
    ws::WindowEvent e;
    e.kind = kind;
    e.position = {x, y};
    e.shift = shift;
    e.left_held = kind == K::MouseMove;
    return e;
}

ws::WindowEvent event(K kind, ws::KeyCode key = ws::KeyCode::None) {
    ws::WindowEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

// Keeps each pause call in order, so a repeated or missing call shows up as well as a wrong value.
struct PauseProbe : ws::Behaviour {
    std::string_view type_name() const override { return "PauseProbe"; }
    std::vector<bool> calls;
    void on_application_pause(bool paused) override { calls.push_back(paused); }
};

struct WindowInputTest : ::testing::Test {
    wstest::RenderWorld w;
    // Must stay below w: members are built in the order of declaration, and this one takes
    // w.world.
    ws::WindowInput in{w.world};
    // Gives the height that y is flipped with: 20 from the top of 720 becomes 700 from the bottom.
    WindowInputTest() { in.set_screen_size(1280, 720); }
    void step() { w.world.step(1.0f / 60.0f); }
};

TEST_F(WindowInputTest, LeftButtonIsTheFirstFingerWithYFromTheBottom) {
    in.handle(mouse(K::MouseDown, 100, 20));
    step();
    ASSERT_EQ(w.input.touch_count(), 1);
    EXPECT_EQ(w.input.get_touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(w.input.get_touch(0).position, (Vector2{100, 700}));

    in.handle(mouse(K::MouseMove, 150, 40));
    step();
    EXPECT_EQ(w.input.get_touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(w.input.get_touch(0).position, (Vector2{150, 680}));

    in.handle(mouse(K::MouseUp, 150, 40));
    step();
    EXPECT_EQ(w.input.get_touch(0).phase, TouchPhase::Ended);
    // A step with no new event drops the ended touch, so Ended is visible for a single step.
    step();
    EXPECT_EQ(w.input.touch_count(), 0);

    // Other buttons are no finger.
    ws::WindowEvent right = mouse(K::MouseDown, 10, 10);
    right.button = 3;
    in.handle(right);
    step();
    EXPECT_EQ(w.input.touch_count(), 0);
}

TEST_F(WindowInputTest, ShiftAddsASecondFingerMirroredThroughTheCentre) {
    in.handle(mouse(K::MouseDown, 400, 200, true));
    step();
    ASSERT_EQ(w.input.touch_count(), 2);
    EXPECT_EQ(w.input.get_touch(0).position, (Vector2{400, 520}));
    EXPECT_EQ(w.input.get_touch(1).finger_id, 1);
    // The second finger is the first one reflected in both axes: the first is at (400, 520), so x
    // is 1280 - 400 = 880 and y is 720 - 520 = 200.
    EXPECT_EQ(w.input.get_touch(1).position, (Vector2{880, 200}));
    // This move carries no shift, yet the second finger stays down and follows, to 1280 - 500 =
    // 780. Shift matters at the press, and the release ends both fingers.
    in.handle(mouse(K::MouseMove, 500, 200));
    step();
    EXPECT_EQ(w.input.get_touch(1).position, (Vector2{780, 200}));
    in.handle(mouse(K::MouseUp, 500, 200));
    step();
    EXPECT_EQ(w.input.get_touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(w.input.get_touch(1).phase, TouchPhase::Ended);
}

TEST_F(WindowInputTest, HoverMovesThePointerAndKeysKeepTheirNames) {
    ws::WindowEvent hover = mouse(K::MouseMove, 640, 100);
    // With no button held the move sets the pointer and creates no touch.
    hover.left_held = false;
    in.handle(hover);
    in.handle(event(K::KeyDown, ws::KeyCode::Escape));
    step();
    EXPECT_EQ(w.input.touch_count(), 0);
    EXPECT_TRUE(w.input.pointer_known());
    EXPECT_EQ(w.input.pointer_position(), (Vector2{640, 620}));
    EXPECT_TRUE(w.input.get_key_down(ws::KeyCode::Escape));
    in.handle(event(K::KeyUp, ws::KeyCode::Escape));
    step();
    EXPECT_TRUE(w.input.get_key_up(ws::KeyCode::Escape));
    EXPECT_FALSE(in.take_screenshot_request());
    in.handle(event(K::KeyDown, ws::KeyCode::F12));
    // Taking the request also clears it, so the second call returns false. No step is needed
    // between the key and the request.
    EXPECT_TRUE(in.take_screenshot_request());
    EXPECT_FALSE(in.take_screenshot_request());
}

TEST_F(WindowInputTest, FocusAndMinimisingPauseAndResumeOnceAndReleaseHeldInput) {
    PauseProbe& probe = w.world.create_object("Probe").add_component<PauseProbe>();
    step();
    in.handle(mouse(K::MouseDown, 10, 10));
    in.handle(event(K::KeyDown, ws::KeyCode::Up));
    step();
    // Two reasons to pause arrive in a row, but the probe must hear of one pause, and of one
    // resume after both are undone.
    in.handle(event(K::FocusLost));
    in.handle(event(K::Minimized));
    EXPECT_TRUE(in.paused());
    EXPECT_TRUE(w.world.application_paused());
    step();
    // No KeyUp was sent: losing the focus lets go of the key, which would otherwise seem held
    // after the return.
    EXPECT_FALSE(w.input.get_key(ws::KeyCode::Up));
    in.handle(event(K::Restored));
    in.handle(event(K::FocusGained));
    EXPECT_FALSE(in.paused());
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    // The finger was let go: a new press begins a new touch.
    in.handle(mouse(K::MouseDown, 20, 20));
    step();
    ASSERT_GE(w.input.touch_count(), 1);
    EXPECT_EQ(w.input.get_touch(0).phase, TouchPhase::Began);
}

TEST_F(WindowInputTest, ClosingQuitsAndResizingToPortraitResizesTheScreen) {
    ws::WindowEvent r = event(K::Resized);
    r.width = 600;
    r.height = 900;
    in.handle(r);
    EXPECT_EQ(w.input.screen_width(), 600);
    EXPECT_EQ(w.input.screen_height(), 900);
    EXPECT_EQ(w.input.orientation(), ws::ScreenOrientation::Portrait);
    in.handle(mouse(K::MouseDown, 0, 0, true));
    step();
    // Both the flip and the mirror use the new size: the press at the top left is (0, 900), and
    // its reflection in 600 by 900 is (600, 0).
    EXPECT_EQ(w.input.get_touch(1).position, (Vector2{600, 0}));

    in.handle(event(K::Close));
    step();
    EXPECT_TRUE(w.world.has_quit());
}

TEST_F(WindowInputTest, InTheViewerTheMouseTurnsTheHeadInsteadOfHovering) {
    w.input.set_viewer_active(true);
    ws::WindowEvent move = mouse(K::MouseMove, 700, 300);
    move.left_held = false;
    move.motion = {40, -20};
    in.handle(move);
    step();
    // The head turns by a quarter of the motion and keeps its sign: 40 gives 10 and -20 gives -5.
    // The position of the event plays no part.
    EXPECT_FLOAT_EQ(w.render.head_yaw(), 10.0f);
    EXPECT_FLOAT_EQ(w.render.head_pitch(), -5.0f);
    EXPECT_FALSE(w.input.pointer_known());
}

} // namespace
