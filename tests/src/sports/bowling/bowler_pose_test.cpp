// The bowler's drive read as motion, frame by frame on the frame clock: the
// bowling hand swings back before the ball is let go, comes through low and
// finishes high in front while the bowler holds the line; the lean deepens,
// the other arm goes out for balance, nothing jumps between two frames, and
// the bowler is back at its start in its ready pose afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Player.h"
#include "tests/src/sports/bowling/lane_fixture.h"

namespace {

using bowling_test::Lane;
using ws::Vector3;

struct Sample {
    Vector3 hand_r, hand_l, head; // in the bowler's own frame
    float bowler_z = 0.0f;
    bool ball_in_hand = true;
};

struct Bowler {
    ws::Transform* root = nullptr;
    ws::Transform* hand_r = nullptr;
    ws::Transform* hand_l = nullptr;
    ws::Transform* head = nullptr;
    ws::GameObject* hand_ball = nullptr;

    explicit Bowler(Lane& lane) {
        ws::GameObject* b = lane.hw.find(scenes::BowlingScene::kBowler);
        if (!b) return;
        root = &b->transform();
        hand_r = root->find("Hips/Shoulder_R/Elbow_R/Hand_R");
        hand_l = root->find("Hips/Shoulder_L/Elbow_L/Hand_L");
        head = root->find("Hips/Neck");
        ws::Transform* ball = root->find(scenes::BowlingScene::kHandBall);
        hand_ball = ball ? &ball->game_object() : nullptr;
    }
    bool complete() const { return root && hand_r && hand_l && head && hand_ball; }

    Sample sample() const {
        const auto local = [this](const ws::Transform* t) { return root->inverse_transform_point(t->position()); };
        return {local(hand_r), local(hand_l), local(head), root->position().z, hand_ball->active_self()};
    }
};

TEST(BowlerPose, DriveWindsUpReleasesLowAndFollowsThroughWithTheWholeBody) {
    Lane lane;
    Bowler bowler(lane);
    ASSERT_TRUE(bowler.complete());
    ASSERT_TRUE(lane.run_until(
        [&] { return lane.setter->bReadyToBowl && lane.controller->Swing == 0 && lane.controller->WaitTime < lane.now(); },
        10.0));
    lane.hw.step(30);
    const Sample ready = bowler.sample();
    const float start_z = ready.bowler_z;

    lane.swipe(640, 100, 640, 400);
    std::vector<Sample> drive;
    for (int i = 0; i < 150; ++i) {
        drive.push_back(bowler.sample());
        lane.hw.step();
    }
    const auto released = std::find_if(drive.begin(), drive.end(), [](const Sample& s) { return !s.ball_in_hand; });
    ASSERT_NE(released, drive.end()) << "the ball never left the hand";
    const auto r = static_cast<size_t>(released - drive.begin());
    ASSERT_GT(r, 10u) << "the run-up is a few strides long";

    // Wind-up: the hand goes well behind the body before the release.
    float back = ready.hand_r.z;
    for (size_t i = 0; i < r; ++i) back = std::min(back, drive[i].hand_r.z);
    EXPECT_LT(back, ready.hand_r.z - 0.3f);
    // Through the bottom of the arc at the release, ahead of the top of the swing.
    EXPECT_GT(drive[r].hand_r.z, back + 0.3f);
    // The lean deepens into the slide and the other arm is out for balance.
    EXPECT_GT(drive[r].head.z, ready.head.z + 0.2f);
    EXPECT_GT(std::fabs(drive[r].hand_l.x), std::fabs(ready.hand_l.x) + 0.2f);

    // Follow-through: the hand finishes high in front while the bowler
    // still stands at the line it let go at.
    bool finished_high = false;
    for (size_t i = r; i < drive.size() && drive[i].bowler_z > Bowling_Player::kReleaseZ; ++i) {
        finished_high |= drive[i].hand_r.z > ready.hand_r.z + 0.4f && drive[i].hand_r.y > drive[r].hand_r.y + 0.3f;
    }
    EXPECT_TRUE(finished_high);

    // Never a snap: every part moves a short way from one frame to the next.
    for (size_t i = 1; i < drive.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Vector3::distance(drive[i].hand_r, drive[i - 1].hand_r), 0.15f);
        EXPECT_LT(Vector3::distance(drive[i].hand_l, drive[i - 1].hand_l), 0.15f);
        EXPECT_LT(Vector3::distance(drive[i].head, drive[i - 1].head), 0.1f);
    }

    // Recovery: back at the start, standing ready again.
    const Sample after = drive.back();
    EXPECT_FLOAT_EQ(after.bowler_z, start_z);
    EXPECT_LT(Vector3::distance(after.hand_r, ready.hand_r), 0.05f);
    EXPECT_LT(Vector3::distance(after.head, ready.head), 0.05f);
}

} // namespace
