// The activity meter: active calories from the player's effort (light play,
// or the wrist's motion under watch control) and body weight, active time in
// scaled game time, the four labels and the two pending statistics it feeds.

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "src/records/ActivityMeter.h"
#include "src/input/Watch_Controller.h"
#include "src/records/Graph_Manager.h"

namespace {

// Twelve of these frames add up to the 0.2 s between calorie updates, but the meter updates on the
// thirteenth, which is why the counts below divide by 13.
constexpr float kFrame = 1.0f / 60.0f;

// A meter with labels, driven frame by frame as the world's clock runs,
// under watch control unless a test switches to touch.
struct MeterRig {
    // The meter holds plain pointers to the labels beside it, so a copied rig would still write to
    // the first rig's labels.
    ActivityMeter meter;
    ws::Text cal, hou, min, sec;
    ws::Time time;
    int updates = 0;

    // The scene's sport goes in after the reset and before Start, because Start reads it from the
    // launch state. The labels are joined by then too, so the first frame can write them.
    explicit MeterRig(ActivityMeter::Sport sport = ActivityMeter::Sport::Tennis) {
        reset_launch_state();
        launch_state().records.scene_sport = static_cast<int>(sport);
        meter.CalN = &cal;
        meter.TimeHou = &hou;
        meter.TimeMin = &min;
        meter.TimeSec = &sec;
        meter.Start();
        Watch_Controller::WatchC = true;
    }
    // The launch state is shared by the whole process, so the next test must not find this one's
    // sport or totals there.
    ~MeterRig() { reset_launch_state(); }
    void advance(float dt) {
        time.delta_time = dt;
        time.time += dt;
    }
    // The clock moves before the meter is called. An update is recognised by CalTime changing,
    // since each one sets the next due time: the first, at 1/60 s, moves it to about 0.217.
    void arm_frame(float tpx, float tpy, float dt = kFrame) {
        advance(dt);
        const float before = meter.CalTime;
        meter.UI_Display_Arm(time, tpx, tpy);
        if (meter.CalTime != before) ++updates;
    }
    // Calorie updates are not counted here, so running tests check CalSum and ActTime instead.
    void run_frame(float speed, float dt = kFrame) {
        advance(dt);
        meter.UI_Display_Running(time, speed);
    }
};

// Active kcal a minute at a MET value for 80 kg: (METs - 1) x 1.4.
float active_per_update(float mets) { return (mets - 1.0f) * 1.4f / 300.0f; }

TEST(ActivityMeter, StartReadsTheScenesSportAndTheBodyWeight) {
    reset_launch_state();
    launch_state().records.scene_sport = static_cast<int>(ActivityMeter::Sport::Golf);
    ws::Preferences& prefs = ws::Preferences::current();
    prefs.set_float(ActivityMeter::kBodyWeightKey, 65.5f);
    ActivityMeter m;
    m.Start();
    // Five updates a second, which is the 0.2 s spacing.
    EXPECT_EQ(m.CalSeg, 5.0f);
    EXPECT_EQ(m.sport, ActivityMeter::Sport::Golf);
    EXPECT_FLOAT_EQ(m.BodyWeight, 65.5f);
    // These are the shared preferences. A weight of 65.5 left behind would upset the tests that
    // work out their calories for 80 kg.
    prefs.delete_key(ActivityMeter::kBodyWeightKey);
    reset_launch_state();
}

// A positive weight is held between 30 and 250 kg, so 3 gives 30 and 900 gives 250. Zero, negative
// and NaN values are no weight at all and fall back to 80, as a missing or text value does.
TEST(ActivityMeter, BodyWeightIsReadSafely) {
    struct Case {
        const char* what;
        float stored;
        float kg;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{"ordinary", 72.0f, 72.0f}, {"tiny", 3.0f, 30.0f},  {"huge", 900.0f, 250.0f},
                          {"zero", 0.0f, 80.0f},      {"negative", -60.0f, 80.0f}, {"NaN", nan, 80.0f}};
    for (const Case& c : cases) {
        ws::Preferences p;
        p.set_float(ActivityMeter::kBodyWeightKey, c.stored);
        EXPECT_FLOAT_EQ(ActivityMeter::body_weight(p), c.kg) << c.what;
    }
    ws::Preferences empty;
    EXPECT_FLOAT_EQ(ActivityMeter::body_weight(empty), 80.0f) << "missing";
    ws::Preferences text;
    text.set_string(ActivityMeter::kBodyWeightKey, "heavy");
    EXPECT_FLOAT_EQ(ActivityMeter::body_weight(text), 80.0f) << "not a number";
    ws::Preferences whole;
    whole.set_int(ActivityMeter::kBodyWeightKey, 95);
    EXPECT_FLOAT_EQ(ActivityMeter::body_weight(whole), 95.0f) << "kept as a whole number";
}

TEST(ActivityMeter, TheWeightScalesTheActiveCalories) {
    // 3 METs are 2 above rest, and 80 kg burns 1.4 kcal a minute for each. Five updates a second
    // are 300 a minute, so one update earns 2.8 / 300, about 0.0093 kcal; half the weight earns
    // half.
    EXPECT_FLOAT_EQ(ActivityMeter::active_calories_per_update(3.0f, 80.0f, 5.0f), 2.0f * 1.4f / 300.0f);
    EXPECT_FLOAT_EQ(ActivityMeter::active_calories_per_update(3.0f, 40.0f, 5.0f), 1.4f / 300.0f);
    EXPECT_EQ(ActivityMeter::active_calories_per_update(1.0f, 80.0f, 5.0f), 0.0f) << "rest is not activity";
    // With an update rate of 0 the share per update would be a division by zero, so the result has
    // to be exactly 0.
    EXPECT_EQ(ActivityMeter::active_calories_per_update(3.0f, 80.0f, 0.0f), 0.0f) << "never started";
}

TEST(ActivityMeter, FirstFrameUpdatesAtLightPlayByTouch) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    r.arm_frame(2.0f, 0.0f);
    EXPECT_EQ(r.updates, 1);
    // TpxyA is the mean of the two axes: (2 + 0) / 2.
    EXPECT_FLOAT_EQ(r.meter.TpxyA, 1.0f);
    EXPECT_FLOAT_EQ(r.meter.METs, ActivityMeter::kLightPlayMETs);
    EXPECT_FLOAT_EQ(r.meter.Cal, active_per_update(1.5f));
    EXPECT_FLOAT_EQ(r.meter.CalSum, r.meter.Cal);
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, r.meter.Cal);
    EXPECT_FLOAT_EQ(r.meter.CalTime, static_cast<float>(r.time.time + 0.2));
    // One update at 1.5 METs is 0.7 / 300, about 0.002 kcal, too little to show in one decimal.
    EXPECT_EQ(r.cal.text, "0.0 Kcal");
}

TEST(ActivityMeter, OneMinuteOfLightPlayAtSixtyFramesGivesUnderSevenTenthsOfAKcal) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    for (int i = 0; i < 3600; ++i) r.arm_frame(0.0f, 0.0f);
    // Each update waits for the first frame after its 0.2 s: 13 frames, so
    // fewer updates than the 300 a minute that would make 0.7 kcal.
    EXPECT_EQ(r.updates, (3600 + 12) / 13);
    EXPECT_NEAR(r.meter.CalSum, r.updates * active_per_update(1.5f), 1e-4f);
    EXPECT_LT(r.meter.CalSum, 0.7f);
    // Updates fall on frames 1, 14, 27 and so on up to 3589, which makes 277. At 0.7 / 300 kcal
    // each they come to about 0.646.
    EXPECT_EQ(r.cal.text, "0.6 Kcal");
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, r.meter.CalSum);
}

// Near 10800 s neighbouring float values are about 0.001 s apart, so rounding could move an update
// to the twelfth frame. The cadence must stay the same as at launch.
TEST(ActivityMeter, ThirteenFramesPerUpdateAtSixtyHertzLateInALongSession) {
    MeterRig r;
    r.time.time = 3.0 * 3600.0; // three hours after launch
    for (int i = 0; i < 3600; ++i) r.arm_frame(2.0f, 0.0f);
    EXPECT_EQ(r.updates, (3600 + 12) / 13);
}

// A 0.5 s frame spans two and a half update intervals but earns one update, with no catching up:
// 10 updates in 5 s, not 25.
TEST(ActivityMeter, SlowFramesMakeUpdatesRarerButNotLarger) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    for (int i = 0; i < 10; ++i) r.arm_frame(2.0f, 0.0f, 0.5f); // 2 frames a second
    EXPECT_EQ(r.updates, 10);
    EXPECT_NEAR(r.meter.CalSum, 10 * active_per_update(1.5f), 1e-6f);
}

TEST(ActivityMeter, AStillOrNegativeWristIsLightPlayNotRest) {
    MeterRig r;
    for (int i = 0; i < 600; ++i) r.arm_frame(-4.0f, 1.0f);
    // The mean keeps its sign, (-4 + 1) / 2, while the MET value never drops below light play.
    EXPECT_FLOAT_EQ(r.meter.TpxyA, -1.5f);
    EXPECT_FLOAT_EQ(r.meter.METs, ActivityMeter::kLightPlayMETs);
    EXPECT_GT(r.meter.CalSum, 0.0f);
}

// TpxyA still follows the reports, (6 + 4) / 2 = 5, but without WatchC it has no say in the MET
// value. Active time runs on regardless: 600 frames are 10 s.
TEST(ActivityMeter, TouchControlIgnoresAWatchThatKeepsReporting) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    for (int i = 0; i < 600; ++i) r.arm_frame(6.0f, 4.0f);
    EXPECT_FLOAT_EQ(r.meter.TpxyA, 5.0f);
    EXPECT_FLOAT_EQ(r.meter.METs, ActivityMeter::kLightPlayMETs);
    EXPECT_NEAR(r.meter.ActTime, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, r.meter.ActTime);
}

TEST(ActivityMeter, WatchMetsRiseFromLightPlayThroughTheMotionGameValueToTheCeiling) {
    for (const ActivityMeter::MetRow& row : ActivityMeter::met_table()) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(ActivityMeter::watch_mets(row, 0.0f), row.light);
        EXPECT_FLOAT_EQ(ActivityMeter::watch_mets(row, ActivityMeter::kTypicalMotion), row.typical);
        EXPECT_FLOAT_EQ(ActivityMeter::watch_mets(row, ActivityMeter::kVigorousMotion), row.ceiling);
        EXPECT_FLOAT_EQ(ActivityMeter::watch_mets(row, 30.0f), row.ceiling) << "never above the real sport";
        float last = 0.0f;
        // Small steps check the stretches between the fixed points above: more motion must never
        // earn a lower value.
        for (float m = 0.0f; m < 3.0f; m += 0.05f) {
            const float mets = ActivityMeter::watch_mets(row, m);
            EXPECT_GE(mets, last) << m;
            last = mets;
        }
    }
}

TEST(ActivityMeter, RunningCountsOnlyWhileTheRunnerMoves) {
    MeterRig r(ActivityMeter::Sport::Running);
    Watch_Controller::WatchC = false;
    for (int i = 0; i < 120; ++i) r.run_frame(0.0f);
    EXPECT_EQ(r.meter.CalSum, 0.0f);
    EXPECT_EQ(r.meter.ActTime, 0.0f);
    // The clock label is written even while the runner stands still.
    EXPECT_EQ(r.sec.text, "00");
    for (int i = 0; i < 60; ++i) r.run_frame(12.0f);
    EXPECT_NEAR(r.meter.ActTime, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(r.meter.METs, ActivityMeter::kLightPlayMETs) << "the runner's speed is the game's, not the player's";
    EXPECT_EQ(r.meter.sport, ActivityMeter::Sport::Running);
}

// The clock reads as a clock: 1:02:05, minutes and seconds in two digits.
TEST(ActivityMeter, TimeLabelsSplitHoursMinutesSeconds) {
    MeterRig r;
    // One frame short of the target, because the frame below adds its own time before the labels
    // are written. 3725 s is 3600 + 2 x 60 + 5, and the 0.4 is cut off.
    r.meter.ActTime = 3725.4f - kFrame;
    r.arm_frame(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(r.meter.ActTime, 3725.4f);
    EXPECT_EQ(r.meter.TimeNum, 3725);
    EXPECT_EQ(r.hou.text, "1");
    EXPECT_EQ(r.min.text, "02");
    EXPECT_EQ(r.sec.text, "05");
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, 3725.4f);
}

// The two statistics are fed differently: TimeS is overwritten with the meter's own ActTime, so
// the 500 is lost, while CalS has each update added to what it held.
TEST(ActivityMeter, TimeStatisticIsTheGamesRunningTotal) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    Graph_Manager::TimeS = 500.0f; // written by an earlier game
    Graph_Manager::CalS = 2.0f;
    r.meter.ActTime = 30.0f;
    r.arm_frame(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, 30.0f + kFrame);
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, 2.0f + active_per_update(1.5f)); // calories accumulate
}

TEST(ActivityMeter, PausedGameTimeFreezesTheMeter) {
    MeterRig r;
    r.arm_frame(2.0f, 0.0f);
    const ActivityMeter before = r.meter;
    // With no time passing, the clock never reaches the next due time set by the first frame, so
    // neither kind of frame may add anything.
    for (int i = 0; i < 100; ++i) r.arm_frame(2.0f, 0.0f, 0.0f); // time scale 0
    for (int i = 0; i < 100; ++i) r.run_frame(6.0f, 0.0f);
    EXPECT_EQ(r.meter.CalSum, before.CalSum);
    EXPECT_EQ(r.meter.ActTime, before.ActTime);
    EXPECT_EQ(r.updates, 1);
}

TEST(ActivityMeter, CalorieLabelUsesGroupedOneDecimal) {
    MeterRig r;
    // The frame below adds about 0.002 kcal, which the single decimal hides.
    r.meter.CalSum = 1234.5f;
    r.arm_frame(0.0f, 0.0f);
    EXPECT_EQ(r.cal.text, "1,234.5 Kcal");
}

TEST(ActivityMeter, MissingLabelsAreSkipped) {
    // Used for its set-up alone: it leaves tennis as the scene's sport and watch control on for
    // the separate meter, which is given no labels.
    MeterRig rig; // watch control
    ActivityMeter m;
    m.Start();
    ws::Time t;
    t.time = t.delta_time = kFrame;
    m.UI_Display_Arm(t, 2.0f, 2.0f);
    EXPECT_GT(m.METs, ActivityMeter::kLightPlayMETs);
}

TEST(ActivityMeter, ScenesNameTheirSport) {
    using S = ActivityMeter::Sport;
    EXPECT_EQ(ActivityMeter::sport_of_scene("Tennis_P3"), S::Tennis);
    EXPECT_EQ(ActivityMeter::sport_of_scene("Running_P3"), S::Running);
    // The part suffix may be in lower case too.
    EXPECT_EQ(ActivityMeter::sport_of_scene("Running_p3"), S::Running);
    EXPECT_EQ(ActivityMeter::sport_of_scene("Boxing_P2"), S::Boxing);
    EXPECT_EQ(ActivityMeter::sport_of_scene("Baseball_P1"), S::Baseball);
    EXPECT_EQ(ActivityMeter::sport_of_scene("Bowling_P1"), S::Bowling);
    EXPECT_EQ(ActivityMeter::sport_of_scene("Golf_P1"), S::Golf);
    EXPECT_EQ(ActivityMeter::sport_of_scene("02_Record"), S::None);
}

} // namespace
