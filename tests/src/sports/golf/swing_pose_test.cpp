// The golfer's swing as it is seen, frame by frame on the frame clock: a
// back-swing that winds up over many frames before the club meets the ball,
// the body turning, shifting and looking up through the finish, no part
// jumping between frames, and the golfer back at address afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/src/sports/golf/course_fixture.h"

namespace {

using namespace golf_test;
using namespace golf_swing;

// A joint's angle about one axis, in degrees from -180 to 180.
float signed_angle(const ws::Transform& t, int axis) {
    const float a = t.local_euler_angles()[axis];
    return a > 180.0f ? a - 360.0f : a;
}

struct Joints {
    ws::Transform* shoulder_r;
    ws::Transform* hips;
    ws::Transform* neck;
    ws::Transform* leg_r;
    ws::Transform* elbow_l;
};

Joints joints_of(Course& c) {
    const auto part = [&](const char* path) {
        ws::GameObject* o = c.hw.find(std::string("/Golfer/Figure/") + path);
        return o ? &o->transform() : nullptr;
    };
    return {part("Hips/Shoulder_R"), part("Hips"), part("Hips/Neck"), part("Leg_R"), part("Hips/Shoulder_L/Elbow_L")};
}

struct Frame {
    float roll;     // the right arm, which carries the club
    float turn;     // the upper body's turn
    float head;     // the head's bow
    float trail;    // the right leg
    float fold;     // the left elbow
    float jump;     // the largest turn of any joint since the last frame
    bool swinging;  // the club has not met the ball yet
};

TEST(GolfSwingPose, EverySwingWindsUpStrikesFollowsThroughAndSettles) {
    struct Case {
        float lie; // metres short of the cup; 0 from the tee
        const std::string* pose;
        float min_top;   // degrees the club is taken back at least
        float min_turn;  // degrees the body turns through towards the target at least
        float min_trail; // degrees the trail leg goes back in the finish at least
        float min_look;  // degrees the head comes up after the strike at least
    };
    const Case cases[] = {
        {0.0f, &Golf_Player::kShot, 90.0f, 50.0f, 15.0f, 20.0f},
        {20.0f, &Golf_Player::kChipshot, 40.0f, 20.0f, 6.0f, 15.0f},
        {6.0f, &Golf_Player::kPut, 3.0f, 5.0f, 0.0f, 10.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(*k.pose);
        Course c;
        if (k.lie > 0.0f) lie_short_of_cup(c, 0, k.lie);
        ASSERT_EQ(Golf_Player::SwingFor(c.gc->FlagDist), *k.pose);
        const Joints j = joints_of(c);
        ASSERT_TRUE(j.shoulder_r && j.hips && j.neck && j.leg_r && j.elbow_l);
        c.hw.step(30);
        const float address = signed_angle(*j.shoulder_r, 2);

        c.swipe(640, 100, 640, k.lie > 0.0f ? 200.0f : 340.0f);
        std::vector<ws::Transform*> parts{j.shoulder_r, j.hips, j.neck, j.leg_r, j.elbow_l};
        std::vector<ws::Quaternion> last;
        for (ws::Transform* p : parts) last.push_back(p->local_rotation());
        std::vector<Frame> frames;
        for (int i = 0; i < 150; ++i) { // 2.5 s
            c.hw.step();
            float jump = 0.0f;
            for (size_t p = 0; p < parts.size(); ++p) {
                jump = std::max(jump, ws::Quaternion::angle(last[p], parts[p]->local_rotation()));
                last[p] = parts[p]->local_rotation();
            }
            frames.push_back({signed_angle(*j.shoulder_r, 2), signed_angle(*j.hips, 1), signed_angle(*j.neck, 0),
                              signed_angle(*j.leg_r, 0), signed_angle(*j.elbow_l, 0), jump,
                              c.gc->Swing == kSwinging});
        }
        const auto contact = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return !f.swinging; });
        ASSERT_NE(contact, frames.end()) << "the club met the ball";
        const auto top = std::max_element(frames.begin(), contact,
                                          [](const Frame& a, const Frame& b) { return a.roll < b.roll; });

        // The wind-up: the club goes back over many frames, every one a
        // little further, and comes down well before the strike.
        EXPECT_GT(top->roll - address, k.min_top);
        EXPECT_GE(top - frames.begin(), 15) << "the back-swing takes a quarter of a second or more";
        EXPECT_GE(contact - top, 6) << "the downswing is a motion of its own";
        for (auto f = frames.begin() + 1; f <= top; ++f) EXPECT_GE(f->roll, (f - 1)->roll) << f - frames.begin();
        EXPECT_GT(top->turn, 0.0f) << "the shoulders coil with the back-swing";

        // Nothing snaps, from the address through the finish and back.
        for (const Frame& f : frames) EXPECT_LT(f.jump, 15.0f);

        // The follow-through: the arm swings on past the ball, the body
        // turns to the target, the weight goes over and the head comes up.
        const auto after = [&](auto value) {
            float lowest = value(*contact);
            float highest = lowest;
            for (auto f = contact; f != frames.end(); ++f) {
                lowest = std::min(lowest, value(*f));
                highest = std::max(highest, value(*f));
            }
            return std::pair{lowest, highest};
        };
        EXPECT_LT(after([](const Frame& f) { return f.roll; }).first, contact->roll - 0.8f * k.min_top);
        EXPECT_LT(after([](const Frame& f) { return f.turn; }).first, -k.min_turn);
        EXPECT_LT(after([](const Frame& f) { return f.head; }).first, contact->head - k.min_look);
        const float trail = after([](const Frame& f) { return f.trail; }).second;
        if (k.pose != &Golf_Player::kPut) {
            EXPECT_GT(trail, k.min_trail) << "the weight goes over to the lead leg";
            EXPECT_LT(after([](const Frame& f) { return f.fold; }).first, -10.0f) << "the arms fold in the finish";
        } else {
            EXPECT_LT(trail, 1.0f) << "a putt keeps its stance";
        }

        // Back at address, still, with the next shot's club over the ball.
        EXPECT_NEAR(frames.back().roll, address, 1.0f);
        EXPECT_LT(frames.back().jump, 0.5f);
    }
}

} // namespace
