// The real program, headless, plays data/swipe_run.txt: a run by swipes
// that ends in the run menu, then home and the records screen. Its save
// file decodes by hand (base64 -d, then Python's JSON parser) and the
// records hold today's running amount.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/headless_world.h"

namespace {

// Standard output (and error) of a shell command line made of our own paths.
std::string output_of(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buf[1024];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    return out;
}

TEST(ProgramRun, SwipeScriptEndsInTheMenuAndBanksTheRun) {
    const char* bin = std::getenv("WS_BINARY");
    ASSERT_NE(bin, nullptr) << "WS_BINARY is not set";
    const std::string dir = wstest::make_temp_dir("wsrun");
    const std::string script = (std::filesystem::path(__FILE__).parent_path() / "data" / "swipe_run.txt").string();
    const std::string log = output_of(std::string(bin) + " --headless --data-dir '" + dir + "' --scene Running_P3 --input '" +
                                      script + "' --seconds 60");
    EXPECT_NE(log.find("Loaded scene \"Running_Result\""), std::string::npos) << log;
    EXPECT_NE(log.find("Loaded scene \"02_Record\""), std::string::npos) << log;

    const std::string file = dir + "/SaveData//Brantolex.txt";
    const std::string fields = output_of("base64 -d '" + file +
                                         "' | python3 -c 'import json,sys; d=json.load(sys.stdin); "
                                         "print(d[\"totalCoins\"], d[\"totalScore\"], d[\"chrIndex\"], list(d)[0])'");
    std::istringstream in(fields);
    int coins = -1, runner = -1;
    float metres = -1.0f;
    std::string first_key;
    in >> coins >> metres >> runner >> first_key;
    EXPECT_GE(coins, 0) << fields;
    EXPECT_GT(metres, 10.0f) << fields;
    EXPECT_EQ(runner, 0);
    EXPECT_EQ(first_key, "totalCoins") << "keys in field order";

    const std::string prefs = output_of(std::string(bin) + " prefs --data-dir '" + dir + "'");
    // The only day in a fresh store (the run may cross midnight).
    const std::string key = "RS\tfloat\t";
    const size_t at = prefs.find(key);
    ASSERT_NE(at, std::string::npos) << prefs;
    // The runner's own metres, as the save file's total has them (the HUD's
    // old 0.01 x speed a frame banked about 0.6 x).
    EXPECT_NEAR(std::stof(prefs.substr(at + key.size())), metres, 1.0f) << prefs;
    std::filesystem::remove_all(dir);
}

// A number out of range in the save file once aborted every run and run
// menu (an uncaught exception, exit 134): the game starts, says one line,
// keeps the file aside and plays from a fresh record.
TEST(ProgramRun, ASaveFileNumberOutOfRangeNeverAborts) {
    const char* bin = std::getenv("WS_BINARY");
    ASSERT_NE(bin, nullptr) << "WS_BINARY is not set";
    for (const char* scene : {"Running_P3", "Running_Result"}) {
        const std::string dir = wstest::make_temp_dir("wsrun");
        std::filesystem::create_directories(dir + "/SaveData");
        const std::string file = dir + "/SaveData//Brantolex.txt";
        output_of("printf '%s' '{\"totalCoins\":4,\"totalScore\":1e999}' | base64 -w0 > '" + file + "'");
        const std::string log = output_of("{ " + std::string(bin) + " --headless --data-dir '" + dir + "' --scene " +
                                          scene + " --seconds 4 2>&1; echo exit=$?; }");
        EXPECT_NE(log.find("exit=0"), std::string::npos) << scene << log;
        size_t lines = 0;
        for (size_t at = 0; (at = log.find("running save file", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 1u) << scene << log;
        size_t kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir + "/SaveData")) {
            kept += e.path().filename().string().rfind("Brantolex.txt.damaged-", 0) == 0;
        }
        EXPECT_EQ(kept, 1u) << scene;
        std::filesystem::remove_all(dir);
    }
}

} // namespace
