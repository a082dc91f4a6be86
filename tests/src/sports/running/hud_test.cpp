// The run's heads-up display: its texts, the purse's two formats, the
// running amount and the activity meter driven by the runner's speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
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

// The HUD's plates stand clear of the runner, in either outer lane and in
// the air, at every screen shape.
TEST(RunHud, NoPlateCoversTheRunner) {
    using L = scenes::RunningLayout;
    for (const auto& [w, h] : running_test::kShapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        wstest::HeadlessWorld hw(running_test::sized(w, h));
        ASSERT_TRUE(hw.load(scene_names::kRunning));
        hw.step();
        auto* runner = hw.component<Running_Controller>(scenes::kRunnerPath);
        const ws::Camera* lens = hw.component<ws::Camera>("Main Camera");
        ws::GameObject* game = hw.find(scenes::kGamePath);
        ASSERT_TRUE(runner && lens && game);
        for (const float lane : {-1.0f, 1.0f}) {
            for (const float up : {0.0f, L::kJumpHeight}) {
                ws::Vector3 at = runner->transform().position();
                at.x = lane * L::kLaneOffset;
                runner->transform().set_position(at);
                hw.step();
                // The runner's box on the screen, its head with room to spare.
                ws::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
                for (const float dx : {-0.35f, 0.35f}) {
                    for (const float y : {up, up + L::kRunnerHeight + 0.25f}) {
                        const ws::Vector3 p = lens->world_to_screen_point({at.x + dx, y, at.z}, w, h);
                        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                    }
                }
                const ws::Rect body{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                for (const ws::Transform* plate : game->transform().children()) {
                    if (!plate->game_object().active_in_hierarchy()) continue;
                    const ws::Rect r = ws::screen_rect_of(plate->game_object());
                    EXPECT_FALSE(r.overlaps(body)) << plate->game_object().name() << " over the runner in lane " << lane
                                                   << (up > 0 ? ", jumping" : "");
                }
            }
        }
    }
}

} // namespace
