// The countdown of an end card that leaves by itself: it counts on the
// frame clock under the scene's pause, shows the seconds left, leaves once,
// and a press that cancels it leaves nothing behind.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/kit/LeaveCountdown.h"
#include "tests/support/headless_world.h"

namespace {

TEST(LeaveCountdown, CountsOnTheFrameClockUnderThePauseAndLeavesOnce) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    LeaveCountdown* leave = nullptr;
    ws::Text* text = nullptr;
    int left = 0;
    hw.world().build([&] {
        ws::GameObject& card = hw.world().create_object("Card");
        card.add_component<ws::RectTransform>();
        text = &card.add_component<ws::Text>();
        leave = &card.add_component<LeaveCountdown>();
    });
    leave->label = text;
    leave->prefix = "Home in ";
    leave->onLeave = [&left] { ++left; };
    hw.world().time().time_scale = 0.0f; // the card's scene is paused

    leave->Begin(3.0f);
    EXPECT_EQ(text->text, "Home in 3");
    hw.run_for(1.0);
    EXPECT_EQ(text->text, "Home in 2");
    hw.run_for(2.1);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(leave->counting());
    EXPECT_EQ(text->text, "");
    hw.run_for(2.0);
    EXPECT_EQ(left, 1) << "once";

    // Next pressed before the end: no leave, no countdown on the card.
    leave->Begin(2.0f);
    hw.run_for(1.0);
    leave->Cancel();
    hw.run_for(2.0);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(text->text, "");
}

} // namespace
