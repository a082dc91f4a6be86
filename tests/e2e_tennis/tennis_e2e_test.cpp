// Tennis end to end: the real program, headless, plays whole matches in
// "Tennis_P3" from the input scripts and watch replays in data/, through the
// real result screen to the next match or the home menu; and a match left
// through the quit panel banks its returns when the records screen opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/format/date.h"
#include "engine/storage/preferences.h"
#include "src/records/DailyRecord.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

using Outcome = wstest::ProgramResult;

// The program with these arguments (no shell), killed after `timeout_s`.
Outcome run_program(const std::vector<std::string>& args, int timeout_s = 120) {
    wstest::RunOptions options;
    options.timeout_s = timeout_s;
    return wstest::run_wristsports(args, options);
}

std::string data_file(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / name).string();
}

// A fresh data folder whose store holds "Level" = level.
std::string data_dir_at_level(int level) {
    const std::string dir = wstest::make_temp_dir("wse2e-tennis");
    app::RunOptions o;
    o.data_dir = dir;
    wstest::HeadlessWorld hw(o);
    ws::Preferences::current().set_int("Level", level);
    ws::Preferences::current().save();
    return dir;
}

// The scenes in the order they loaded.
std::vector<std::string> loads(const std::string& log) {
    std::vector<std::string> out;
    static const std::regex re("Loaded scene \"([^\"]+)\"");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it) {
        out.push_back((*it)[1]);
    }
    return out;
}

// The text of the first dumped label at `path`, or "" when never dumped.
std::string first_label(const std::string& log, const std::string& path) {
    const std::string key = "label " + path + " = ";
    const size_t at = log.find(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return log.substr(from, log.find('\n', from) - from);
}

// The same, the last time it was dumped.
std::string last_label(const std::string& log, const std::string& path) {
    const std::string key = "label " + path + " = ";
    const size_t at = log.rfind(key);
    if (at == std::string::npos) return "";
    const size_t from = at + key.size();
    return log.substr(from, log.find('\n', from) - from);
}

// `wristsports prefs` of that folder: key -> value text.
std::map<std::string, std::string> prefs(const std::string& dir) {
    const Outcome r = run_program({"prefs", "--data-dir", dir});
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start < r.out.size()) {
        const size_t end = r.out.find('\n', start);
        const std::string line = r.out.substr(start, end - start);
        const size_t t1 = line.find('\t');
        const size_t t2 = line.find('\t', t1 + 1);
        if (t1 != std::string::npos && t2 != std::string::npos) out[line.substr(0, t1)] = line.substr(t2 + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// "4 - 3" -> {4, 3}; {-1, -1} when it is no score.
std::pair<int, int> score(const std::string& text) {
    std::smatch m;
    if (!std::regex_match(text, m, std::regex("(\\d+) - (\\d+)"))) return {-1, -1};
    return {std::stoi(m[1]), std::stoi(m[2])};
}

const std::vector<std::string> kHeadless = {"--headless", "--scene", "Tennis_P3"};

std::vector<std::string> args(std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// A player who strokes each ball by the arrow keys as it arrives wins at
// level 1: the result screen says so and goes on to the arcade tour's
// lobby; the next ordinary match is at level 2.
TEST(TennisEndToEnd, MatchWonByKeysGoesOnToTheNextMatch) {
    const std::string dir = data_dir_at_level(1);
    const Outcome r = run_program(args(kHeadless, {"--data-dir", dir, "--input", data_file("keys_match.txt"),
                                               "--seconds", "150"}));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> scenes = loads(r.out);
    ASSERT_GE(scenes.size(), 3u) << r.out.substr(0, 2000);
    EXPECT_EQ(scenes[0], "Tennis_P3");
    EXPECT_EQ(scenes[1], "Tennis_Result");
    EXPECT_EQ(scenes[2], "Tennis_Tour") << "a win goes on to the arcade tour";

    EXPECT_EQ(first_label(r.out, "/Canvas/MainPanel/Title"), "Winner");
    const auto [won, lost] = score(first_label(r.out, "/Canvas/MainPanel/Score"));
    EXPECT_EQ(won + lost, 7);
    EXPECT_GE(won, lost);
    EXPECT_EQ(first_label(r.out, "/Canvas/MainPanel/Level"), "Tournament 2");

    const auto p = prefs(dir);
    EXPECT_EQ(p.at("Level"), "2");
    EXPECT_EQ(p.at("Match"), "1");
    EXPECT_EQ(p.at("Tournament Match Number"), "1");
}

// A player who never swings loses every point. Below level 4 the ladder's
// tap leads to the home menu; from level 4 on to the arcade tour, with the
// level kept.
TEST(TennisEndToEnd, MatchLostLeadsHomeBelowLevelFour) {
    struct Case {
        int level;
        const char* after_ladder;
        const char* stored_level; // after the run; the home menu stores 1
    };
    for (const Case c : {Case{3, "01_Home_Menu", "1"}, Case{4, "Tennis_Tour", "4"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string dir = data_dir_at_level(c.level);
        const Outcome r = run_program(args(kHeadless, {"--data-dir", dir, "--input", data_file("no_swing_then_taps.txt"),
                                                   "--seconds", "112"}));
        ASSERT_EQ(r.status, 0) << r.out;
        const std::vector<std::string> scenes = loads(r.out);
        ASSERT_EQ(scenes.size(), 3u) << r.out.substr(0, 2000);
        EXPECT_EQ(scenes[1], "Tennis_Result");
        EXPECT_EQ(scenes[2], c.after_ladder);
        EXPECT_EQ(first_label(r.out, "/Canvas/MainPanel/Title"), "Keep trying!");
        EXPECT_EQ(first_label(r.out, "/Canvas/MainPanel/Score"), "0 - 7");
        // Behind by six or seven points the score reads 0 (it read "-60"),
        // and the ladder says the player is out.
        EXPECT_EQ(first_label(r.out, "/Canvas/Game/Total"), "0");
        EXPECT_EQ(last_label(r.out, "/Canvas/TournamentInfo/Out"), "You are out of the tournament");
        const auto p = prefs(dir);
        EXPECT_EQ(p.at("Level"), c.stored_level);
        EXPECT_EQ(p.count("Match") ? p.at("Match") : "0", "0");
    }
}

// Watch control chosen on the options screen; the match is played by the
// tilt reports of a recorded wrist alone and won.
TEST(TennisEndToEnd, MatchWonByWatchReports) {
    const std::string dir = wstest::make_temp_dir("wse2e-tennis");
    const Outcome r = run_program({"--headless", "--scene", "01_Home_Option", "--data-dir", dir, "--input",
                               data_file("watch_match.txt"), "--watch", "replay:" + data_file("wrist_turns.txt"),
                               "--seconds", "160"});
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> scenes = loads(r.out);
    const std::vector<std::string> expected = {"01_Home_Option", "01_Home_Menu", "Tennis_P3", "Tennis_Result",
                                               "Tennis_Tour"};
    EXPECT_EQ(scenes, expected) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("Touch[O]"), std::string::npos) << "the watch overlay shows watch control";
    EXPECT_NE(first_label(r.out, "/Canvas/Game/Hint").find("wrist"), std::string::npos) << "the hint tells the wrist";
    EXPECT_EQ(first_label(r.out, "/Canvas/MainPanel/Title"), "Winner");
    const auto [won, lost] = score(first_label(r.out, "/Canvas/MainPanel/Score"));
    EXPECT_EQ(won + lost, 7);
    EXPECT_GT(won, lost);
    EXPECT_EQ(prefs(dir).at("Level"), "2") << "the home menu's level 1, raised by the win";
}

// Points won, then Menu and Yes on the quit panel: home, and the records
// screen banks the returns under today's "TS".
TEST(TennisEndToEnd, QuitPanelThenRecordsBanksTheReturns) {
    const std::string dir = data_dir_at_level(1);
    const Outcome r = run_program(args(kHeadless, {"--data-dir", dir, "--input", data_file("quit_then_records.txt"),
                                               "--seconds", "60"}));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<std::string> expected = {"Tennis_P3", "01_Home_Menu", "02_Record"};
    EXPECT_EQ(loads(r.out), expected) << r.out.substr(0, 2000);
    const std::string returns = last_label(r.out, "/Canvas/Game/Scoreboard/CenterM");
    ASSERT_FALSE(returns.empty());
    EXPECT_GE(std::stoi(returns), 1) << "some points were won before leaving";

    const auto p = prefs(dir);
    const std::string key = DailyRecord::key(ws::Date::today(), DailyRecord::Tennis);
    ASSERT_TRUE(p.count(key)) << key;
    EXPECT_EQ(p.at(key), returns);
}

} // namespace
