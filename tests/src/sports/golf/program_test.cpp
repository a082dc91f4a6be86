// The real program, headless: watch control chosen on the options screen,
// the home menu's Golf button, and the shots played by a recorded watch
// alone (data/watch_swings.txt); the script presses the next-hole button
// when its card is open. Hole 1 ends in a birdie and hole 2 starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

std::string data_file(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

// The text of the last dump of a label ("" when it was never dumped).
std::string last_label(const std::string& out, const std::string& path) {
    const std::string key = "label " + path + " = ";
    const size_t at = out.rfind(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return out.substr(from, out.find('\n', from) - from);
}

TEST(GolfProgram, HolesPlayedByWatchReportsAlone) {
    const std::string dir = wstest::make_temp_dir("wsgolf");
    const wstest::ProgramResult r = wstest::run_wristsports(
        {"--headless", "--scene", "01_Home_Option", "--data-dir", dir, "--input", data_file("watch_round.txt"),
         "--watch", "replay:" + data_file("watch_swings.txt"), "--seconds", "60"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Loaded scene \"Golf_P1\""), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(last_label(r.out, "/Canvas/Game/Hint"), "Raise your arm, then swing it down.");
    EXPECT_NE(r.out.find("label /Canvas/Next/Card/m_Score = Birdie "), std::string::npos) << "hole 1 in three";
    EXPECT_EQ(last_label(r.out, "/Canvas/Game/CenterN"), "2");
    EXPECT_NE(last_label(r.out, "/Canvas/Next/Card/strokeC"), "0") << "hole 2 under way";
    std::filesystem::remove_all(dir);
}

// Entering the course banks no hole: only a hole holed counts (a round left
// with zero strokes once banked one).
TEST(GolfProgram, LeavingBeforeAShotBanksNoHole) {
    const std::string dir = wstest::make_temp_dir("wsgolf");
    const wstest::ProgramResult r = wstest::run_wristsports(
        {"--headless", "--scene", "Golf_P1", "--data-dir", dir, "--input", data_file("leave_before_a_shot.txt")});
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_NE(r.out.find("Loaded scene \"02_Record\""), std::string::npos) << r.out.substr(0, 2000);
    const wstest::ProgramResult prefs = wstest::run_wristsports({"prefs", "--data-dir", dir});
    ASSERT_EQ(prefs.status, 0) << prefs.out;
    const std::string key = "GS\tfloat\t";
    const size_t at = prefs.out.find(key);
    if (at != std::string::npos) {
        EXPECT_EQ(std::stof(prefs.out.substr(at + key.size())), 0.0f) << prefs.out;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
