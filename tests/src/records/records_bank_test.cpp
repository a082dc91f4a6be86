// The records bank: the running totals the games write reach the day as
// they grow, a total that starts again from 0 is a new game that adds, the
// store is committed when a scene is left, the game stops, the app pauses
// or quits, and a game stays on the day it began.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"
#include "src/records/Graph_Manager.h"
#include "src/records/RecordsBank.h"
#include "tests/support/headless_world.h"

namespace {

const ws::Date kDay{2024, 3, 7};

class Bank : public ::testing::Test {
protected:
    Bank() {
        set_clock(kDay, 12 * 3600);
        for (const char* name : {"Game_A", "Game_B"}) {
            h.world().scenes().add(name, [](ws::World& w) { w.create_object("Stand-in"); });
        }
        EXPECT_TRUE(h.load("Game_A"));
    }
    ~Bank() override { ws::set_local_clock({}); }

    // The local clock stands at `at` and runs with the frame clock.
    void set_clock(const ws::Date& day, int seconds) {
        const ws::DateTime start{day, seconds};
        const double from = h.world().time().unscaled_time;
        const ws::World* w = &h.world();
        ws::set_local_clock([start, from, w] { return start.plus_seconds(w->time().unscaled_time - from); });
    }
    static ws::Preferences& prefs() { return ws::Preferences::current(); }
    static float stored(const ws::Date& d, const char* suffix) { return prefs().get_float(d.yyyymmdd() + suffix); }
    // What a killed process would leave: the committed store only.
    static void kill_and_relaunch() {
        const std::filesystem::path file = prefs().file();
        ws::Preferences::discard_current();
        ws::Preferences::open(file);
    }

    wstest::HeadlessWorld h;
};

TEST_F(Bank, AGamesGrowthIsKeptAndCommittedWhenItsSceneIsLeft) {
    for (int punches = 1; punches <= 27; ++punches) {
        Graph_Manager::BoxingS = static_cast<float>(punches);
        Graph_Manager::TimeS = punches * 2.0f;
        Graph_Manager::CalS = punches * 0.1f;
        h.step();
    }
    EXPECT_FALSE(prefs().has_key(kDay.yyyymmdd() + "BS")) << "a steady frame writes nothing";
    ASSERT_TRUE(h.load("Game_B"));
    EXPECT_FLOAT_EQ(Graph_Manager::BoxingS, 27.0f) << "the totals stay for a result screen to read";
    h.step(10); // the totals stay: nothing more is added
    kill_and_relaunch();
    EXPECT_FLOAT_EQ(stored(kDay, "BS"), 27.0f);
    EXPECT_FLOAT_EQ(stored(kDay, "T"), 54.0f);
    EXPECT_NEAR(stored(kDay, "C"), 2.7f, 1e-5f);
    EXPECT_TRUE(prefs().has_key(kDay.yyyymmdd() + "GS")) << "a day played on has all eight fields";
    EXPECT_EQ(stored(kDay, "GS"), 0.0f);
}

TEST_F(Bank, ATotalThatStartsAgainFromZeroIsANewGameThatAdds) {
    // A perfect round, then a second one of 6 s in the same scene, then
    // another sport in the next.
    Graph_Manager::BoxingS = 27.0f;
    Graph_Manager::TimeS = 63.0f;
    h.step();
    for (const float t : {0.0f, 2.0f, 6.3f}) {
        Graph_Manager::BoxingS = t > 5.0f ? 3.0f : 0.0f;
        Graph_Manager::TimeS = t;
        h.step();
    }
    ASSERT_TRUE(h.load("Game_B"));
    Graph_Manager::TennisS = 4.0f;
    Graph_Manager::TimeS = 0.5f; // the tennis meter's first frames
    h.step();
    Graph_Manager::TimeS = 30.0f;
    h.step();
    ASSERT_TRUE(h.load("Game_A"));
    EXPECT_FLOAT_EQ(stored(kDay, "BS"), 30.0f);
    EXPECT_FLOAT_EQ(stored(kDay, "TS"), 4.0f);
    EXPECT_FLOAT_EQ(stored(kDay, "T"), 63.0f + 6.3f + 30.0f);
}

TEST_F(Bank, AStoppedGameAPausedAppAndTheEndOfTheRunCommit) {
    Graph_Manager::RunS = 120.0f;
    h.step();
    h.world().time().time_scale = 0.0f; // an end card
    h.step();
    kill_and_relaunch();
    EXPECT_FLOAT_EQ(stored(kDay, "RS"), 120.0f);

    h.world().time().time_scale = 1.0f;
    Graph_Manager::RunS = 150.0f;
    h.step();
    h.world().set_application_paused(true); // sent to the background: no frame follows
    kill_and_relaunch();
    EXPECT_FLOAT_EQ(stored(kDay, "RS"), 150.0f);
    h.world().set_application_paused(false);

    Graph_Manager::RunS = 160.0f;
    h.step();
    h.world().quit();
    h.step();
    kill_and_relaunch();
    EXPECT_FLOAT_EQ(stored(kDay, "RS"), 160.0f);
}

TEST_F(Bank, AGameAcrossMidnightStaysOnTheDayItBegan) {
    set_clock(kDay, 24 * 3600 - 10); // 23:59:50
    for (int frame = 1; frame <= 60 * 30; ++frame) {
        Graph_Manager::TimeS = frame / 60.0f;
        h.step();
    }
    ASSERT_EQ(ws::Date::today(), kDay.add_days(1));
    // A new game in the same scene after midnight is the new day's.
    Graph_Manager::TimeS = 0.0f;
    h.step();
    Graph_Manager::TimeS = 5.0f;
    h.step();
    ASSERT_TRUE(h.load("Game_B"));
    EXPECT_NEAR(stored(kDay, "T"), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(stored(kDay.add_days(1), "T"), 5.0f);
    // A records visit after midnight moves nothing.
    ASSERT_TRUE(h.load("02_Record"));
    h.step();
    EXPECT_NEAR(stored(kDay, "T"), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(stored(kDay.add_days(1), "T"), 5.0f);
}

} // namespace

namespace {

// The fixed clock's text and its arithmetic across midnight.
TEST(LocalClock, ParsesALocalTimeAndRunsAcrossMidnight) {
    const auto t = ws::DateTime::parse("2024-02-28T23:59:30");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->date, (ws::Date{2024, 2, 28}));
    EXPECT_EQ(t->seconds, 86370);
    EXPECT_EQ(t->plus_seconds(30.9), (ws::DateTime{ws::Date{2024, 2, 29}, 0}));
    EXPECT_EQ(t->plus_seconds(86400.0 + 31.0), (ws::DateTime{ws::Date{2024, 3, 1}, 1}));
    EXPECT_EQ(t->plus_seconds(-86371.0), (ws::DateTime{ws::Date{2024, 2, 27}, 86399}));
    for (const char* bad : {"", "yesterday", "2024-02-30T10:00:00", "2024-02-28 23:59:30", "2024-02-28T24:00:00",
                            "2024-02-28T23:60:00", "2024-2-28T23:59:30", "2024-02-28T23:59:30Z"}) {
        EXPECT_FALSE(ws::DateTime::parse(bad)) << bad;
    }
    ws::set_local_clock([t] { return *t; });
    EXPECT_EQ(ws::Date::today(), (ws::Date{2024, 2, 28}));
    ws::set_local_clock({});
}

} // namespace
