// A whole stage played headless by watch reports: the next panel opens, the
// level rule runs once, and the records screen banks the hits into today's
// "AS". A steady frame of the stage allocates nothing.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "tests/support/alloc_counter.h"
#include "engine/ui/event_system.h"
#include "src/platform/SceneNames.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::S;
using baseball_test::Stage;

TEST(BaseballStage, PlayedByWatchEndsOnTheNextPanelAndBanksTheHits) {
    Stage s(true);
    ASSERT_TRUE(s.play_by_watch(5.0f, 120.0));
    EXPECT_EQ(s.bc->Miss + s.bc->Count, S::kGetBall);
    EXPECT_GT(s.bc->Count, 0) << "the watch swings meet the ball";
    EXPECT_EQ(s.bc->Left, 0);
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 5.0));
    EXPECT_FALSE(s.panel_open("/Canvas/Game"));
    const int level = s.bc->level;
    const int stage = s.bc->nextStage;
    EXPECT_EQ(stage, S::kStartNextStage + 1) << "the level rule ran";
    EXPECT_EQ(level, std::max(0, BaseBall_Controller::next_level(S::kStartLevel,
                                                                 50.0f * (s.bc->HomeRunCount + s.bc->HitCount),
                                                                 S::kUpLevelPoint)));
    EXPECT_FALSE(s.bc->BallClear);
    s.run_for(3.0);
    EXPECT_EQ(s.bc->nextStage, stage) << "once";
    EXPECT_EQ(s.bc->level, level);
    EXPECT_EQ(s.bb->Move, BaseBall_Ball::kMoveIdle) << "no further throw";
    EXPECT_EQ(Graph_Manager::BaseballS, static_cast<float>(s.bc->Count));
    EXPECT_GT(Graph_Manager::CalS, 0.0f) << "the meter ran on the watch motion";

    const int hits = s.bc->Count;
    ASSERT_TRUE(s.hw.load(scene_names::kRecord));
    s.step(2);
    const auto* records = s.hw.component<Graph_Manager>("Graph_Manager");
    ASSERT_NE(records, nullptr);
    EXPECT_FLOAT_EQ(ws::Preferences::current().get_float(records->DV.yyyymmdd() + "AS"), static_cast<float>(hits));
    EXPECT_EQ(Graph_Manager::BaseballS, 0.0f) << "banked once";
}

// The next panel's Next button counts a finished game and plays the next
// stage in place, at the level the stage earned.
TEST(BaseballStage, NextButtonCountsTheGameAndStartsANewStage) {
    Stage s(false, ws::Platform::DesktopDev);
    s.bc->GetBall = 1;
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 20.0));
    s.run_for(0.5);
    const int level = s.bc->level;
    const size_t loads = ws::Log::count("Loaded scene \"Baseball_P1\"");
    ASSERT_TRUE(ws::EventSystem::of(s.world())->click_object(*s.hw.find("/Canvas/Next/Card/Btn_Next")));
    EXPECT_EQ(UI_Manager::AdPlayCount, 1);
    EXPECT_FALSE(s.panel_open("/Canvas/Next"));
    EXPECT_TRUE(s.panel_open(S::kCallsPanel)) << "the calls stay for the next stage";
    EXPECT_EQ(s.bc->Left, 1);
    EXPECT_TRUE(s.run_until([&] { return s.bc->TotalCount == 1; }, 15.0)) << "a new pitch came";
    EXPECT_EQ(ws::Log::count("Loaded scene \"Baseball_P1\""), loads) << "in place";
    EXPECT_EQ(s.bc->level, level);
}

} // namespace

namespace {

// The second pitch, from just after its release until it has passed the
// plate: scripted flight, the zones' enter and leave events, the HUD. The
// activity meter formats its labels when it updates (5 times a second);
// those frames are the meter's and are left out here.
TEST(BaseballStage, SteadyFramesAllocateNothing) {
    baseball_test::Stage s;
    ASSERT_TRUE(s.run_until([&] { return s.bb->BallHit == false && s.ball_z() < 16.0f; }, 10.0)) << "first pitch";
    ASSERT_TRUE(s.run_until([&] { return s.bb->Move == BaseBall_Ball::kMoveThrowing; }, 10.0));
    ASSERT_TRUE(s.run_until([&] { return s.bb->Move == BaseBall_Ball::kMoveIdle && s.pitch_at(16.0f); }, 3.0))
        << "second pitch";
    int frames = 0;
    while (s.ball_z() > -2.0f) {
        const float meterDue = s.bc->Meter.CalTime;
        wstest::AllocCounter counter;
        s.step();
        if (s.bc->Meter.CalTime != meterDue) continue;
        ++frames;
        EXPECT_EQ(counter.allocations(), 0u) << "at t = " << s.now() << ", ball z = " << s.ball_z();
    }
    EXPECT_GT(frames, 50);
}

} // namespace
