// The menus by gamepad and keys: the D-pad or the arrows move the focus over
// the buttons that can be pressed, A or Return presses the focused one, B is
// the back key.

#include <gtest/gtest.h>

#include "engine/ui/ui_navigation.h"
#include "src/platform/SceneNames.h"
#include "tests/src/shell/shell_fixture.h"

namespace {

using shelltest::ShellWorld;

struct Pad {
    explicit Pad(ShellWorld& w) : w(w) {}
    void press(ws::PadButton b) {
        w.input().queue_pad_button(b, true);
        w.step();
        w.input().queue_pad_button(b, false);
        w.step();
    }
    std::string focused() {
        ws::GameObject* o = ws::UiNavigation::of(w.world())->focused(w.world());
        return o ? o->name() : std::string();
    }
    ShellWorld& w;
};

TEST(GamepadMenus, TheHomeMenuIsPlayedByDPadAAndB) {
    ShellWorld w;
    Pad pad(w);
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    EXPECT_EQ(pad.focused(), "");
    pad.press(ws::PadButton::A);
    EXPECT_EQ(pad.focused(), "Btn_Running") << "the first A shows the focus on the top-left button";
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu) << "and presses nothing";
    pad.press(ws::PadButton::DPadRight);
    EXPECT_EQ(pad.focused(), "Btn_Tennis");
    pad.press(ws::PadButton::DPadLeft);
    EXPECT_EQ(pad.focused(), "Btn_Running");

    // Down to the bar's Quit, then the quit panel's Stay.
    for (int i = 0; i < 4; ++i) pad.press(ws::PadButton::DPadDown);
    for (int i = 0; i < 3; ++i) pad.press(ws::PadButton::DPadRight);
    ASSERT_EQ(pad.focused(), "Btn_Quit");
    pad.press(ws::PadButton::A);
    ASSERT_TRUE(w.step_until([&] { return w.panel_open("/Canvas/QuitMenu"); }, 1.0));
    w.run_for(0.6); // the panel slides in; the bar's buttons are covered now
    pad.press(ws::PadButton::DPadRight);
    EXPECT_TRUE(pad.focused() == "Btn_Leave" || pad.focused() == "Btn_Stay") << pad.focused();
    while (pad.focused() != "Btn_Stay") pad.press(ws::PadButton::DPadRight);
    pad.press(ws::PadButton::A);
    EXPECT_FALSE(w.panel_open("/Canvas/QuitMenu")) << "Stay";
    EXPECT_FALSE(w.world().has_quit());

    // A sport from the menu, once the main panel is back.
    w.run_for(0.6);
    pad.press(ws::PadButton::DPadUp);
    EXPECT_EQ(pad.focused(), "Btn_Running") << "the focus left with its panel; it starts again at the top left";
    pad.press(ws::PadButton::DPadRight);
    pad.press(ws::PadButton::DPadRight);
    pad.press(ws::PadButton::DPadDown);
    ASSERT_EQ(pad.focused(), "Btn_Golf");
    pad.press(ws::PadButton::A);
    EXPECT_TRUE(w.step_until([&] { return w.world().scene_name() == scene_names::kGolf; }, 5.0));
}

// The keyboard moves the same focus: arrows, and Return presses.
TEST(GamepadMenus, TheArrowKeysAndReturnMoveAndPressToo) {
    ShellWorld w;
    Pad pad(w);
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    w.press(ws::KeyCode::Right);
    w.step();
    EXPECT_EQ(pad.focused(), "Btn_Running");
    w.press(ws::KeyCode::Down);
    w.step();
    EXPECT_EQ(pad.focused(), "Btn_Baseball");
    for (int i = 0; i < 2; ++i) {
        w.press(ws::KeyCode::Down);
        w.step();
    }
    ASSERT_EQ(pad.focused(), "Btn_Option");
    w.press(ws::KeyCode::Return);
    w.step(2);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeOption);
}

TEST(GamepadMenus, BIsTheBackKeyOfTheOptions) {
    ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kHomeOption));
    w.step(2);
    w.input().queue_pad_button(ws::PadButton::B, true);
    w.step(3);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    w.input().queue_pad_button(ws::PadButton::B, false);
    w.step();
}

} // namespace
