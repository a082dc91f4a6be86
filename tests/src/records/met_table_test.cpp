// The MET values a minute of each sport earns under touch, keys and watch
// (a still wrist, typical and vigorous motion), against the published
// values in docs/records-and-ads.md, which this test reads; and a run by
// touch with no input through the real scene.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/core/time.h"
#include "src/input/Watch_Controller.h"
#include "src/records/ActivityMeter.h"
#include "src/sports/running/UI_Running.h"
#include "tests/support/headless_world.h"

namespace {

struct Published {
    float light = 0.0f, typical = 0.0f, ceiling = 0.0f;
};

// The rows "| golf | 1.5 | 2.0 | 4.8 |" of the docs' MET table.
std::map<std::string, Published> published_table() {
    const std::string here = __FILE__;
    const std::string docs = here.substr(0, here.rfind("/tests/")) + "/docs/records-and-ads.md";
    std::ifstream in(docs);
    EXPECT_TRUE(in) << docs;
    std::map<std::string, Published> rows;
    std::string line;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line.rfind("| sport | light play", 0) == 0) in_table = true;
        if (line.empty()) in_table = false;
        if (!in_table) continue;
        std::istringstream cells(line);
        std::string bar, name, a, b, c;
        if (!std::getline(cells, bar, '|') || !std::getline(cells, name, '|') || !std::getline(cells, a, '|') ||
            !std::getline(cells, b, '|') || !std::getline(cells, c, '|')) {
            continue;
        }
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        try {
            const Published row{std::stof(a), std::stof(b), std::stof(c)};
            rows[trim(name)] = row;
        } catch (const std::exception&) {
            // a header, a rule, or another table
        }
    }
    return rows;
}

enum class Mode { Touch, Keys, WatchStill, WatchTypical, WatchVigorous };

struct Wrist {
    float amplitude_x = 0.0f, amplitude_y = 0.0f, hz = 0.0f;
    // The tilt at time t, as the companion app would report it.
    float x(double t) const { return amplitude_x * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * t)); }
    float y(double t) const { return amplitude_y * static_cast<float>(std::cos(2.0 * std::numbers::pi * hz * t)); }
};

// The mean MET value one minute earns (after a settling minute), from the
// active kcal the meter added: 1 + kcal / (1.4 kcal a minute per MET x the
// minutes the updates stood for).
float mets_of_a_minute(ActivityMeter::Sport sport, Mode mode) {
    reset_launch_state();
    launch_state().records.scene_sport = static_cast<int>(sport);
    Watch_Controller::WatchC = mode != Mode::Touch && mode != Mode::Keys;
    Wrist wrist; // Touch: a watch still worn and swinging; keys: no watch
    if (mode == Mode::Touch) wrist = {5.0f, 0.0f, 1.0f};
    if (mode == Mode::WatchTypical) wrist = {5.0f, 0.0f, 1.0f};   // +-5 units once a second
    if (mode == Mode::WatchVigorous) wrist = {9.0f, 9.0f, 3.0f};  // both axes, three times a second
    const bool reporting = mode != Mode::Keys;

    ActivityMeter meter;
    meter.Start();
    ws::Time time;
    constexpr double kFrame = 1.0 / 60.0, kReport = 1.0 / 20.0;
    double next_report = 0.0;
    float tpx = 0.0f, tpy = 0.0f;
    float kcal_before = 0.0f;
    int updates = 0;
    for (int frame = 0; frame < 2 * 3600; ++frame) {
        time.delta_time = static_cast<float>(kFrame);
        time.time += kFrame;
        if (reporting && time.time >= next_report) {
            tpx = std::fabs(wrist.x(time.time) - wrist.x(time.time - kReport));
            tpy = std::fabs(wrist.y(time.time) - wrist.y(time.time - kReport));
            next_report += kReport;
        }
        if (frame == 3600) kcal_before = meter.CalSum;
        const float due = meter.CalTime;
        meter.UI_Display_Arm(time, tpx, tpy);
        if (frame >= 3600 && meter.CalTime != due) ++updates;
    }
    const float minutes = updates / meter.CalSeg / 60.0f;
    const float mets = 1.0f + (meter.CalSum - kcal_before) / (1.4f * minutes);
    reset_launch_state();
    return mets;
}

TEST(MetTable, AMinuteOfEachSportEarnsThePublishedValues) {
    const std::map<std::string, Published> docs = published_table();
    std::string names;
    for (const auto& [name, row] : docs) names += "[" + name + "]";
    ASSERT_EQ(docs.size(), ActivityMeter::met_table().size()) << "one docs row per sport: " << names;
    struct Row {
        Mode mode;
        const char* name;
    };
    const Row modes[] = {{Mode::Touch, "touch"},
                         {Mode::Keys, "keys"},
                         {Mode::WatchStill, "watch, still"},
                         {Mode::WatchTypical, "watch, typical"},
                         {Mode::WatchVigorous, "watch, vigorous"}};
    for (const ActivityMeter::MetRow& row : ActivityMeter::met_table()) {
        SCOPED_TRACE(std::string(row.name));
        ASSERT_TRUE(docs.count(std::string(row.name)));
        const Published& p = docs.at(std::string(row.name));
        EXPECT_FLOAT_EQ(row.light, p.light);
        EXPECT_FLOAT_EQ(row.typical, p.typical);
        EXPECT_FLOAT_EQ(row.ceiling, p.ceiling);
        for (const Row& m : modes) {
            SCOPED_TRACE(m.name);
            const float want = m.mode == Mode::WatchTypical    ? p.typical
                               : m.mode == Mode::WatchVigorous ? p.ceiling
                                                               : p.light;
            const float got = mets_of_a_minute(row.sport, m.mode);
            EXPECT_NEAR(got, want, 0.08f * want);
            EXPECT_GE(got, 1.0f);
            EXPECT_LE(got, p.ceiling + 1e-3f) << "never above the real sport";
        }
    }
}

// The runner runs by itself under touch: light play while it runs, however
// fast the game makes it, and nothing while it waits at the start.
TEST(MetTable, ARunByTouchWithNoInputIsLightPlay) {
    wstest::HeadlessWorld h;
    ASSERT_TRUE(h.load("Running_P3"));
    const UI_Running* hud = h.world().find_object_of_type<UI_Running>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(h.step_until([&] { return hud->Meter.ActTime > 10.0f; }, 60.0)) << "the runner ran";
    EXPECT_FLOAT_EQ(hud->Meter.METs, ActivityMeter::kLightPlayMETs);
    // 0.7 active kcal a minute of running for 80 kg, less the 13th-frame
    // cadence of the updates.
    const float light_kcal = 0.7f * hud->Meter.ActTime / 60.0f;
    EXPECT_NEAR(hud->Meter.CalSum, light_kcal * 12.0f / 13.0f, 0.05f * light_kcal);
}

} // namespace
