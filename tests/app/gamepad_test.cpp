// A gamepad through SDL's game controller mapping, on SDL's virtual
// joystick: plugged in while the game runs, its X throws a bowling ball, B
// opens the quit panel as the back key does, the D-pad and A choose "No"
// there and play goes on; pulled out, it lets go of what it held.

#include <gtest/gtest.h>

#include "engine/input/gamepads.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/ui/ui_navigation.h"
#include "tests/app/sport_actions.h"

namespace {

using VirtualPad = ws::VirtualGamepad;
using P = ws::PadButton;
using Axis = ws::VirtualGamepad::Axis;

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pads.open(error)) << error;
    }
    // A frame of the game with the pads read first, as the window's loop does.
    void frame(wstest::HeadlessWorld& hw, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            pads.poll(hw.input());
            hw.step();
        }
    }
    void press(wstest::HeadlessWorld& hw, VirtualPad& pad, P b) {
        pad.set_button(b, true);
        frame(hw);
        pad.set_button(b, false);
        frame(hw);
    }
    ws::Gamepads pads;
};

TEST_F(GamepadTest, APadPlaysBowlingAndLeavesTheQuitPanelByItsButtons) {
    bowling_test::Lane lane(ws::Platform::Desktop);
    frame(lane.hw);
    EXPECT_EQ(pads.connected(), 0);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) ;
    frame(lane.hw);
    ASSERT_EQ(pads.connected(), 1) << "plugged in while the game runs";
    EXPECT_EQ(lane.hw.input().gamepads_connected(), 1);

    while (lane.now() < 5.5) frame(lane.hw);
    // The stick steps the bowler as the D-pad does; a stick at rest is none.
    pad.set_axis(Axis::LeftX, -0.9f);
    frame(lane.hw, 2);
    EXPECT_EQ(lane.controller->Move, 1) << "left stick: step left";
    pad.set_axis(Axis::LeftX, 0.0f);
    frame(lane.hw, 2);
    press(lane.hw, pad, P::X);
    EXPECT_GE(lane.controller->Swing, 1) << "X throws";
    EXPECT_EQ(lane.controller->RollCount, 1);

    // B is the back key: the quit panel opens.
    press(lane.hw, pad, P::B);
    ASSERT_TRUE(lane.run_until([&] { return PanelTrio::is_open(lane.controller->QU); }, 1.0));
    // The D-pad now moves the focus over "Yes" and "No"; A answers "No".
    lane.run_until([&] { return false; }, 0.5); // the panel slides in
    press(lane.hw, pad, P::A);
    ws::UiNavigation* nav = ws::UiNavigation::of(lane.hw.world());
    ASSERT_NE(nav->focused(lane.hw.world()), nullptr);
    EXPECT_EQ(nav->focused(lane.hw.world())->name(), "Btn_Yes") << "the first A shows the focus, left first";
    EXPECT_TRUE(PanelTrio::is_open(lane.controller->QU)) << "and clicks nothing";
    press(lane.hw, pad, P::DPadRight);
    EXPECT_EQ(nav->focused(lane.hw.world())->name(), "Btn_No");
    press(lane.hw, pad, P::A);
    EXPECT_FALSE(PanelTrio::is_open(lane.controller->QU)) << "No leaves the quit panel";
    EXPECT_TRUE(PanelTrio::is_open(lane.controller->GA));
    EXPECT_EQ(lane.hw.world().scene_name(), "Bowling_P1");

    // Pulled out with the stick held: the step is let go.
    pad.set_axis(Axis::LeftX, 0.9f);
    frame(lane.hw, 2);
    EXPECT_TRUE(lane.hw.input().get_key(ws::KeyCode::Right));
    pad.unplug();
    frame(lane.hw, 2);
    EXPECT_EQ(pads.connected(), 0);
    EXPECT_FALSE(lane.hw.input().get_key(ws::KeyCode::Right)) << "nothing stays held";
}

// The same pad through the shared table: the X button plays bowling's throw
// as Down does, and the phone build takes no pad actions either.
TEST_F(GamepadTest, ThePadPlaysOnlyWhereTheKeysDo) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) ;
    const sportkeys::SportAction& bowling = sportkeys::sport_actions().front();
    const sportkeys::Press by_x = [&](wstest::HeadlessWorld& hw) { press(hw, pad, P::X); };
    EXPECT_TRUE(bowling.plays(ws::Platform::Desktop, by_x));
    EXPECT_FALSE(bowling.plays(ws::Platform::Device, by_x));
}

} // namespace
