// The real program: the tour's lobby played by clicks from an input script
// buys a character with saved diamonds and opens the next tour match.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

// Built from __FILE__, so the script is found beside this source file whatever directory the test
// runs in.
std::string data_file(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

// The starting 100 diamonds less Mia's 60 must leave 40 in the save file, so the purchase is
// checked on disk as well as on screen.
TEST(TourProgram, TheLobbyBuysByClicksAndPlayOpensTheMatch) {
    const std::string dir = wstest::make_temp_dir("wstour");
    std::filesystem::create_directories(dir + "/SaveData");
    // The temporary stream closes at the end of this statement, so the save is complete before the
    // program starts and reads it.
    std::ofstream(dir + "/SaveData/ArcadeTour.json") << "{\"version\": 1, \"diamonds\": 100}";
    const wstest::ProgramResult r = wstest::run_wristsports({"--headless", "--scene", "Tennis_Tour", "--data-dir", dir,
                                                             "--input", data_file("lobby_buy_play.txt"), "--seconds", "8"});
    // A failed status returns here, which leaves the temporary folder in place.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("label /Canvas/Shop/Message = You bought Mia for 60 diamonds."), std::string::npos)
        << r.out.substr(0, 3000);
    EXPECT_NE(r.out.find("Loaded scene \"Tennis_Tour_Match\""), std::string::npos);
    std::ifstream in(dir + "/SaveData/ArcadeTour.json");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_NE(saved.str().find("\"diamonds\": 40"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("\"equipped\": \"mia\""), std::string::npos) << saved.str();
    std::filesystem::remove_all(dir);
}

} // namespace
