// Swing input while a pitch comes: the touch bands of a portrait and a
// landscape screen, watch motion, the arrow keys of the desktop development
// build, one request a pitch, and the next panel 3 s after the last input.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::Stage;

struct TouchCase {
    const char* name;
    bool portrait, landscape;
    float y_share; // of the screen height, from the bottom
    int swing;     // 0: none
};

class BaseballTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(BaseballTouch, BandsOfTheScreen) {
    const TouchCase c = GetParam();
    Stage s;
    ws::Input& input = s.hw.input();
    input.autorotate_to_portrait = c.portrait;
    input.autorotate_to_landscape_left = input.autorotate_to_landscape_right = c.landscape;
    ASSERT_TRUE(s.wait_for_pitch(6.0f));
    ASSERT_TRUE(s.bc->BColStay);
    s.hw.tap(300.0f, c.y_share * static_cast<float>(input.screen_height()));
    ASSERT_TRUE(s.run_until([&] { return s.bc->Swing == BaseBall_Controller::kSwingSeen; }, 0.1));
    EXPECT_EQ(s.bp->SwingOne, c.swing != 0);
    if (c.swing != 0) { EXPECT_EQ(s.bp->SwingAng, c.swing); }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseballTouch,
    ::testing::Values(TouchCase{"PortraitLowerQuarterLow", true, true, 0.2f, 3},
                      TouchCase{"PortraitMiddle", true, true, 0.4f, 2},
                      TouchCase{"PortraitUpperHalfHigh", true, true, 0.6f, 1},
                      TouchCase{"LandscapeLowerThirtyLow", false, true, 0.28f, 3},
                      TouchCase{"LandscapeMiddle", false, true, 0.6f, 2},
                      TouchCase{"LandscapeTopHigh", false, true, 0.75f, 1},
                      TouchCase{"NoOrientationNoSwing", false, false, 0.5f, 0}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

// A second touch in the same pitch moves Swing again but not the batter.
TEST(BaseballInput, SecondTouchOfAPitchIsIgnoredByTheBatter) {
    Stage s;
    ASSERT_TRUE(s.wait_for_pitch(8.0f));
    s.hw.tap(300.0f, 100.0f);
    ASSERT_TRUE(s.run_until([&] { return s.bp->SwingOne; }, 0.1));
    ASSERT_EQ(s.bp->SwingAng, 3);
    s.step(3);
    ASSERT_EQ(s.bc->Swing, BaseBall_Controller::kSwingIdle);
    s.hw.tap(300.0f, 700.0f);
    ASSERT_TRUE(s.run_until([&] { return s.bc->Swing == BaseBall_Controller::kSwingSeen; }, 0.1));
    EXPECT_EQ(s.bp->SwingAng, 3) << "one request a pitch";
}

TEST(BaseballInput, WatchMotion) {
    struct Case {
        float px, tx, py, ty;
        int swing;
    };
    for (const Case c : {Case{0, 4, 0, 0, 1}, Case{0, -4, 0, 0, 1}, Case{0, 1, 0, 0.8f, 2}, Case{0, 0.4f, 0, 0.4f, 0}}) {
        Stage s(true);
        ASSERT_TRUE(s.wait_for_pitch(6.0f));
        s.tilt(c.px, c.tx, c.py, c.ty);
        s.step(2);
        EXPECT_EQ(s.bp->SwingOne, c.swing != 0) << c.tx;
        if (c.swing != 0) {
            EXPECT_EQ(s.bp->SwingAng, c.swing) << c.tx;
        } else {
            EXPECT_EQ(s.bc->Swing, BaseBall_Controller::kSwingIdle) << "motion below both thresholds";
        }
    }
}

TEST(BaseballInput, ArrowKeysOnTheDesktopDevelopmentBuildOnly) {
    struct Case {
        ws::Platform platform;
        ws::KeyCode key;
        int swing;
    };
    for (const Case c : {Case{ws::Platform::DesktopDev, ws::KeyCode::Up, 1},
                         Case{ws::Platform::DesktopDev, ws::KeyCode::Right, 2},
                         Case{ws::Platform::DesktopDev, ws::KeyCode::Down, 3},
                         Case{ws::Platform::Device, ws::KeyCode::Up, 0}}) {
        Stage s(false, c.platform);
        ASSERT_TRUE(s.wait_for_pitch(6.0f));
        s.hw.key_down(c.key);
        s.step(2);
        EXPECT_EQ(s.bp->SwingOne, c.swing != 0);
        if (c.swing != 0) { EXPECT_EQ(s.bp->SwingAng, c.swing); }
        s.hw.key_up(c.key);
    }
}

// The request waits for the swing zone; the swing makes the bat live for 1 s.
TEST(BaseballInput, EarlyRequestSwingsAsTheBallEntersTheSwingZone) {
    Stage s;
    ASSERT_TRUE(s.wait_for_pitch(8.5f));
    s.hw.tap(300.0f, 300.0f);
    ASSERT_TRUE(s.run_until([&] { return s.bp->SwingReady; }, 0.1));
    EXPECT_FALSE(s.bp->SwingR);
    ASSERT_TRUE(s.run_until([&] { return s.bp->SwingR; }, 1.0));
    EXPECT_TRUE(s.bc->SColStay);
    ws::Collider* bat = s.hw.find("Bat")->get_component<ws::Collider>();
    EXPECT_TRUE(bat->is_trigger()) << "live during the swing";
    s.run_for(1.05);
    EXPECT_FALSE(s.bp->SwingR);
    EXPECT_FALSE(bat->is_trigger());
}

// With every ball played, the next panel opens 3 s after the last swing
// input, once the last ball has settled.
TEST(BaseballInput, NextPanelNoEarlierThanThreeSecondsAfterTheLastInput) {
    Stage s(false, ws::Platform::DesktopDev);
    s.bc->GetBall = 1;
    ASSERT_TRUE(s.wait_for_pitch(6.0f));
    s.hw.key_down(ws::KeyCode::Up);
    ASSERT_TRUE(s.run_until([&] { return s.bc->TotalCount == 1; }, 3.0));
    s.hw.key_up(ws::KeyCode::Up);
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 8.0));
    // HitTime is the last input plus the batter's Dh (>= 0).
    EXPECT_GT(s.now(), s.bc->HitTime + BaseBall_Controller::kNextPanelDelay);
    EXPECT_TRUE(s.bb->Settled());
    EXPECT_FALSE(s.panel_open("/Canvas/Game"));
    EXPECT_EQ(s.bb->Move, BaseBall_Ball::kMoveIdle);
}

} // namespace

namespace {

// The phone's back key, held, stops the pitcher and opens the quit panel;
// No (ReGameMenu) counts a finished game, goes back to the game panel and
// the pitches come again where the stage stood.
TEST(BaseballInput, BackKeyStopsThePitcherAndReGameMenuCountsAGame) {
    baseball_test::Stage s;
    s.run_for(6.0);
    ASSERT_FALSE(s.pt->enable);
    s.hw.key_down(ws::KeyCode::Escape);
    s.step(2);
    EXPECT_TRUE(s.pt->enable) << "stopped";
    EXPECT_TRUE(s.lt->enable) << "the calls frozen";
    EXPECT_EQ(s.bb->Move, BaseBall_Ball::kMoveIdle);
    EXPECT_TRUE(s.panel_open("/Canvas/Quit"));
    EXPECT_FALSE(s.panel_open("/Canvas/Game"));
    s.hw.key_up(ws::KeyCode::Escape);
    s.step();
    s.bc->ReGameMenu();
    EXPECT_EQ(UI_Manager::AdPlayCount, 1);
    EXPECT_FALSE(s.panel_open("/Canvas/Quit"));
    EXPECT_FALSE(s.panel_open("/Canvas/Next"));
    EXPECT_TRUE(s.panel_open("/Canvas/Game"));
    EXPECT_FALSE(s.pt->enable) << "pitching again";
    EXPECT_FALSE(s.lt->enable) << "the calls follow the ball again";
    s.run_for(8.0);
    EXPECT_GT(s.bc->Miss + s.bc->Count, 0) << "a pitch came";
}

} // namespace

namespace {

// The calls and the score card cover the screen; taps still reach the menu
// button and the quit panel's No.
TEST(BaseballInput, TapsReachTheMenuThroughTheCallsAndTheCard) {
    baseball_test::Stage s;
    s.run_for(1.0);
    s.hw.tap(1181.0f, 664.0f); // Menu, at the top right of 1280 x 720
    s.run_for(1.0);
    ASSERT_TRUE(s.panel_open("/Canvas/Quit"));
    s.hw.tap(640.0f + 130.0f, 360.0f - 110.0f); // No
    s.run_for(1.0);
    EXPECT_FALSE(s.panel_open("/Canvas/Quit"));
    EXPECT_TRUE(s.panel_open("/Canvas/Game"));
}

} // namespace
