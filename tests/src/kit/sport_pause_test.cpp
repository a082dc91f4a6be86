// The pause button on the game panel of every sport built on the kit's
// panels: a press pauses through the scene's TimeScale on that frame and the
// caption turns to "Resume"; the quit panel's No resumes (the run, with no
// quit panel, resumes on a second press). Menus work while the clock stands
// still.
// And the sports that force watch control inside the viewer.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/PauseButton.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "tests/support/headless_world.h"

namespace {

struct SportCase {
    const char* scene;
    const char* pause;
    const char* menu; // nullptr: no quit panel
    const char* no;
};

bool click(wstest::HeadlessWorld& hw, const char* path) {
    ws::GameObject* o = hw.find(path);
    return o && ws::EventSystem::of(hw.world())->click_object(*o);
}

float time_scale(wstest::HeadlessWorld& hw) { return hw.world().time().time_scale; }

TEST(SportPause, PauseButtonPausesAndTheQuitPanelsNoResumes) {
    const SportCase cases[] = {
        {scene_names::kBaseball, "/Canvas/Game/Btn_Pause", "/Canvas/Game/Btn_Menu", "/Canvas/Quit/Card/Btn_No"},
        {scene_names::kBoxing, "/Canvas/Game/Btn_Pause", "/Canvas/Game/Btn_Menu", "/Canvas/Quit/Card/Btn_No"},
        {scene_names::kGolf, "/Canvas/Game/Btn_Pause", "/Canvas/Game/Btn_Menu", "/Canvas/Quit/Card/Btn_No"},
        {scene_names::kRunning, "/Canvas/Game/Btn_Pause", nullptr, nullptr},
    };
    for (const SportCase& c : cases) {
        SCOPED_TRACE(c.scene);
        reset_launch_state();
        wstest::HeadlessWorld hw;
        ASSERT_TRUE(hw.load(c.scene));
        hw.run_for(1.0);
        const std::string caption = std::string(c.pause) + "/Text";
        ASSERT_TRUE(click(hw, c.pause));
        EXPECT_EQ(hw.label(caption), PauseButton::kResumeCaption);
        EXPECT_EQ(time_scale(hw), 0.0f) << "paused on the frame of the press";
        hw.run_for(1.2);
        EXPECT_EQ(time_scale(hw), 0.0f);
        if (c.menu) {
            ASSERT_TRUE(click(hw, c.menu));
            hw.run_for(1.0); // the quit panel opens on the frame clock
            ASSERT_TRUE(click(hw, c.no));
        } else {
            ASSERT_TRUE(click(hw, c.pause));
        }
        hw.step();
        EXPECT_EQ(time_scale(hw), 1.0f);
        EXPECT_EQ(hw.label(caption), PauseButton::kPauseCaption);
    }
}

// Inside the viewer there is no touch: these sports start under watch control.
TEST(SportViewer, BowlingBoxingAndGolfForceWatchControl) {
    for (const char* scene : {scene_names::kBowling, scene_names::kBoxing, scene_names::kGolf}) {
        SCOPED_TRACE(scene);
        reset_launch_state();
        app::RunOptions o;
        o.viewer = true;
        wstest::HeadlessWorld hw(o);
        ASSERT_FALSE(Watch_Controller::WatchC);
        ASSERT_TRUE(hw.load(scene));
        hw.step();
        EXPECT_TRUE(Watch_Controller::WatchC);
    }
}

} // namespace
