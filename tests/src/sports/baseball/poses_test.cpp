// The people move as players do, on the frame clock: the pitcher's wind-up,
// release and follow-through, the batter's load during it and a swing whose
// body follows the bat through and after the plate. None of it may delay a
// swing or snap from one pose to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/animator.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::Stage;
using ws::Vector3;

Vector3 at(Stage& s, const char* path) {
    ws::GameObject* o = s.hw.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : Vector3::zero();
}

// The longest step of a path from frame to frame, as a share of all the way
// it went: a snap puts most of the way into one frame.
float largest_step_share(const std::vector<Vector3>& path) {
    float total = 0.0f, largest = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float d = Vector3::distance(path[i], path[i - 1]);
        total += d;
        largest = std::max(largest, d);
    }
    return total > 0.0f ? largest / total : 1.0f;
}

struct Frame {
    Vector3 hand, front_foot, neck, batter_foot;
    bool released;
};

// From the frame the throw starts until the pitcher stands set again.
TEST(BaseballPoses, ThePitcherWindsUpThrowsOverTheTopAndFollowsThrough) {
    Stage s;
    ASSERT_TRUE(s.run_until([&] { return s.pt->Throwing(); }, 8.0));
    const Vector3 base = s.pt->transform().position();
    const Vector3 towards_plate{0.0f, 0.0f, -1.0f};
    const float rest_foot = at(s, "Pitcher/Leg_L/Shoe").y;
    const float rest_batter_foot = at(s, "Sam_B_b/Leg_L/Shoe").y;
    std::vector<Frame> frames;
    ws::Animator* anim = s.pt->anim;
    ASSERT_NE(anim, nullptr);
    while (frames.size() < 200 && !(frames.size() > 10 && anim->current_state_is("Ready") && !anim->is_in_transition())) {
        s.step();
        frames.push_back({at(s, "Pitcher/Hips/Shoulder_R/Elbow_R/Hand_R"), at(s, "Pitcher/Leg_L/Shoe"),
                          at(s, "Pitcher/Hips/Neck"), at(s, "Sam_B_b/Leg_L/Shoe"), !s.pt->Throwing()});
    }
    const auto release = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.released; });
    ASSERT_NE(release, frames.end()) << "the ball leaves during the throw";
    const float ahead = [&](Vector3 p) { return Vector3::dot(p - base, towards_plate); }(release->hand);

    float cocked = 1e9f, knee = -1e9f, batter_lift = -1e9f;
    for (auto f = frames.begin(); f != release; ++f) {
        cocked = std::min(cocked, Vector3::dot(f->hand - base, towards_plate));
        knee = std::max(knee, f->front_foot.y - rest_foot);
        batter_lift = std::max(batter_lift, f->batter_foot.y - rest_batter_foot);
    }
    EXPECT_LT(cocked, -0.25f) << "the ball goes back behind the pitcher before the release";
    EXPECT_GT(ahead, 0.2f) << "and is out in front of the body as it leaves";
    EXPECT_GT(knee, 0.25f) << "the front knee lifts in the wind-up";
    EXPECT_GT(batter_lift, 0.08f) << "the batter's front foot lifts while the pitcher winds up";
    EXPECT_LT(release->batter_foot.y - rest_batter_foot, 0.03f) << "and is down again by the release";

    float reach = -1e9f;
    for (auto f = release; f != frames.end(); ++f)
        reach = std::max(reach, Vector3::dot(f->neck - base, towards_plate));
    EXPECT_GT(reach, Vector3::dot(release->neck - base, towards_plate) + 0.05f)
        << "the body carries on over the front leg after the release";
    EXPECT_LT(frames.back().front_foot.y - rest_foot, 0.05f) << "and settles back into the set";

    std::vector<Vector3> hand;
    for (const Frame& f : frames) hand.push_back(f.hand);
    EXPECT_LT(largest_step_share(hand), 0.15f) << "the throwing hand moves over many frames";
}

// A swing asked for early starts the frame the ball reaches the swing zone,
// load or not; the other hand stays by the bat to the plate, then lets go
// and finishes high while the back leg drives.
TEST(BaseballPoses, TheSwingStartsOnTimeAndTheBodyFollowsTheBat) {
    Stage s;
    ASSERT_TRUE(s.wait_for_pitch(12.0f));
    s.bp->Swing(BaseBall_Player::kBaiMiddle);
    ASSERT_TRUE(s.run_until([&] { return s.bp->SwingR; }, 1.0));
    ws::Animator* anim = s.bp->anim;
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->current_state_is("SwingMiddle") ||
                (anim->is_in_transition() && anim->next_state_name() == "SwingMiddle"))
        << "in " << anim->current_state_name();

    const char* kTop = "Sam_B_b/Hips/Shoulder_L/Elbow_L/Hand_L";
    const char* kBottom = "Sam_B_b/Hips/Shoulder_R/Elbow_R/Hand_R";
    const float rest_back_foot = at(s, "Sam_B_b/Leg_R/Shoe").x;
    std::vector<Vector3> bat_hand;
    float apart_to_plate = 0.0f, top_over_head = -1e9f, back_foot_drive = 0.0f;
    const float start = s.now();
    while (s.bp->SwingR) {
        s.step();
        const float t = s.now() - start;
        const Vector3 top = at(s, kTop), bottom = at(s, kBottom);
        bat_hand.push_back(bottom);
        if (t < 0.25f) apart_to_plate = std::max(apart_to_plate, Vector3::distance(top, bottom));
        if (t > 0.4f) top_over_head = std::max(top_over_head, top.y - at(s, "Sam_B_b/Hips/Neck").y);
        back_foot_drive = std::max(back_foot_drive, std::fabs(at(s, "Sam_B_b/Leg_R/Shoe").x - rest_back_foot));
    }
    EXPECT_LT(apart_to_plate, 0.35f) << "the other hand stays by the bat until it meets the ball";
    EXPECT_GT(top_over_head, 0.1f) << "the top hand finishes above the head";
    EXPECT_GT(back_foot_drive, 0.05f) << "the back leg drives the turn";
    EXPECT_LT(largest_step_share(bat_hand), 0.15f) << "the bat sweeps over many frames";
}

} // namespace
