// Swing requests by keys, touch swipes and the watch, taken only while the
// ball is in the "Area" zone in front of the player; and the swing that
// waits for the ball to reach the "SwingZone".

#include <gtest/gtest.h>

#include <optional>

#include "tests/src/sports/tennis/court_fixture.h"

namespace {

using tennis_test::Court;

// During the start hold no ball flies, so the zone flags and the ball
// position stay as a test sets them.
void ball_in_area(Court& court, bool in_area = true, float z = 0.0f) {
    court.tc->BColStay = in_area;
    court.tc->BallPos = {0.0f, 0.5f, z};
}

// The request the controller wrote, if any, then cleared for the next case.
std::optional<int> take_request(Court& court) {
    std::optional<int> r;
    if (court.tp->SwingReady) r = court.tp->SwingAng;
    court.tp->SwingReady = false;
    court.tp->SwingAng = 0;
    return r;
}

TEST(TennisInput, KeysRequestSmashOrStroke) {
    struct Case {
        std::vector<ws::KeyCode> keys;
        std::optional<int> swing;
    };
    const std::vector<Case> cases = {
        {{ws::KeyCode::Up}, 2},
        {{ws::KeyCode::Left}, 1},
        {{ws::KeyCode::Right}, 1},
        {{ws::KeyCode::Up, ws::KeyCode::Left}, 1}, // the side arrow is tested after Up
        {{ws::KeyCode::Down}, std::nullopt},
    };
    Court court(1);
    court.step();
    ball_in_area(court);
    for (const Case& c : cases) {
        for (ws::KeyCode k : c.keys) court.hw.key_down(k);
        court.step();
        EXPECT_EQ(take_request(court), c.swing) << ws::key_name(c.keys[0]) << " +" << c.keys.size() - 1;
        for (ws::KeyCode k : c.keys) court.hw.key_up(k);
        court.step();
        EXPECT_EQ(take_request(court), std::nullopt) << "a held key requests once";
    }
}

TEST(TennisInput, NothingOutsideTheAreaOrBehindThePlayer) {
    Court court(1);
    court.step();
    const float player_z = court.tp->transform().position().z;
    for (const auto& [in_area, z] : {std::pair{false, 0.0f}, std::pair{true, player_z - 0.5f}}) {
        ball_in_area(court, in_area, z);
        court.hw.press(ws::KeyCode::Up);
        EXPECT_EQ(take_request(court), std::nullopt) << in_area << " " << z;
    }
}

// A swing asked for while the ball is not yet in reach is swung at the
// air, and the player is committed to it: another stroke asked for before
// it ends swings nothing, and its racket measures no ball. Pressed over and
// over, a stroke key used to win most points (the one press that fell in
// the window always met the ball); now it is mostly mid-swing then.
TEST(TennisInput, AMissTimedSwingCommitsThePlayer) {
    Court court(1);
    court.step();
    court.tc->BallStop = false; // play, with no ball coming near yet
    court.tc->goNext = false;
    ball_in_area(court, false);
    court.hw.press(ws::KeyCode::Left);
    EXPECT_EQ(take_request(court), std::nullopt);
    EXPECT_TRUE(court.tp->SwingR) << "the player swings at the air";
    EXPECT_TRUE(court.tp->SwingMissed);
    // The ball comes into reach mid-swing: a press now is too late to start another.
    ball_in_area(court);
    court.hw.press(ws::KeyCode::Left);
    court.step();
    EXPECT_FALSE(court.tp->SwingR && !court.tp->SwingMissed) << "no second swing during the first";
    // After the swing's whole second the player can swing again, in time.
    court.run_for(Tennis_Player::kSwingSeconds);
    EXPECT_FALSE(court.tp->SwingR);
    ball_in_area(court);
    court.hw.press(ws::KeyCode::Left);
    // Asked for in time: a swing that can meet the ball (started at once
    // when the served ball is already in the swing zone).
    EXPECT_TRUE(court.tp->SwingReady || (court.tp->SwingR && !court.tp->SwingMissed));
}

// Swipes: offsets in pixels on the 1280-pixel-wide screen, so 12.8 px is
// 0.01 screen widths.
TEST(TennisInput, SwipesByLengthAndDirection) {
    struct Case {
        ws::Vector2 offset;
        std::optional<int> swing;
    };
    const std::vector<Case> cases = {
        {{10.0f, 0.0f}, std::nullopt}, // under 0.01 screen widths
        {{9.0f, 9.0f}, std::nullopt},  // 12.7 px long: still under
        {{30.0f, 5.0f}, 1},
        {{-30.0f, 0.0f}, 1},
        {{4.0f, 40.0f}, 2},
        {{0.0f, -40.0f}, 2},
        {{20.0f, 20.0f}, 1}, // as wide as high: a stroke
    };
    Court court(1);
    ASSERT_EQ(court.hw.input().screen_width(), 1280);
    court.step();
    ball_in_area(court);
    const ws::Vector2 start{640.0f, 300.0f};
    ws::Input& in = court.hw.input();
    for (const Case& c : cases) {
        in.queue_touch(0, ws::TouchPhase::Began, start);
        court.step();
        EXPECT_EQ(take_request(court), std::nullopt);
        in.queue_touch(0, ws::TouchPhase::Moved, start + c.offset);
        court.step();
        EXPECT_EQ(take_request(court), c.swing) << c.offset.x << "," << c.offset.y;
        in.queue_touch(0, ws::TouchPhase::Ended, start + c.offset);
        court.step(2);
        take_request(court);
    }
}

TEST(TennisInput, SecondFingerSuspendsTheSwipe) {
    Court court(1);
    court.step();
    ball_in_area(court);
    ws::Input& in = court.hw.input();
    in.queue_touch(0, ws::TouchPhase::Began, {600.0f, 300.0f});
    court.step();
    in.queue_touch(1, ws::TouchPhase::Began, {900.0f, 300.0f});
    in.queue_touch(0, ws::TouchPhase::Moved, {700.0f, 300.0f});
    court.step(3);
    EXPECT_EQ(take_request(court), std::nullopt);
    // The second finger lifts: the first one's swipe goes on from where it began.
    in.queue_touch(1, ws::TouchPhase::Ended, {900.0f, 300.0f});
    court.step(2);
    in.queue_touch(0, ws::TouchPhase::Moved, {720.0f, 300.0f});
    court.step();
    EXPECT_EQ(take_request(court), 1);
}

TEST(TennisInput, WatchMotionRequestsByTilt) {
    struct Case {
        float tpxA, tpyA, ty;
        std::optional<int> swing;
    };
    const std::vector<Case> cases = {
        {0.3f, 0.0f, 5.0f, 1},  {0.0f, 0.3f, -4.5f, 1}, {0.3f, 0.0f, 4.0f, 2},
        {0.0f, 0.25f, 0.0f, 2}, {0.2f, 0.2f, 6.0f, std::nullopt}, {0.0f, 0.0f, 6.0f, std::nullopt},
    };
    Court court(1);
    Watch_Controller::WatchC = true;
    court.step();
    ball_in_area(court);
    auto* wc = court.tc->WC;
    ASSERT_NE(wc, nullptr);
    // The watch controller clears a change once the wrist reads as at its
    // last half-second sample; keep the sample away from these readings.
    wc->StopTime = 1e9f;
    wc->Tpx = wc->Tpy = 99.0f;
    float report_time = 100.0f;
    for (const Case& c : cases) {
        wc->TpxA = c.tpxA;
        wc->TpyA = c.tpyA;
        wc->Ty = c.ty;
        wc->PastTime = report_time += 1.0f; // a new report
        court.step();
        EXPECT_EQ(take_request(court), c.swing) << c.tpxA << " " << c.tpyA << " " << c.ty;
        // The same report read again in the next frame asks for nothing:
        // one report, one swing.
        court.step();
        EXPECT_EQ(take_request(court), std::nullopt) << c.tpxA << " " << c.tpyA << " " << c.ty;
    }
    // Keys do nothing under watch control.
    wc->TpxA = wc->TpyA = 0.0f;
    court.hw.press(ws::KeyCode::Up);
    EXPECT_EQ(take_request(court), std::nullopt);
}

TEST(TennisInput, TiltReportFromThePlugIn) {
    Court court(1);
    Watch_Controller::WatchC = true;
    court.step();
    ball_in_area(court);
    court.tilt(0.0f, 0.0f, 0.0f, 5.5f);
    court.step();
    EXPECT_EQ(take_request(court), 1);
    EXPECT_NEAR(court.tc->transform().euler_angles().z, 360.0f - 55.0f, 0.01f) << "the controller mirrors the wrist";
}

// A request made before the ball reaches the swing zone waits for it; a
// reset clears a request that never met the zone.
TEST(TennisInput, SwingWaitsForTheSwingZone) {
    Court court(1);
    court.step();
    ball_in_area(court);
    court.hw.press(ws::KeyCode::Up);
    court.step(10);
    EXPECT_TRUE(court.tp->SwingReady);
    EXPECT_FALSE(court.tp->SwingR);
    court.tc->SColStay = true;
    court.step();
    EXPECT_TRUE(court.tp->SwingR);
    EXPECT_FALSE(court.tp->SwingReady);
    EXPECT_EQ(court.tp->AniP, 11);
    EXPECT_EQ(court.tc->Ah, 0.0f) << "a smash does not raise the next shot";
    court.tc->SColStay = false;

    court.run_for(1.1); // the swing is over
    court.hw.press(ws::KeyCode::Left);
    EXPECT_TRUE(court.tp->SwingReady);
    court.tc->Reset();
    EXPECT_FALSE(court.tp->SwingReady);
}

} // namespace
