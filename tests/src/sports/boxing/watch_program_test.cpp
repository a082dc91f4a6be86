// Through the program, as a player in the viewer (watch control) plays:
// wrist straights through a whole round, reported as the companion app
// reports them, are judged against the notes and score.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/program_runner.h"
#include "tests/support/headless_world.h"

namespace {

TEST(BoxingWatchProgram, WristPunchesScoreInAWholeRound) {
    const std::string dir = wstest::make_temp_dir("boxing-watch");
    const std::string script = dir + "/wrist.txt";
    {
        std::ofstream out(script);
        // A wrist straight every 1.5 s: four quick reports of a turn of 3,
        // the last with the wrist level.
        const char* reports[] = {"0|3|0|0", "3|0|0|0", "0|3|0|0", "3|0|0|0"};
        for (double t = 3.0; t < 60.0; t += 1.5) {
            for (int k = 0; k < 4; ++k) {
                char line[64];
                std::snprintf(line, sizeof line, "%.4f watch OnTilt %s\n", t + k / 60.0, reports[k]);
                out << line;
            }
        }
        out << "62 dump\n";
    }
    const wstest::ProgramResult run =
        wstest::run_wristsports({"--headless", "--viewer", "--seed", "3", "--data-dir", dir + "/data", "--scene",
                                 "Boxing_P2", "--input", script, "--seconds", "63"});
    ASSERT_EQ(run.status, 0) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, std::regex(R"(label /Canvas/Next/Card/Result/txtScore = (\d+))")))
        << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    EXPECT_GT(std::stoi(m[1]), 0) << "wrist punches are judged";
}

} // namespace
