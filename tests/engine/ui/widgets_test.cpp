/*
 * Drives the image, toggle, slider, scrollbar and scroll view inside a small UI world and checks
 * what they report back. The tests make widgets on objects from box(), then change them through
 * their setters, clicks or touches, and read the value, the listeners' record or the screen
 * rectangle. A touch is only queued at first; the step() after it lets the widget act, so the
 * expectations come after that step.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

class WidgetTest : public UiWorld {};

TEST_F(WidgetTest, ImageFillAmountIsLimitedToZeroToOne) {
    auto& img = *box("Bar", {0, 0}, {100, 10}).get_component<ws::Image>();
    // NaN compares false with both limits, so an ordinary range check lets it through; it must
    // read back as 0.
    const std::pair<float, float> cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}};
    for (const auto& [set, reads] : cases) {
        img.set_fill_amount(set);
        EXPECT_FLOAT_EQ(img.fill_amount(), reads) << set;
    }
}

TEST_F(WidgetTest, SpritesComeFromTheRegistryByPath) {
    // The one red pixel lies off the diagonal, so swapped x and y would show red at (0, 1) instead
    // of (1, 0).
    ws::register_sprite(world.resources(), "UI/Dot", 3, 2,
                        [](int x, int y) { return x == 1 && y == 0 ? ws::Color::red() : ws::Color::clear(); });
    auto& img = *box("Icon", {0, 0}, {10, 10}).get_component<ws::Image>();
    ASSERT_TRUE(img.set_sprite("UI/Dot"));
    ASSERT_TRUE(img.sprite());
    EXPECT_EQ(img.sprite()->size(), (ws::Vector2{3, 2}));
    EXPECT_EQ(img.sprite()->texture->pixel(1, 0), ws::Color::red());
    EXPECT_EQ(img.sprite()->texture->pixel(0, 1), ws::Color::clear());
    EXPECT_EQ(img.sprite()->texture->pixel(9, 9), ws::Color::clear()); // outside

    ws::Log::clear_captured();
    // A failed lookup also drops the sprite set before, so the image does not keep UI/Dot.
    EXPECT_FALSE(img.set_sprite("UI/Missing"));
    EXPECT_FALSE(img.sprite());
    EXPECT_TRUE(ws::Log::contains("no sprite named \"UI/Missing\""));
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnAndTellsEveryChange) {
    auto& group = canvas_object->add_component<ws::ToggleGroup>();
    std::vector<ws::Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        ws::GameObject& o = box("T" + std::to_string(i), {static_cast<float>(i) * 100 - 100, 0}, {80, 40});
        auto& t = o.add_component<ws::Toggle>();
        // The index is copied because the loop variable is gone when a click calls the listener;
        // the list is shared so that the order across toggles shows.
        t.on_value_changed().add_listener("Test.Changed", [&changes, i](bool on) {
            changes.push_back(std::to_string(i) + (on ? "+" : "-"));
        });
        t.set_group(&group);
        toggles.push_back(&t);
    }
    toggles[0]->set_is_on(true);
    EXPECT_TRUE(events->click_object(*world.find("T2")));
    // The others go off before the new one tells its listeners.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->is_on());
    // The last one on stays on unless the group allows none.
    events->click_object(*world.find("T2"));
    EXPECT_TRUE(toggles[2]->is_on());
    group.allow_switch_off = true;
    events->click_object(*world.find("T2"));
    EXPECT_FALSE(toggles[2]->is_on());
    EXPECT_FALSE(group.any_on());
}

TEST_F(WidgetTest, SliderLimitsRoundsAndNotifiesOnlyChanges) {
    auto& s = box("Slider", {0, 0}, {200, 20}).add_component<ws::Slider>();
    std::vector<float> heard;
    s.on_value_changed().add_listener("Test.Heard", [&heard](float v) { heard.push_back(v); });
    s.set_range(0, 10);
    // 12 is limited to 10 and heard; setting 10 again changes nothing and stays silent. 3.6 is
    // rounded to 4 and heard, the 1 after it is not, which leaves 10 and 4.
    s.set_value(12);
    s.set_value(10);
    s.set_whole_numbers(true);
    s.set_value(3.6f);
    s.set_value_without_notify(1);
    EXPECT_EQ(heard, (std::vector<float>{10, 4}));
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_FLOAT_EQ(s.normalized_value(), 0.1f);

    // A press at three quarters of its width sets 7.5, rounded to 8.
    const ws::Rect r = s.game_object().get_component<ws::RectTransform>()->screen_rect();
    input->queue_touch(0, ws::TouchPhase::Began, {r.x + r.width * 0.75f, r.center().y});
    step();
    EXPECT_FLOAT_EQ(s.value(), 8);
    // Dragging to the far left end and beyond gives the minimum.
    input->queue_touch(0, ws::TouchPhase::Moved, {r.x - 50, r.center().y});
    step();
    EXPECT_FLOAT_EQ(s.value(), 0);
}

TEST_F(WidgetTest, ScrollbarSnapsToItsSteps) {
    auto& bar = box("Bar", {0, 0}, {200, 20}).add_component<ws::Scrollbar>();
    bar.number_of_steps = 5; // 0, .25, .5, .75, 1
    // Five steps make four gaps: 0.6 * 4 = 2.4 rounds to 2, and 2 / 4 = 0.5.
    bar.set_value(0.6f);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    bar.set_value(2);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    bar.set_size(1.5f);
    EXPECT_FLOAT_EQ(bar.size(), 1);
}

TEST_F(WidgetTest, ScrollRectDragMovesContentWithinItsBounds) {
    ws::GameObject& view = box("View", {0, 0}, {400, 100});
    auto& scroll = view.add_component<ws::ScrollRect>();
    scroll.vertical = false;
    // Content of 1000 in a view of 400 leaves 600 px to scroll, so a position of 0.5 stands for
    // 300 px.
    ws::GameObject& content = box("Content", {0, 0}, {1000, 100}, &view);
    auto* crt = content.get_component<ws::RectTransform>();
    crt->set_pivot({0, 0.5f});
    crt->set_anchors({0, 0.5f}, {0, 0.5f});
    crt->set_anchored_position({0, 0}); // left edges together
    scroll.content = crt;
    step();
    EXPECT_NEAR(scroll.normalized_position().x, 0, 1e-4f);

    // Drag left by 300 px: the content moves 300 to the left (half way).
    input->queue_touch(0, ws::TouchPhase::Began, {500, 300});
    step();
    input->queue_touch(0, ws::TouchPhase::Moved, {200, 300});
    step();
    EXPECT_NEAR(scroll.normalized_position().x, 0.5f, 1e-3f);
    // Further than the end stops at the end.
    input->queue_touch(0, ws::TouchPhase::Moved, {-600, 300});
    step();
    EXPECT_NEAR(scroll.normalized_position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(crt->screen_rect().x_max(), view.get_component<ws::RectTransform>()->screen_rect().x_max(), 1e-2f);
    input->queue_touch(0, ws::TouchPhase::Ended, {-600, 300});
    step();
    // The touch has ended, so no drag competes with the position set here: 0.25 * 600 puts the
    // content 150 px left of the view's edge at 200.
    scroll.set_normalized_position({0.25f, 0});
    EXPECT_NEAR(crt->screen_rect().x, 200 - 150, 1e-2f);
}

} // namespace
} // namespace wstest
