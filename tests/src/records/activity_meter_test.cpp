// The activity meter: calories from watch motion or running speed, active
// time, the four labels and the two pending statistics it feeds.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "src/records/ActivityMeter.h"
#include "src/input/Watch_Controller.h"
#include "src/records/Graph_Manager.h"

namespace {

// Drives an ActivityMeter with a hand-moved clock and checks its calories, active time and labels.
// MeterRig moves the clock first and then calls the meter's arm or running display method, as a
// game frame would. The meter also feeds static totals in Graph_Manager and depends on the static
// watch control flag, so the rig resets launch state at both ends of its life. Most expected
// values rest on one update being worth METs * 1.4 / 300 kcal, with updates at least 0.2 s apart.
constexpr float kFrame = 1.0f / 60.0f;

// A meter with labels, driven frame by frame as the world's clock runs,
// under watch control unless a test switches to touch.
struct MeterRig {
    ActivityMeter meter;
    ws::Text cal, hou, min, sec;
    ws::Time time;
    int updates = 0;

    MeterRig() {
        // Comes before the rest of the setup so that the reset cannot undo it, watch control
        // included.
        reset_launch_state();
        meter.CalN = &cal;
        meter.TimeHou = &hou;
        meter.TimeMin = &min;
        meter.TimeSec = &sec;
        meter.Start();
        Watch_Controller::WatchC = true;
    }
    ~MeterRig() { reset_launch_state(); }
    void advance(float dt) {
        time.delta_time = dt;
        time.time += dt;
    }
    void arm_frame(float tpx, float tpy, float dt = kFrame) {
        advance(dt);
        // CalTime holds the time the next update is due, so a change across the call means that an
        // update ran.
        const float before = meter.CalTime;
        meter.UI_Display_Arm(time, tpx, tpy);
        if (meter.CalTime != before) ++updates;
    }
    // Does not count updates; the updates field tells only about arm frames.
    void run_frame(float speed, float dt = kFrame) {
        advance(dt);
        meter.UI_Display_Running(time, speed);
    }
};

TEST(ActivityMeter, StartSetsFiveUpdatesASecond) {
    ActivityMeter m;
    EXPECT_EQ(m.CalSeg, 0.0f);
    m.Start();
    EXPECT_EQ(m.CalSeg, 5.0f);
}

TEST(ActivityMeter, FirstFrameUpdatesWithThatFramesMotion) {
    MeterRig r;
    r.arm_frame(2.0f, 0.0f);
    EXPECT_EQ(r.updates, 1);
    // The motion value is the mean of the two inputs: (2 + 0) / 2 = 1, which here gives 1 MET.
    EXPECT_FLOAT_EQ(r.meter.TpxyA, 1.0f);
    EXPECT_FLOAT_EQ(r.meter.METs, 1.0f);
    EXPECT_FLOAT_EQ(r.meter.Cal, 1.4f / 300.0f);
    EXPECT_FLOAT_EQ(r.meter.CalSum, 1.4f / 300.0f);
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, 1.4f / 300.0f);
    EXPECT_FLOAT_EQ(r.meter.CalTime, static_cast<float>(r.time.time + 0.2));
    // One update is about 0.0047 kcal, too little to show at one decimal.
    EXPECT_EQ(r.cal.text, "0.0 Kcal");
}

TEST(ActivityMeter, OneMinuteAtSixtyFramesGivesAboutOnePointThreeKcal) {
    MeterRig r;
    for (int i = 0; i < 3600; ++i) r.arm_frame(2.0f, 0.0f);
    // Each update waits for the first frame after its 0.2 s: 13 frames, so
    // fewer updates than the 300 a minute that would make 1.4 kcal.
    EXPECT_EQ(r.updates, (3600 + 12) / 13);
    // The division above rounds 3600 / 13 up to 277 updates, and 277 * 1.4 / 300 is about 1.293
    // kcal, shown as 1.3.
    EXPECT_NEAR(r.meter.CalSum, r.updates * 1.4f / 300.0f, 1e-4f);
    EXPECT_NEAR(r.meter.CalSum, 1.29f, 0.01f);
    EXPECT_LT(r.meter.CalSum, 1.4f);
    EXPECT_EQ(r.cal.text, "1.3 Kcal");
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, r.meter.CalSum);
}

TEST(ActivityMeter, ThirteenFramesPerUpdateAtSixtyHertzLateInALongSession) {
    MeterRig r;
    // Twelve frames come to almost exactly 0.2 s, and near 10800 a float moves in steps of about
    // 0.001 s, so clock rounding could shift an update by a frame.
    r.time.time = 3.0 * 3600.0; // three hours after launch
    for (int i = 0; i < 3600; ++i) r.arm_frame(2.0f, 0.0f);
    EXPECT_EQ(r.updates, (3600 + 12) / 13);
}

TEST(ActivityMeter, SlowFramesMakeUpdatesRarerButNotLarger) {
    MeterRig r;
    // Each 0.5 s frame is past the due time, but a late update still adds one share: 10 in these 5
    // s, not 25.
    for (int i = 0; i < 10; ++i) r.arm_frame(2.0f, 0.0f, 0.5f); // 2 frames a second
    EXPECT_EQ(r.updates, 10);
    EXPECT_NEAR(r.meter.CalSum, 10 * 1.4f / 300.0f, 1e-6f);
}

TEST(ActivityMeter, NegativeMotionCountsAsRest) {
    MeterRig r;
    r.arm_frame(-4.0f, 1.0f);
    // The mean keeps its sign, (-4 + 1) / 2 = -1.5; only the METs stop at 0.
    EXPECT_FLOAT_EQ(r.meter.TpxyA, -1.5f);
    EXPECT_EQ(r.meter.METs, 0.0f);
    EXPECT_EQ(r.meter.Cal, 0.0f);
}

TEST(ActivityMeter, TouchControlCountsTimeButNoCalories) {
    MeterRig r;
    Watch_Controller::WatchC = false;
    // A watch that keeps reporting while the game is played by touch.
    for (int i = 0; i < 600; ++i) r.arm_frame(6.0f, 4.0f);
    EXPECT_FLOAT_EQ(r.meter.TpxyA, 5.0f);
    EXPECT_EQ(r.meter.CalSum, 0.0f);
    EXPECT_EQ(Graph_Manager::CalS, 0.0f);
    EXPECT_NEAR(r.meter.ActTime, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, r.meter.ActTime);
    EXPECT_EQ(r.cal.text, "0.0 Kcal");
}

TEST(ActivityMeter, RunningMetsComeFromSpeed) {
    struct Case {
        float speed, mets;
    };
    // The positive cases fit 3 + speed / 3, but at zero and below the result is 0, not 3.
    for (const Case c : {Case{6.0f, 5.0f}, Case{3.0f, 4.0f}, Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(ActivityMeter::running_mets(c.speed), c.mets);
    }
    MeterRig r;
    r.run_frame(6.0f);
    EXPECT_FLOAT_EQ(r.meter.METs, 5.0f);
    EXPECT_FLOAT_EQ(r.meter.Cal, 5.0f * 1.4f / 300.0f);
    // At most 300 updates a minute: 7 kcal.
    for (int i = 0; i < 3599; ++i) r.run_frame(6.0f);
    // With 277 updates of 5 * 1.4 / 300 kcal the sum is about 6.46.
    EXPECT_LT(r.meter.CalSum, 7.0f);
    EXPECT_GT(r.meter.CalSum, 6.0f);
}

TEST(ActivityMeter, StandingRunnerAddsNeitherCaloriesNorTime) {
    MeterRig r;
    for (int i = 0; i < 120; ++i) r.run_frame(0.0f);
    EXPECT_EQ(r.meter.CalSum, 0.0f);
    EXPECT_EQ(r.meter.ActTime, 0.0f);
    EXPECT_EQ(r.sec.text, "0");
    for (int i = 0; i < 60; ++i) r.run_frame(6.0f);
    EXPECT_NEAR(r.meter.ActTime, 1.0f, 1e-4f);
}

TEST(ActivityMeter, TimeLabelsSplitHoursMinutesSeconds) {
    MeterRig r;
    // Set one frame short, because the call adds its frame before writing the labels: 3725 s is 1
    // * 3600 + 2 * 60 + 5, with the fraction dropped.
    r.meter.ActTime = 3725.4f - kFrame;
    r.arm_frame(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(r.meter.ActTime, 3725.4f);
    EXPECT_EQ(r.meter.TimeNum, 3725);
    EXPECT_EQ(r.hou.text, "1");
    EXPECT_EQ(r.min.text, "2");
    EXPECT_EQ(r.sec.text, "5");
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, 3725.4f);
}

TEST(ActivityMeter, TimeStatisticIsAssignedNotAdded) {
    MeterRig r;
    Graph_Manager::TimeS = 500.0f; // an earlier game
    Graph_Manager::CalS = 2.0f;
    r.meter.ActTime = 30.0f;
    r.arm_frame(2.0f, 0.0f);
    // The meter's own total replaces the 500, while calories are added to the 2 already there.
    EXPECT_FLOAT_EQ(Graph_Manager::TimeS, 30.0f + kFrame);
    EXPECT_FLOAT_EQ(Graph_Manager::CalS, 2.0f + 1.4f / 300.0f); // calories accumulate
}

TEST(ActivityMeter, PausedGameTimeFreezesTheMeter) {
    MeterRig r;
    r.arm_frame(2.0f, 0.0f);
    const ActivityMeter before = r.meter;
    // With the clock standing still, the next due time is never reached and each frame adds zero
    // active time.
    for (int i = 0; i < 100; ++i) r.arm_frame(2.0f, 0.0f, 0.0f); // time scale 0
    EXPECT_EQ(r.meter.CalSum, before.CalSum);
    EXPECT_EQ(r.meter.ActTime, before.ActTime);
    EXPECT_EQ(r.updates, 1);
}

TEST(ActivityMeter, CalorieLabelUsesGroupedOneDecimal) {
    MeterRig r;
    // Zero motion keeps this frame from changing the sum, so the label shows the preset value.
    r.meter.CalSum = 1234.5f;
    r.arm_frame(0.0f, 0.0f);
    EXPECT_EQ(r.cal.text, "1,234.5 Kcal");
}

TEST(ActivityMeter, MissingLabelsAreSkipped) {
    // Used only for its setup and its reset at the end; the meter under test is m, whose label
    // pointers are not set.
    MeterRig rig; // watch control
    ActivityMeter m;
    m.Start();
    ws::Time t;
    t.time = t.delta_time = kFrame;
    m.UI_Display_Arm(t, 2.0f, 2.0f);
    EXPECT_FLOAT_EQ(m.METs, 2.0f);
}

} // namespace
