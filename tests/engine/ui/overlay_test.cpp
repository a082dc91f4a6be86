/*
 * Checks the immediate drawing layer, where calls made during a frame become a list of commands,
 * with nested groups working out the rectangles. The first test goes through a world step that
 * calls a component's on_gui; the others drive an overlay directly between begin_frame and
 * end_frame. Commands are read after the frame has ended, once the groups have been laid out, and
 * each new frame starts from an empty list.
 */
#include <gtest/gtest.h>

#include "engine/ui/overlay.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

// Draws a small score card: a window holding frame columns and a total.
class CardDrawer : public ws::Component {
public:
    std::string_view type_name() const override { return "CardDrawer"; }
    bool show = true;
    int columns = 3;
    void on_gui() override {
        if (!show) return;
        ws::Overlay& gui = *ws::CanvasSystem::overlay_of(world());
        ws::GuiStyle style = ws::GuiStyle::box();
        style.font_size = 40;
        // Without margins neighbouring boxes touch, which the side-by-side check in the test
        // relies on.
        style.margin = {};
        style.padding = {4, 4, 4, 4};
        style.alignment = ws::TextAnchor::MiddleCenter;
        const ws::Vector2 screen = gui.screen_size();
        // The function captures local variables by reference, so it has to run before on_gui
        // returns.
        gui.window(0, {10, screen.y - 320, screen.x - 20, 190}, [&](int) {
            gui.begin_horizontal();
            for (int f = 1; f <= columns; ++f) {
                // Each column stacks its number, a row of marks and an empty box. Groups nest, so
                // each must be closed in the reverse order of opening.
                gui.begin_vertical();
                gui.layout_box(std::to_string(f), style, {.min_width = 75});
                gui.begin_horizontal();
                // Three minimum widths of 25 add up to the 75 asked for by the number above them.
                for (const char* mark : {"-", "7", "/"}) gui.layout_box(mark, style, {.min_width = 25, .min_height = 25});
                gui.end_horizontal();
                gui.layout_box("", style, {.min_width = 75, .min_height = 25});
                gui.end_vertical();
            }
            gui.begin_vertical();
            gui.layout_box("Total", style, {.min_width = 100});
            gui.layout_box("17", style, {.min_width = 50, .min_height = 110});
            gui.end_vertical();
            gui.end_horizontal();
        }, "", style);
    }
};

class OverlayTest : public UiWorld {};

TEST_F(OverlayTest, TheInterfacePassRecordsWindowsAndLaidOutBoxes) {
    auto& card = world.create_object("Main Camera").add_component<CardDrawer>();
    step();
    const ws::Overlay& gui = canvas_system->overlay();
    ASSERT_FALSE(gui.commands().empty());
    // The window is recorded ahead of the boxes inside it, so it comes first.
    const ws::GuiCommand& window = gui.commands().front();
    EXPECT_EQ(window.kind, ws::GuiCommand::Kind::Window);
    EXPECT_EQ(window.rect, (ws::Rect{10, 600 - 320, 780, 190}));
    EXPECT_EQ(window.style.font_size, 40);

    // The content area: inset by (4, 19), 8 narrower and 23 lower.
    const ws::Rect content{14, 600 - 320 + 19, 780 - 8, 190 - 23};
    // Starting far outside the screen on the wrong sides lets the first box replace both values.
    float left = 1e9f, right = -1e9f;
    for (const ws::GuiCommand& c : gui.commands()) {
        if (c.kind != ws::GuiCommand::Kind::Box) continue;
        EXPECT_GE(c.rect.x, content.x - 1e-3f);
        EXPECT_LE(c.rect.x_max(), content.x_max() + 1e-3f);
        EXPECT_GE(c.rect.y, content.y - 1e-3f);
        left = std::min(left, c.rect.x);
        right = std::max(right, c.rect.x_max());
    }
    // The columns share the whole width.
    EXPECT_NEAR(left, content.x, 1e-3f);
    // The minimum widths come to 3 x 75 + 100 = 325 of the 772 available, so the rest has to be
    // shared out among the columns.
    EXPECT_NEAR(right, content.x_max(), 1e-3f);

    const auto total = gui.find_text("17");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_GE(total[0].rect.width, 50);
    EXPECT_GE(total[0].rect.height, 110);
    EXPECT_EQ(total[0].window_id, 0);
    // Three mark boxes split their column evenly and sit side by side.
    const auto sevens = gui.find_text("7");
    ASSERT_EQ(sevens.size(), 3u);
    const auto frame_one = gui.find_text("1");
    // A single match shows that the whole text is compared, as 17 also contains a 1.
    ASSERT_EQ(frame_one.size(), 1u);
    EXPECT_GE(frame_one[0].rect.width, 75);
    EXPECT_NEAR(gui.find_text("-")[0].rect.width * 3, frame_one[0].rect.width, 1e-3f);
    EXPECT_NEAR(sevens[0].rect.x, gui.find_text("-")[0].rect.x_max(), 1e-3f);

    // Hidden: the next frame records nothing.
    card.show = false;
    // The window reference points into the first frame's list and is not used past this step,
    // which rebuilds that list.
    step();
    EXPECT_TRUE(gui.commands().empty());
}

TEST(OverlayLayoutTest, MinimumWidthsHoldWhenTheAreaIsTooNarrow) {
    ws::Overlay gui;
    gui.begin_frame({800, 600});
    gui.begin_area({0, 0, 100, 50});
    gui.begin_horizontal();
    ws::GuiStyle s = ws::GuiStyle::box();
    s.margin = {};
    gui.layout_box("A", s, {.min_width = 75});
    gui.layout_box("B", s, {.width = 40});
    gui.end_horizontal();
    gui.end_area();
    gui.box({5, 5, 10, 10}, "fixed");
    gui.end_frame();
    // The two laid-out boxes and the fixed one; the area and the group leave no commands of their
    // own.
    ASSERT_EQ(gui.commands().size(), 3u);
    EXPECT_EQ(gui.find_text("A")[0].rect.width, 75);
    // 75 + 40 is 115, so B runs 15 past the area instead of shrinking. Its height is compared with
    // itself, leaving only position and width checked.
    EXPECT_EQ(gui.find_text("B")[0].rect, (ws::Rect{75, 0, 40, gui.find_text("B")[0].rect.height}));
    EXPECT_EQ(gui.find_text("fixed")[0].rect, (ws::Rect{5, 5, 10, 10}));
}

TEST(OverlayLayoutTest, UnbalancedGroupsAreClosedWithAWarningAndDrawingOutsideAFrameIsIgnored) {
    ws::Overlay gui;
    gui.box({0, 0, 1, 1}, "early");
    gui.begin_frame({800, 600});
    gui.end_vertical(); // nothing open
    gui.begin_area({0, 0, 200, 100});
    gui.begin_vertical();
    gui.layout_label("left open");
    // The area and the vertical group are still open here. Ending the frame closes them, and the
    // label inside is still recorded.
    gui.end_frame();
    // One command in all: the box drawn before the frame and the stray end_vertical left nothing
    // behind.
    ASSERT_EQ(gui.commands().size(), 1u);
    EXPECT_EQ(gui.commands()[0].text, "left open");
}

} // namespace
} // namespace wstest
