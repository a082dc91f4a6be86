// How the boxing controller turns touches, the wrist and keys into punches.

#include <gtest/gtest.h>

#include "tests/src/sports/boxing/ring_fixture.h"

namespace {

using boxing_test::Ring;
namespace names = scenes::boxing_names;

// Adds up the judge's counters for all verdicts, so zero means that no punch was judged at all,
// not merely that none hit.
int judged(const Ring& ring) {
    int n = 0;
    for (int c : ring.judge->judgememtRecord) n += c;
    return n;
}

// Positions are in screen pixels with y growing upwards: the upward swipes go from 200 to 500.
struct GestureCase {
    const char* what;
    int width, height;
    ws::Vector2 from, to;
    int hand;      // the last punch thrown
    int kind;      // the kind it was judged as
    int judgements;
};

// Every test that passes throws its punch; nothing is on the lane yet, so
// each judgement is a miss.
TEST(BoxingTouch, GesturesThrowTheirPunchesAndJudgeTheirKinds) {
    // Drift turns a hook into the take of the same hand but keeps its judged kind: 36 of 720
    // pixels is 5 % of the height. The last two rows set the screen width against the distance: 50
    // of 720 pixels is about 7 % and counts as both tap and swipe, 30 of 1280 is about 2 % and
    // stays a tap.
    const GestureCase cases[] = {
        {"tap on the left half", 1280, 720, {300, 300}, {300, 300}, punch::kLeftStraight, punch::kKindStraight, 1},
        {"tap on the right half", 1280, 720, {900, 300}, {900, 300}, punch::kRightStraight, punch::kKindStraight, 1},
        {"level swipe right", 1280, 720, {300, 300}, {500, 300}, punch::kLeftHook, punch::kKindLeftHook, 1},
        {"swipe right drifting 5 % of the height", 1280, 720, {300, 300}, {500, 336}, punch::kLeftTake,
         punch::kKindLeftHook, 1},
        {"level swipe left", 1280, 720, {500, 300}, {300, 300}, punch::kRightHook, punch::kKindRightHook, 1},
        {"swipe left drifting down", 1280, 720, {500, 300}, {300, 250}, punch::kRightTake, punch::kKindRightHook, 1},
        {"swipe up on the left", 1280, 720, {300, 200}, {300, 500}, punch::kLeftUpper, punch::kKindUpper, 1},
        {"swipe up on the right", 1280, 720, {900, 200}, {900, 500}, punch::kRightUpper, punch::kKindUpper, 1},
        {"a tap that rises: straight, then uppercut", 1280, 720, {300, 300}, {300, 310}, punch::kLeftUpper,
         punch::kKindUpper, 2},
        {"portrait: 50 px sideways is a tap and a swipe", 720, 1280, {300, 300}, {350, 300}, punch::kLeftHook,
         punch::kKindLeftHook, 2},
        {"landscape: 30 px sideways is only a tap", 1280, 720, {300, 300}, {330, 300}, punch::kLeftStraight,
         punch::kKindStraight, 1},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ring for each gesture, so that the miss count and the last punch come from this
        // row alone.
        Ring ring(ws::Platform::Device, c.width, c.height);
        ring.gesture(c.from, c.to);
        EXPECT_EQ(ring.bc->Hand, c.hand);
        EXPECT_EQ(Note::Call, c.kind);
        EXPECT_EQ(judged(ring), c.judgements);
        EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], c.judgements);
        // The controller keeps the gesture's straight length: 200 across and 36 up gives about
        // 203.2.
        EXPECT_FLOAT_EQ(ring.wc->Value1, ws::Vector2::distance(c.from, c.to));
    }
}

// On an empty lane a judged punch would count as a miss, so a sum of zero shows that the touch
// never reached the judge.
TEST(BoxingTouch, UnderWatchControlTouchesThrowNothing) {
    Ring ring;
    Watch_Controller::WatchC = true;
    ring.gesture({300, 300}, {300, 300});
    EXPECT_EQ(ring.bc->Hand, punch::kNone);
    EXPECT_EQ(judged(ring), 0);
}

// The limits -4, 1, 3, 6 and 10 belong to neither neighbour and give no punch. Within an interval
// the right hand's code is the left hand's plus 4.
TEST(BoxingWrist, TiltTableHasOpenIntervals) {
    struct Row {
        float tx;
        int left, right;
    };
    const Row rows[] = {{-4.5f, 0, 0}, {-4.0f, 0, 0}, {-3.9f, 1, 5}, {0.0f, 1, 5}, {1.0f, 0, 0}, {2.0f, 2, 6},
                        {3.0f, 0, 0},  {4.5f, 3, 7},  {6.0f, 0, 0},  {8.0f, 4, 8}, {10.0f, 0, 0}, {11.0f, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(Boxing_Controller::WristPunch(r.tx, punch::kLeftHand), r.left) << r.tx;
        EXPECT_EQ(Boxing_Controller::WristPunch(r.tx, punch::kRightHand), r.right) << r.tx;
    }
}

// The watch fields as a report leaves them: a change in the latest report
// and a run of changes past the threshold.
void wrist(Watch_Controller& wc, float tx, float total) {
    wc.Tx = tx;
    wc.TpxA = 1.0f;
    wc.Tpx = tx - 1.0f; // not yet sampled, so the change stands
    wc.TTx = total;
}

TEST(BoxingWrist, QuickPunchesAlternateHandsAndAreJudged) {
    Ring ring;
    wrist(*ring.wc, 2.0f, 7.0f);
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kLeftHook) << "no recent punch: the left hand";
    EXPECT_EQ(ring.bc->Combo, punch::kLeftHand);
    EXPECT_EQ(judged(ring), 1) << "judged as a touch punch: no note in a window, a miss";

    // The boxer ends the left hook after a second; the next wrist punch
    // within 0.3 s goes with the right hand.
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.bc->Hand != punch::kLeftHook; }, 1.5));
    wrist(*ring.wc, 2.0f, 7.0f);
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kRightHook);
    EXPECT_EQ(ring.bc->Combo, punch::kRightHand);

    // After a pause the next punch is a left again.
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.bc->Hand == punch::kNone; }, 1.5));
    ring.wc->TTx = 0.0f;
    ring.hw.run_for(0.5);
    wrist(*ring.wc, 3.0f, 7.0f);
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kNone) << "a tilt of exactly 3 throws nothing";
    wrist(*ring.wc, 0.5f, 7.0f);
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kLeftStraight);
}

// Through the gesture bridge, as the companion app's reports arrive: with
// no note in a window the punch is a miss, and it still lands on the guard.
TEST(BoxingWrist, TiltReportThrowsAPunchThatLandsAndCounts) {
    Ring ring;
    Watch_Controller::WatchC = true;
    ring.hw.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt", "-5|2|0|0");
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kLeftHook);
    EXPECT_NEAR(ring.bc->transform().euler_angles().x, 360.0f - 20.0f, 0.01f) << "the rig sways with the tilt";
    ASSERT_TRUE(ring.hw.step_until([&] { return ring.bc->Count == 1; }, 1.5)) << "it lands on the opponent";
    EXPECT_STREQ(ring.enemy->AniS, punch::kGuardBool);
    EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], 1);
    EXPECT_EQ(ring.score->currentScore, 0);
}

// Takes away one condition at a time: first a change with a run of only 6, then a run of 7 without
// a change. Either alone must throw nothing.
TEST(BoxingWrist, NeedsAChangeAndARunPastSix) {
    Ring ring;
    wrist(*ring.wc, 2.0f, 6.0f);
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kNone) << "a run of exactly 6 is not enough";
    wrist(*ring.wc, 2.0f, 7.0f);
    // Undoes the change that wrist() set up: the previous value now equals the tilt of 2.
    ring.wc->TpxA = 0.0f;
    ring.wc->Tpx = 2.0f;
    ring.hw.step();
    EXPECT_EQ(ring.bc->Hand, punch::kNone) << "no change in the latest report";
}

// Keys go through the judge as touches do, so each press on the empty lane adds one miss, unlike a
// wrist punch.
TEST(BoxingKeys, DevelopmentKeysThrowTheFourKinds) {
    struct KeyCase {
        ws::KeyCode key;
        int hand, kind;
    };
    const KeyCase cases[] = {{ws::KeyCode::Space, punch::kLeftStraight, punch::kKindStraight},
                             {ws::KeyCode::Down, punch::kRightStraight, punch::kKindStraight},
                             {ws::KeyCode::Right, punch::kLeftHook, punch::kKindLeftHook},
                             {ws::KeyCode::Left, punch::kRightHook, punch::kKindRightHook},
                             {ws::KeyCode::Up, punch::kRightUpper, punch::kKindUpper}};
    for (const KeyCase& c : cases) {
        Ring ring(ws::Platform::DesktopDev);
        ring.hw.press(c.key);
        EXPECT_EQ(ring.bc->Hand, c.hand);
        EXPECT_EQ(Note::Call, c.kind);
        EXPECT_EQ(ring.judge->judgememtRecord[TimingManager::kMiss], 1);
    }
    // The same key that threw a left straight on the development desktop must do nothing on a
    // default ring.
    Ring device;
    device.hw.press(ws::KeyCode::Space);
    EXPECT_EQ(device.bc->Hand, punch::kNone) << "the phone has no punch keys";
}

} // namespace
