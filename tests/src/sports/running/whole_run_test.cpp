// A whole run played headless by swipes: it ends in the run menu, the save
// file decodes by hand to the purse and distance the menu shows, and the
// records screen banks the run into today's "RS".

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "src/records/Graph_Manager.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;

// What `base64 -d FILE` prints.
std::string decode_by_hand(const std::string& file) {
    std::string out;
    // The single quotes keep a path with spaces in one piece for the shell.
    const std::string command = "base64 -d '" + file + "'";
    FILE* pipe = popen(command.c_str(), "r");
    // If the shell can't be started the result is empty, and parsing an empty text as JSON throws,
    // so the test still fails.
    if (!pipe) return out;
    char buf[512];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    return out;
}

TEST(WholeRun, BySwipesToTheMenuThenTheRecords) {
    RunScene run;
    const std::array<std::pair<float, float>, 4> swipes{{{-120, 0}, {0, 120}, {120, 0}, {0, -120}}};
    int coins = 0;
    float metres = 0.0f;
    size_t k = 0;
    // The limit is in game time: a run that never ends leaves the loop after 240 s and fails at
    // the scene check instead of hanging.
    const double give_up = run.now() + 240.0;
    while (run.hw.world().scene_name() == scene_names::kRunning && run.now() < give_up) {
        // Both values are copied while the running scene is still loaded, because the loop ends
        // only after the scene has changed. The last copy predates the final swipe and its 0.7 s.
        coins = run.runner->coins;
        metres = run.runner->score;
        const auto [dx, dy] = swipes[k++ % swipes.size()];
        run.swipe(dx, dy);
        run.run_for(0.7);
    }
    ASSERT_EQ(run.hw.world().scene_name(), scene_names::kRunningResult) << "the runner met two obstacles";
    run.hw.step();
    ASSERT_GT(metres, 20.0f);
    // Copied before the records screen loads, because banking sets RunS back to zero.
    const float pending = Graph_Manager::RunS;
    EXPECT_GT(pending, 0.0f);

    const nlohmann::json saved = nlohmann::json::parse(decode_by_hand(SaveSystem::SavePath().string()));
    EXPECT_EQ(saved["totalCoins"].get<int>(), coins);
    EXPECT_NEAR(saved["totalScore"].get<double>(), metres, 0.5);
    EXPECT_EQ(run.hw.label(scenes::kMenuPursePath), std::to_string(coins));
    // The menu cuts the distance down to whole metres: a saved 57.8 reads "57 m ", with the
    // trailing space.
    EXPECT_EQ(run.hw.label(scenes::kMenuRunTextPath),
              std::to_string(static_cast<int>(std::floor(saved["totalScore"].get<double>()))) + " m ");

    run.hw.load(scene_names::kRecord);
    run.hw.step();
    const Graph_Manager* records = run.hw.component<Graph_Manager>("Graph_Manager");
    ASSERT_NE(records, nullptr);
    EXPECT_FLOAT_EQ(ws::Preferences::current().get_float(records->DV.yyyymmdd() + "RS"), pending);
    EXPECT_EQ(Graph_Manager::RunS, 0.0f) << "banked once";
}

} // namespace

namespace {

// The same seed and the same swipes give the same run.
TEST(WholeRun, AReplayedRunEndsTheSame) {
    struct End {
        float score;
        int coins;
        float z;
    };
    auto play = [] {
        RunScene run;
        End end{};
        for (int i = 0; i < 12 && run.hw.world().scene_name() == scene_names::kRunning; ++i) {
            // Sampled before the swipe, so the result is the last state seen while the running
            // scene was loaded.
            end = End{run.runner->score, run.runner->coins, run.runner->transform().position().z};
            // The pattern repeats every six swipes: (-150, 150), (150, 0), (-150, 0), (150, 150),
            // and so on.
            run.swipe(i % 2 ? 150.0f : -150.0f, i % 3 ? 0.0f : 150.0f);
            run.run_for(0.8);
        }
        return end;
    };
    const End a = play();
    const End b = play();
    // Exact comparison is intended, since a tolerance would hide small drift between replays.
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.z, b.z);
}

} // namespace
