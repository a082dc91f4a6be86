// The hints of the lane and the court name the way the player plays: the
// keys on the desktop, the swipes alone on the phone build, the wrist with
// the watch, and in the viewer neither keys nor swipes.

#include <gtest/gtest.h>

#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "tests/support/headless_world.h"

namespace {

TEST(SportHints, FollowTheWayThePlayerPlays) {
    struct Case {
        const char* scene;
        const char* hint; // the hint label's path
        const char* name;
        ws::Platform platform;
        bool viewer, watch;
        const char* has;
        std::vector<const char*> lacks;
    };
    constexpr const char* kTennis = "Tennis_P3";
    constexpr const char* kTennisHint = "/Canvas/Game/Hint";
    constexpr const char* kBowling = "Bowling_P1";
    constexpr const char* kBowlingHint = "/Canvas/Panel_Game/Hint";
    const std::vector<const char*> kKeysAndSwipes = {"Left", "Up:", "Down", "Swipe", "swipe", "Esc"};
    const Case cases[] = {
        {kTennis, kTennisHint, "desktop", ws::Platform::Desktop, false, false, "Left / Right", {}},
        {kTennis, kTennisHint, "phone", ws::Platform::Device, false, false, "Swipe", {"Left", "Up:"}},
        {kTennis, kTennisHint, "watch", ws::Platform::Desktop, false, true, "wrist", {"Left", "Swipe", "swipe"}},
        {kTennis, kTennisHint, "viewer", ws::Platform::Desktop, true, false, "Look at", kKeysAndSwipes},
        {kBowling, kBowlingHint, "desktop", ws::Platform::Desktop, false, false, "Down", {}},
        {kBowling, kBowlingHint, "phone", ws::Platform::Device, false, false, "Swipe", {"Left", "Down"}},
        {kBowling, kBowlingHint, "watch", ws::Platform::Desktop, false, true, "wrist", {"Left", "Down", "Swipe", "swipe"}},
        {kBowling, kBowlingHint, "viewer", ws::Platform::Desktop, true, false, "Look at", kKeysAndSwipes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.name);
        reset_launch_state();
        app::RunOptions o;
        o.platform = c.platform;
        o.viewer = c.viewer;
        wstest::HeadlessWorld hw(o);
        Watch_Controller::WatchC = c.watch;
        hw.load(c.scene);
        const std::string hint = hw.label(c.hint);
        EXPECT_NE(hint.find(c.has), std::string::npos) << hint;
        for (const char* word : c.lacks) EXPECT_EQ(hint.find(word), std::string::npos) << hint;
    }
    Watch_Controller::WatchC = false;
}

} // namespace
