// What the games earn reaches the day's record through the real program,
// without a visit to the records screen: a run and Quit; a second game of
// the same sport, another sport after the first, four runs, which all add;
// a process killed right after a game's end; and a game across midnight
// (a fixed clock), which stays on its day.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

// The eight day values of one date, in the report's column order.
enum Column { C, T, RS, TS, BS, AS, OS, GS };
using Day = std::vector<double>;

std::string data_file(const std::string& name) {
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/data/" + name;
}

// `wristsports records --csv` as date -> values.
std::map<std::string, Day> records(const std::string& dir) {
    const wstest::ProgramResult r = wstest::run_wristsports({"records", "--csv", "--data-dir", dir});
    EXPECT_EQ(r.status, 0) << r.out;
    std::map<std::string, Day> days;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string date, value;
        std::getline(fields, date, ',');
        Day day;
        while (std::getline(fields, value, ',')) day.push_back(value.empty() ? 0.0 : std::stod(value));
        if (day.size() == 8) days[date] = day;
    }
    return days;
}

// The bank's commits in the log: day and the eight amounts added.
struct Commit {
    std::string day;
    Day added;
};
std::vector<Commit> commits(const std::string& log) {
    std::vector<Commit> out;
    static const std::regex line(R"(Records: banked into (\d{8}):((?: [A-Z]+\+[-0-9.e+]+){8}))");
    static const std::regex amount(R"([A-Z]+\+([-0-9.e+]+))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        Commit c;
        const std::string d = (*it)[1].str();
        c.day = d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
        const std::string amounts = (*it)[2].str();
        for (std::sregex_iterator a(amounts.begin(), amounts.end(), amount); a != end; ++a) {
            c.added.push_back(std::stod((*a)[1].str()));
        }
        out.push_back(c);
    }
    return out;
}

std::vector<std::string> loads(const std::string& log) {
    std::vector<std::string> out;
    static const std::regex line("Loaded scene \"([^\"]+)\"");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) out.push_back((*it)[1].str());
    return out;
}

struct Played {
    wstest::ProgramResult result;
    std::map<std::string, Day> days;
    std::vector<Commit> commits;
};

Played play(const std::string& scene, const std::string& script, double seconds,
            const wstest::RunOptions& options = {}) {
    const std::string dir = wstest::make_temp_dir("records-e2e");
    Played p;
    p.result = wstest::run_wristsports({"--headless", "--scene", scene, "--data-dir", dir, "--input",
                                        data_file(script), "--seconds", std::to_string(seconds)},
                                       options);
    EXPECT_EQ(p.result.status, 0) << p.result.out.substr(0, 3000);
    p.days = records(dir);
    p.commits = commits(p.result.out);
    return p;
}

// The sum of one column over the commits.
double added(const std::vector<Commit>& cs, Column c) {
    double sum = 0.0;
    for (const Commit& commit : cs) sum += commit.added[c];
    return sum;
}

TEST(RecordsEndToEnd, ARunAndQuitWithoutARecordsVisitIsInTheDay) {
    const Played p = play("Running_P3", "run_then_quit.txt", 30);
    const std::vector<std::string> expected = {"Running_P3", "Running_Result", "01_Home_Menu"};
    EXPECT_EQ(loads(p.result.out), expected) << "the records screen never opened";
    ASSERT_EQ(p.days.size(), 1u) << p.result.out.substr(0, 3000);
    const Day& day = p.days.begin()->second;
    EXPECT_GT(day[RS], 0.0) << "metres run";
    EXPECT_GT(day[T], 5.0) << "the runner ran from 3 s to 12 s";
    EXPECT_LT(day[T], 12.0);
    // Light play, 1.5 METs for 80 kg: 0.7 active kcal a minute.
    EXPECT_NEAR(day[C], day[T] / 60.0 * 0.7, 0.1 * day[T] / 60.0 * 0.7);
}

TEST(RecordsEndToEnd, SecondGamesAddToTheDayAndNeverReplaceTheFirst) {
    struct Case {
        const char* what;
        const char* scene;
        const char* script;
        double seconds;
        size_t games;
        Column statistic;
    };
    const Case cases[] = {
        {"boxing twice", "Boxing_P2", "boxing_twice.txt", 30, 2, T},
        {"tennis then golf", "Tennis_P3", "tennis_then_golf.txt", 60, 2, T},
        {"four runs", "Running_P3", "four_runs.txt", 56, 4, RS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(c.scene, c.script, c.seconds);
        ASSERT_EQ(p.commits.size(), c.games) << "one commit as each game's scene is left\n"
                                             << p.result.out.substr(0, 3000);
        for (const Commit& game : p.commits) {
            EXPECT_GT(game.added[c.statistic], 0.0) << "every game earned some";
            EXPECT_GT(game.added[T], 0.0);
        }
        ASSERT_EQ(p.days.size(), 1u);
        const Day& day = p.days.begin()->second;
        for (const Column col : {C, T, RS, GS}) {
            EXPECT_NEAR(day[col], added(p.commits, col), 1e-3 * (1.0 + day[col])) << "the sum of the games, column " << col;
        }
        EXPECT_GT(day[c.statistic], p.commits.back().added[c.statistic]) << "more than the last game alone";
    }
    // The arm sports count every frame of play: boxing 0..10 s and
    // 13.7..22 s (the second under each quit panel is paused), so the day's
    // time is both games'.
    const Played box = play("Boxing_P2", "boxing_twice.txt", 30);
    ASSERT_EQ(box.days.size(), 1u);
    EXPECT_NEAR(box.days.begin()->second[T], 10.0 + (22.0 - 13.733), 0.1);
}

TEST(RecordsEndToEnd, AKillRightAfterAGamesEndKeepsThatGame) {
    const std::string dir = wstest::make_temp_dir("records-kill");
    std::map<std::string, Day> seen;
    {
        // The run ends at 8 s; the program plays on in the run menu until
        // it is killed.
        wstest::ProgramRun game(wstest::wristsports_binary(),
                                {"--headless", "--scene", "Running_P3", "--data-dir", dir, "--input",
                                 data_file("run_ends.txt"), "--seconds", "1000000"});
        ASSERT_TRUE(game.started());
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (seen.empty() && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            seen = records(dir);
        }
        ASSERT_FALSE(seen.empty()) << "the run reached the store while the program ran";
    } // SIGKILL
    const std::map<std::string, Day> kept = records(dir);
    ASSERT_EQ(kept.size(), 1u);
    const Day& day = kept.begin()->second;
    EXPECT_GT(day[RS], 0.0);
    EXPECT_GT(day[T], 0.0);
    EXPECT_EQ(day, seen.begin()->second) << "the killed process kept the run whole";
}

TEST(RecordsEndToEnd, AGameAcrossMidnightBanksIntoTheDayItWasPlayed) {
    wstest::RunOptions options;
    options.env_set = {{"WRISTSPORTS_FIXED_CLOCK", "2024-03-07T23:59:50"}};
    const Played p = play("Boxing_P2", "across_midnight.txt", 50, options);
    ASSERT_EQ(p.days.size(), 2u) << p.result.out.substr(0, 3000);
    ASSERT_TRUE(p.days.count("2024-03-07"));
    ASSERT_TRUE(p.days.count("2024-03-08"));
    // The first game, 23:59:50 to 00:00:20 (its last second is under the
    // pausing quit panel), stays on the 7th whole.
    EXPECT_NEAR(p.days.at("2024-03-07")[T], 30.0, 0.1);
    // The second began after midnight: 00:00:23.7 to 00:00:32.
    EXPECT_NEAR(p.days.at("2024-03-08")[T], 42.0 - 33.733, 0.1);

    // A clock that is no time is said so, and the machine's is used.
    wstest::RunOptions bad;
    bad.env_set = {{"WRISTSPORTS_FIXED_CLOCK", "yesterday"}};
    const Played q = play("Boxing_P2", "boxing_twice.txt", 2, bad);
    EXPECT_NE(q.result.out.find("WRISTSPORTS_FIXED_CLOCK is not a local time"), std::string::npos);
}

} // namespace
