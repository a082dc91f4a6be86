// No swing behind the quit panel: with it open a pitch comes and goes, and
// neither a tap, an arrow key nor a wrist swing moves the batter. The calls
// strip and the score card, open through the stage, hold nothing.

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::Stage;
using S = scenes::BaseballScene;

bool click(Stage& s, const std::string& path) {
    ws::GameObject* o = s.hw.find(path);
    return o && ws::EventSystem::of(s.world())->click_object(*o);
}

// A low tap, the down arrow and a wrist swing at once: whichever the stage
// listens to swings.
void try_every_swing(Stage& s) {
    s.hw.tap(300.0f, 100.0f);
    s.hw.key_down(ws::KeyCode::Down);
    s.tilt(0, 4, 0, 0);
    s.step(2);
    s.hw.key_up(ws::KeyCode::Down);
}

TEST(BaseballPanels, NoSwingWhileTheQuitPanelIsOpen) {
    struct Case {
        const char* what;
        bool watch;
        ws::Platform platform;
    };
    for (const Case c : {Case{"touch", false, ws::Platform::Device}, Case{"keys", false, ws::Platform::DesktopDev},
                         Case{"watch", true, ws::Platform::Device}}) {
        SCOPED_TRACE(c.what);
        Stage s(c.watch, c.platform);
        s.run_for(0.5); // the game panel rests open
        ASSERT_TRUE(s.wait_for_pitch(6.0f));
        ASSERT_TRUE(s.bc->BColStay);
        ASSERT_TRUE(click(s, std::string(S::kGamePanel) + "/Btn_Menu"));
        s.hw.run_for(1.0); // the frame clock: the quit panel pauses the stage
        ASSERT_TRUE(s.panel_open(S::kQuitPanel));
        try_every_swing(s);
        EXPECT_FALSE(s.bp->SwingOne);
        EXPECT_EQ(s.bc->Swing, BaseBall_Controller::kSwingIdle);

        // Staying gives the batter back: the next pitch can be hit.
        ASSERT_TRUE(click(s, std::string(S::kQuitPanel) + "/Card/Btn_No"));
        s.run_for(1.0);
        ASSERT_TRUE(s.wait_for_pitch(6.0f));
        try_every_swing(s);
        EXPECT_TRUE(s.bp->SwingOne);
    }
}

} // namespace
