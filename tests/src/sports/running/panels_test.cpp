// No lane change, jump or slide while the run is paused or behind the
// game-over card; the pause button's second press gives them back, and a
// finger on the pause button is no swipe.

#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/kit/PauseButton.h"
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

} // namespace
