// No lane change, jump or slide while the run is paused or behind the
// game-over card; the pause button's second press gives them back, and a
// finger on the pause button is no swipe.

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/kit/PauseButton.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;

bool click(RunScene& run, const char* path) {
    ws::GameObject* o = run.hw.find(path);
    return o && ws::EventSystem::of(run.hw.world())->click_object(*o);
}

// A swipe left and the up arrow: a lane change and a jump when play is on.
void try_moves(RunScene& run) {
    run.swipe(-96, 0);
    run.hw.press(ws::KeyCode::Up);
}

TEST(RunningPanels, NoMovesWhilePausedOrBehindTheGameOverCard) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "game-over card shown");
        RunScene run;
        run.clear_track();
        run.start();
        if (pause) {
            ASSERT_TRUE(click(run, scenes::kPausePath));
            run.hw.run_for(1.2);
            ASSERT_EQ(run.hw.world().time().time_scale, 0.0f);
        } else {
            run.hud->GameOverPannel->set_active(true);
        }
        try_moves(run);
        EXPECT_EQ(run.runner->currentLane, 1);
        EXPECT_FALSE(run.runner->jumping);

        if (pause) {
            ASSERT_TRUE(click(run, scenes::kPausePath));
            EXPECT_EQ(run.hw.label(std::string(scenes::kPausePath) + "/Text"), PauseButton::kPauseCaption);
        } else {
            run.hud->GameOverPannel->set_active(false);
        }
        run.hw.step();
        try_moves(run);
        EXPECT_EQ(run.runner->currentLane, 0) << "play is back";
        EXPECT_TRUE(run.runner->jumping);
    }
}

TEST(RunningPanels, AFingerOnThePauseButtonIsNoSwipe) {
    RunScene run;
    run.clear_track();
    run.start();
    const ws::Vector2 on_pause = ws::screen_rect_of(*run.hw.find(scenes::kPausePath)).center();
    run.swipe(-60, 0, on_pause.x, on_pause.y); // stays on the button
    EXPECT_EQ(run.runner->currentLane, 1);
}

bool panel_open(wstest::HeadlessWorld& hw, const char* path) {
    ws::GameObject* o = hw.find(path);
    ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
    return a && a->get_bool("IsOpen");
}

// The run can be left by gaze alone (in the viewer only gaze reaches the
// buttons): Menu opens the quit panel with the run paused under it, No runs
// on, Yes ends the run into the run menu, banked.
TEST(RunningPanels, MenuOpensTheQuitPanelAndGazeAloneLeavesTheRun) {
    app::RunOptions o;
    o.viewer = true;
    wstest::HeadlessWorld hw(o);
    ASSERT_TRUE(hw.load(scene_names::kRunning));
    hw.run_for(4.0); // the runner runs
    auto* rc = hw.component<Running_Controller>(scenes::kRunnerPath);
    ws::EventSystem& events = *ws::EventSystem::of(hw.world());
    EXPECT_EQ(hw.label("/Canvas/Game/Hint"), "Swing your arms to run. Look at a button to choose it.");
    auto look_at = [&](const char* path) {
        events.set_gaze_target(hw.find(path));
        hw.step_until([&] { return false; }, 3.0); // longer than the dwell
        events.set_gaze_target(nullptr);
        hw.step(2);
    };
    look_at("/Canvas/Game/Btn_Menu");
    ASSERT_TRUE(panel_open(hw, "/Canvas/Quit"));
    const float score = rc->score;
    hw.run_for(1.0);
    EXPECT_EQ(rc->score, score) << "paused under the panel";
    look_at("/Canvas/Quit/Card/Btn_No");
    EXPECT_FALSE(panel_open(hw, "/Canvas/Quit"));
    hw.run_for(1.0);
    EXPECT_GT(rc->score, score) << "runs on";
    look_at("/Canvas/Game/Btn_Menu");
    look_at("/Canvas/Quit/Card/Btn_Yes");
    hw.step(3);
    EXPECT_EQ(hw.world().scene_name(), scene_names::kRunningResult);
    EXPECT_TRUE(launch_state().running.hasLastRun) << "the run was banked";
}

// The hint names what works: the keys where keys work, the watch's
// gestures, and in the viewer the gaze, never keys or swipes.
TEST(RunningHints, TheHintNamesTheControlInUse) {
    struct Case {
        ws::Platform platform;
        bool watch, viewer;
        const char* hint;
    };
    const Case cases[] = {
        {ws::Platform::Desktop, false, false, "Swipe or arrows: lanes, Up jump, Down slide. Esc ends."},
        {ws::Platform::Device, false, false, "Swipe: left and right change lanes, up jumps, down slides."},
        {ws::Platform::Desktop, true, false, "Swing your arms to run. Flick to jump, twist to slide."},
        {ws::Platform::Desktop, true, true, "Swing your arms to run. Look at a button to choose it."},
    };
    for (const Case& c : cases) {
        app::RunOptions o;
        o.platform = c.platform;
        o.viewer = c.viewer;
        wstest::HeadlessWorld hw(o);
        Watch_Controller::WatchC = c.watch;
        ASSERT_TRUE(hw.load(scene_names::kRunning));
        hw.step();
        EXPECT_EQ(hw.label("/Canvas/Game/Hint"), c.hint);
    }
}

// The viewer with watch control forced by an earlier sport and no watch
// sending: the runner runs by itself instead of standing for good; the first
// tilt report hands the speed to the arm swing.
TEST(RunningViewer, ForcedWatchControlWithNoWatchDoesNotStrandTheRunner) {
    app::RunOptions o;
    o.viewer = true;
    wstest::HeadlessWorld hw(o);
    Watch_Controller::WatchC = true;
    ASSERT_TRUE(hw.load(scene_names::kRunning));
    hw.run_for(6.0);
    auto* rc = hw.component<Running_Controller>(scenes::kRunnerPath);
    EXPECT_GT(rc->score, 3.0f) << "it runs";
}

} // namespace
