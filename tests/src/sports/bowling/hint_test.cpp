// The lane's hint names the way the player bowls: the keys on the
// desktop, the swipes alone on the phone build, the wrist with the watch,
// and in the viewer neither keys nor swipes.

#include <gtest/gtest.h>

#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "tests/support/headless_world.h"

namespace {

TEST(BowlingHint, FollowsTheWayThePlayerSwings) {
    struct Case {
        const char* name;
        ws::Platform platform;
        bool viewer, watch;
        const char* has;
        std::vector<const char*> lacks;
    };
    const Case cases[] = {
        {"desktop", ws::Platform::Desktop, false, false, "Down", {}},
        {"phone", ws::Platform::Device, false, false, "Swipe", {"Left", "Down"}},
        {"watch", ws::Platform::Desktop, false, true, "wrist", {"Left", "Down", "Swipe", "swipe"}},
        {"viewer", ws::Platform::Desktop, true, false, "Look at", {"Left", "Down", "Swipe", "swipe", "Esc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_launch_state();
        app::RunOptions o;
        o.platform = c.platform;
        o.viewer = c.viewer;
        wstest::HeadlessWorld hw(o);
        Watch_Controller::WatchC = c.watch;
        hw.load("Bowling_P1");
        const std::string hint = hw.label("/Canvas/Panel_Game/Hint");
        EXPECT_NE(hint.find(c.has), std::string::npos) << hint;
        for (const char* word : c.lacks) EXPECT_EQ(hint.find(word), std::string::npos) << hint;
    }
    Watch_Controller::WatchC = false;
}

} // namespace
