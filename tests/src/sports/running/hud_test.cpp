// The run's heads-up display: its texts, the purse's two formats, the
// running amount and the activity meter driven by the runner's speed.

#include <gtest/gtest.h>

#include "src/records/Graph_Manager.h"
#include "src/sports/running/MissionBase.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;

TEST(RunHud, PurseGroupedAtStartPlainAfterTheFirstCoin) {
    GameData d;
    d.totalCoins = 12345;
    RunScene probe; // a world whose data folder holds the record
    SaveSystem::SavePlayer(d);
    probe.hw.load(scene_names::kRunning);
    probe.hw.step();
    auto* runner = probe.hw.component<Running_Controller>(scenes::kRunnerPath);
    EXPECT_EQ(probe.hw.label(scenes::kPursePath), "12,345");
    ws::GameObject* coin = probe.hw.component<Track>(scenes::kSegmentNames[0])->newCoins.front();
    runner->on_trigger_enter(*coin->get_component<ws::Collider>());
    EXPECT_EQ(probe.hw.label(scenes::kPursePath), "12346");
    EXPECT_EQ(probe.hw.label(scenes::kCoinPath), "1");
}

TEST(RunHud, DistanceSpeedAndMission) {
    RunScene run;
    run.clear_track();
    EXPECT_EQ(run.hw.label(scenes::kMissionRunPath), Game_Manager::GM->GetMission(0)->GetMissionRun());
    run.start();
    run.runner->score = 1234.9f; // one frame at speed 3 adds 0.05
    run.hw.step();
    EXPECT_EQ(run.hw.label(scenes::kScorePath), "1234 m ");
    run.runner->speed = 3.46f;
    run.hw.step();
    EXPECT_EQ(run.hw.label(scenes::kSpeedPath), "3.5");
}

TEST(RunHud, NothingCountsBeforeTheStartThenTheSpeedDrivesTheMeter) {
    RunScene run;
    run.clear_track();
    run.run_for(2.5); // the runner waits 3 s
    EXPECT_EQ(run.hud->Meter.ActTime, 0.0f);
    EXPECT_EQ(run.hud->Meter.CalSum, 0.0f);
    EXPECT_EQ(run.hud->Count, 0.0f);
    run.start();
    run.runner->minSpeed = run.runner->speed = 6.0f;
    const float before = run.hud->Count;
    run.hw.step(10);
    // Metres: 6 m/s for 10 frames of 1/60 s, the runner's own distance,
    // which the records bank (formerly 0.01 x speed a frame, about 0.6 x).
    EXPECT_NEAR(run.hud->Count - before, 10 * 6.0f / 60.0f, 1e-3f);
    EXPECT_EQ(Graph_Manager::RunS, run.runner->score);
    run.run_for(1.0);
    EXPECT_FLOAT_EQ(run.hud->Meter.METs, ActivityMeter::kLightPlayMETs); // touch: light play, whatever the speed
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, run.hud->Meter.ActTime);
}

} // namespace
