// Numbers that no wrist makes never reach the day totals: huge or
// non-finite tilt reports are dropped and counted, the meter keeps its MET
// value within a person's range, a non-finite running total is never banked,
// and a non-finite stored value shows as 0 and is reported.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/GestureService.h"
#include "src/records/ActivityMeter.h"
#include "src/records/Graph_Manager.h"
#include "src/records/RecordsReport.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/headless_world.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NonFinite, TheMeterKeepsEveryMetValueWithinAPersonsRange) {
    struct Case {
        float tpx, tpy, mets;
    };
    const ActivityMeter::MetRow& tennis = ActivityMeter::met_row(ActivityMeter::Sport::Tennis);
    const Case cases[] = {
        {3e38f, 3e38f, tennis.light}, // the sum alone overflows to infinity: no motion anyone made
        {3e38f, 0.0f, tennis.ceiling},
        {40.0f, 40.0f, tennis.ceiling},
        {kInf, 0.0f, tennis.light},
        {kNaN, 2.0f, tennis.light},
        {-kInf, kInf, tennis.light},
        {1.0f, 0.0f, tennis.typical}, // an ordinary report is counted as it is
    };
    for (const Case& c : cases) {
        reset_launch_state();
        Watch_Controller::WatchC = true; // the motion counts only under watch control
        launch_state().records.scene_sport = static_cast<int>(ActivityMeter::Sport::Tennis);
        ActivityMeter m;
        m.Start();
        ws::Time t;
        for (int frame = 0; frame < 1800; ++frame) { // the motion settles

            t.delta_time = 1.0f / 60.0f;
            t.time += t.delta_time;
            m.UI_Display_Arm(t, c.tpx, c.tpy);
        }
        EXPECT_NEAR(m.METs, c.mets, 0.01f) << c.tpx << " " << c.tpy;
        EXPECT_TRUE(std::isfinite(m.CalSum) && std::isfinite(Graph_Manager::CalS)) << c.tpx << " " << c.tpy;
    }
    for (const float mets : {kInf, kNaN, 1e30f, -5.0f}) {
        const float kept = ActivityMeter::plausible_mets(mets);
        EXPECT_GE(kept, ActivityMeter::kMinMETs);
        EXPECT_LE(kept, ActivityMeter::kMaxMETs);
    }
    reset_launch_state();
}

// The report of the issue: two tilts of about +-3e38 from any local process
// once banked "Infinity" kcal for the day.
TEST(NonFinite, HugeTiltReportsAreDroppedAndCountedAndBankNothing) {
    reset_launch_state();
    Watch_Controller::WatchC = true;
    wstest::HeadlessWorld h;
    ASSERT_TRUE(h.load("Tennis_P3"));
    h.step();
    auto* service = h.world().system<platform::GestureService>();
    ASSERT_NE(service, nullptr);
    for (const char* text : {"-3e38|3e38|0|0", "3e38|-3e38|0|0", "0|19|0|0", "0|0|-18.5|0"}) {
        EXPECT_FALSE(service->inject("OnTilt", text)) << text;
        h.step();
    }
    // Sent to the bridge by message, past the service: no event either.
    h.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt", "-3e38|3e38|0|0");
    h.step(30);
    EXPECT_EQ(service->stats().dropped[static_cast<size_t>(platform::WatchDrop::TiltOutOfRange)], 4u);
    const Tennis_Controller* tc = h.world().find_object_of_type<Tennis_Controller>();
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->WC->TpxA, 0.0f);
    EXPECT_EQ(tc->Meter.Motion, 0.0f) << "nothing reached the meter";

    ASSERT_TRUE(h.load("02_Record"));
    h.step();
    for (const ws::PrefEntry& e : ws::Preferences::current().entries()) {
        EXPECT_TRUE(std::isfinite(std::get<float>(e.value))) << e.key;
    }
    Watch_Controller::WatchC = false;
}

TEST(NonFinite, ANonFiniteAmountIsNeverBankedAndAStoredOneShowsAsZero) {
    reset_launch_state();
    wstest::HeadlessWorld h;
    ws::Preferences& prefs = ws::Preferences::current();
    const std::string today = ws::Date::today().yyyymmdd();
    prefs.set_float(today + "C", kInf); // banked by an older build
    prefs.set_float(today + "T", 60.0f);
    prefs.save();
    Graph_Manager::CalS = 1.5f;
    Graph_Manager::TimeS = kNaN; // a sport gone wrong
    ws::Log::clear_captured();
    ASSERT_TRUE(h.load("02_Record"));
    h.step();

    EXPECT_EQ(prefs.get_float(today + "C"), 1.5f) << "the broken total reads as 0, so the day goes on from there";
    EXPECT_EQ(prefs.get_float(today + "T"), 60.0f) << "the NaN was not added";
    EXPECT_TRUE(ws::Log::contains("Records: the stored value of " + today + "C is not a number"));
    EXPECT_TRUE(ws::Log::contains("Records: the game's T total is not a number"));
    EXPECT_EQ(h.label("Value_8"), "1.5");

    // The report shows 0 and names the key.
    ws::Preferences broken;
    broken.set_float("20240307C", kNaN);
    broken.set_float("20240307T", 5.0f);
    std::ostringstream out;
    const std::vector<std::string> damaged = write_records_report(out, broken, true);
    EXPECT_NE(out.str().find("2024-03-07,0,5,"), std::string::npos) << out.str();
    EXPECT_EQ(damaged, std::vector<std::string>{"20240307C"});
}

} // namespace
