// The players' figures move through their strokes on the frame clock: the
// racket goes back while the ball comes, meets it in front a few frames into
// the swing, follows through to the other side and comes back to ready, and
// the hips and the free arm take part; no frame jumps the whole way.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "tests/src/sports/tennis/court_fixture.h"

namespace {

using tennis_test::Court;

struct Frame {
    ws::Vector3 hand;   // the racket hand, in the player's own frame (+z towards the net, +x its right)
    ws::Vector3 free;   // the other hand
    float shoulders_dz; // right shoulder's z less the left's: the turn of the upper body
};

struct Figure {
    explicit Figure(ws::Transform& root)
        : root(root),
          hand(root.find("Hips/Shoulder_R/Elbow_R/Hand_R")),
          free(root.find("Hips/Shoulder_L/Elbow_L/Hand_L")),
          shoulder_r(root.find("Hips/Shoulder_R")),
          shoulder_l(root.find("Hips/Shoulder_L")) {}

    Frame now() const {
        const auto local = [&](const ws::Transform* t) { return root.inverse_transform_point(t->position()); };
        return {local(hand), local(free), local(shoulder_r).z - local(shoulder_l).z};
    }

    ws::Transform& root;
    ws::Transform* hand;
    ws::Transform* free;
    ws::Transform* shoulder_r;
    ws::Transform* shoulder_l;
};

// The largest move of the racket hand in one frame over its whole travel.
float largest_step_share(const std::vector<Frame>& frames) {
    float step = 0.0f, lo_x = 1e9f, hi_x = -1e9f, lo_z = 1e9f, hi_z = -1e9f;
    for (size_t i = 0; i < frames.size(); ++i) {
        const ws::Vector3 h = frames[i].hand;
        lo_x = std::min(lo_x, h.x), hi_x = std::max(hi_x, h.x), lo_z = std::min(lo_z, h.z), hi_z = std::max(hi_z, h.z);
        if (i > 0) step = std::max(step, ws::Vector3::distance(h, frames[i - 1].hand));
    }
    return step / std::max(hi_x - lo_x, hi_z - lo_z);
}

TEST(TennisPoses, GroundStrokesWindUpHitInFrontFollowThroughAndRecover) {
    struct Case {
        const char* name;
        float hit_point_dx; // the hit point beside the player: + its larger-x side (forehand)
        float side;         // where the racket goes back: +1 the racket hand's side, -1 across
    };
    for (const Case c : {Case{"forehand", 2.0f, 1.0f}, Case{"backhand", -2.0f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        Court court(1);
        court.step();
        court.tc->BallClear = false; // no shot planning
        Tennis_Player* tp = court.tp;
        tp->Arrive = true;
        tp->NearDist = tp->transform().position() + ws::Vector3{c.hit_point_dx, 0.0f, 0.0f};
        const Figure figure(tp->transform());
        ASSERT_NE(figure.hand, nullptr);
        court.run_for(0.5);
        const Frame ready = figure.now();

        // The ball comes at the player: the racket goes back on the stroke's side.
        std::vector<Frame> prep;
        for (float z = 8.0f; z > 2.0f; z -= 0.25f) {
            court.tc->BallPos = tp->transform().position() + ws::Vector3{0.0f, 1.0f, z};
            court.step();
            prep.push_back(figure.now());
        }
        const Frame back = prep.back();
        EXPECT_LT(back.hand.z, ready.hand.z - 0.3f) << "taken back";
        EXPECT_GT(back.hand.x * c.side, 0.2f) << "on the stroke's side";
        EXPECT_LT(largest_step_share(prep), 0.35f) << "the take-back blends over several frames";

        tp->Swing_Ani(Tennis_Player::kHitStroke);
        std::vector<Frame> swing;
        for (int i = 0; i < 60; ++i) {
            court.step();
            swing.push_back(figure.now());
        }
        // Within the first eight frames the racket reaches the front of the body.
        const auto front = std::max_element(swing.begin(), swing.begin() + 8,
                                            [](const Frame& a, const Frame& b) { return a.hand.z < b.hand.z; });
        EXPECT_GT(front->hand.z, 0.4f) << "meets the ball in front";
        EXPECT_GT(front - swing.begin(), 0) << "from behind, not already there";
        // The follow-through carries it across to the other side and the body turns with it.
        float across = 0.0f, turn_lo = back.shoulders_dz, turn_hi = back.shoulders_dz, free_travel = 0.0f;
        for (const Frame& f : swing) {
            across = std::max(across, -f.hand.x * c.side);
            turn_lo = std::min(turn_lo, f.shoulders_dz);
            turn_hi = std::max(turn_hi, f.shoulders_dz);
            free_travel = std::max(free_travel, ws::Vector3::distance(f.free, back.free));
        }
        EXPECT_GT(across, 0.2f) << "follows through across the body";
        EXPECT_GT(turn_hi - turn_lo, 0.15f) << "the shoulders turn";
        EXPECT_GT(free_travel, 0.2f) << "the free arm balances";
        EXPECT_LT(largest_step_share(swing), 0.35f) << "no frame snaps the racket across";
        EXPECT_LT(ws::Vector3::distance(swing.back().hand, ready.hand), 0.15f) << "back to ready by the swing's end";
    }
}

// The opponent's serve: the racket rises behind the head while the ball is
// still held, and comes down in front after the ball has left.
TEST(TennisPoses, ServeReachesUpAsTheBallLeavesAndComesDownAfter) {
    Court court(1);
    const Figure figure(court.te->transform());
    ASSERT_TRUE(court.run_until([&] { return court.te->AniP == Tennis_Enemy::kTaiServe; }, 5.0));
    std::vector<Frame> serve;
    float highest_before_ball = -1e9f;
    bool ball = false;
    while (!ball && court.now() < 6.0) {
        court.step();
        serve.push_back(figure.now());
        ball = court.world().find_with_tag("Ball") != nullptr;
        if (!ball) highest_before_ball = std::max(highest_before_ball, serve.back().hand.y);
    }
    ASSERT_TRUE(ball);
    const float shoulder_y = figure.root.inverse_transform_point(figure.shoulder_r->position()).y;
    EXPECT_GT(highest_before_ball, shoulder_y + 0.3f) << "reaches up to the ball";
    float lowest_after = 1e9f;
    for (int i = 0; i < 30; ++i) {
        court.step();
        serve.push_back(figure.now());
        lowest_after = std::min(lowest_after, serve.back().hand.y);
    }
    EXPECT_LT(lowest_after, shoulder_y - 0.3f) << "and swings down through it";
    EXPECT_LT(largest_step_share(serve), 0.35f);
}

} // namespace
