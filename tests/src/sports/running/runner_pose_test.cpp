// The runner's figure moves as a runner does, on the frame clock: a stride
// with the arms against the legs and a bounce, a jump whose arms swing back
// before they swing up and whose top falls at the top of the jump at any
// speed, and a stumble back and forward on an obstacle. Positions are read
// in the figure's own frame (+z ahead, +y up), so the runner's own travel
// does not enter them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;

struct Body {
    explicit Body(RunScene& run) {
        const std::string model = scenes::kRunnerModelPaths[0];
        const auto part = [&](const std::string& path) { return &run.hw.find(model + path)->transform(); };
        root = part("");
        foot_l = part("/Leg_L/Shoe");
        foot_r = part("/Leg_R/Shoe");
        hand_l = part("/Hips/Shoulder_L/Elbow_L/Hand_L");
        hand_r = part("/Hips/Shoulder_R/Elbow_R/Hand_R");
        neck = part("/Hips/Neck");
        shoulder_l = part("/Hips/Shoulder_L");
        shoulder_r = part("/Hips/Shoulder_R");
        elbow_l = part("/Hips/Shoulder_L/Elbow_L");
        elbow_r = part("/Hips/Shoulder_R/Elbow_R");
    }
    ws::Vector3 at(const ws::Transform* t) const { return root->inverse_transform_point(t->position()); }
    // How far ahead of its joint a limb's next joint is.
    float swing(const ws::Transform* end, const ws::Transform* joint) const { return at(end).z - at(joint).z; }

    ws::Transform* root = nullptr;
    ws::Transform* foot_l = nullptr;
    ws::Transform* foot_r = nullptr;
    ws::Transform* hand_l = nullptr;
    ws::Transform* hand_r = nullptr;
    ws::Transform* neck = nullptr;
    ws::Transform* shoulder_l = nullptr;
    ws::Transform* shoulder_r = nullptr;
    ws::Transform* elbow_l = nullptr;
    ws::Transform* elbow_r = nullptr;
};

constexpr double kFrame = 1.0 / 60.0;

TEST(RunnerPose, StrideSwingsArmsAgainstLegsWithABounce) {
    RunScene run;
    run.clear_track();
    run.start();
    run.run_for(1.0); // well into the stride
    ASSERT_TRUE(run.runner->anim->current_state_is(scenes::run_anim::kRunState));
    Body body(run);
    // 1.5 s of running, each swing about its own middle: a foot ahead of the
    // hip or behind it, an upper arm (elbow against shoulder) ahead or behind.
    struct Sample {
        float foot_l, foot_r, arm_l, arm_r, drop;
    };
    std::vector<Sample> samples;
    for (int frame = 0; frame < 90; ++frame) {
        run.run_for(kFrame);
        samples.push_back({body.at(body.foot_l).z, body.at(body.foot_r).z, body.swing(body.elbow_l, body.shoulder_l),
                           body.swing(body.elbow_r, body.shoulder_r), body.root->local_position().y});
    }
    Sample mid{};
    for (const Sample& s : samples) {
        mid.foot_l += s.foot_l / 90.0f, mid.foot_r += s.foot_r / 90.0f;
        mid.arm_l += s.arm_l / 90.0f, mid.arm_r += s.arm_r / 90.0f;
    }
    float foot_lo = 1e9f, foot_hi = -1e9f, drop_lo = 1e9f, drop_hi = -1e9f, step_max = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const float fl = s.foot_l - mid.foot_l;
        if (std::fabs(fl) > 0.2f) {
            EXPECT_LT(fl * (s.foot_r - mid.foot_r), 0.0f) << "one foot ahead, the other behind, frame " << i;
            EXPECT_LT(fl * (s.arm_l - mid.arm_l), 0.0f) << "the left arm swings against the left leg, frame " << i;
            EXPECT_GT(fl * (s.arm_r - mid.arm_r), 0.0f) << "the right arm swings with the left leg, frame " << i;
        }
        foot_lo = std::min(foot_lo, fl);
        foot_hi = std::max(foot_hi, fl);
        if (i > 0) step_max = std::max(step_max, std::fabs(s.foot_l - samples[i - 1].foot_l));
        drop_lo = std::min(drop_lo, s.drop);
        drop_hi = std::max(drop_hi, s.drop);
    }
    EXPECT_LT(foot_lo, -0.3f) << "the foot swings well behind";
    EXPECT_GT(foot_hi, 0.3f) << "and well ahead";
    EXPECT_LT(step_max, 0.2f) << "a stride is a swing, not two poses";
    EXPECT_GT(drop_hi - drop_lo, 0.03f) << "the body rises and sinks with each step";
}

// At a slow and a fast speed the jump takes its own time (5 m of run): the
// pose follows the jump, not the clock.
TEST(RunnerPose, JumpWindsUpThenReachesUpOverTheTop) {
    for (const float speed : {3.0f, 9.0f}) {
        RunScene run;
        run.clear_track();
        run.start();
        run.runner->speed = speed;
        run.run_for(0.5);
        Body body(run);
        run.runner->Jump();
        float back = 1e9f, back_at = -1.0f, top = -1e9f, top_at = -1.0f, step_max = 0.0f;
        ws::Vector3 last = body.at(body.hand_l);
        while (run.runner->jumping) {
            run.run_for(kFrame);
            const float r = (run.runner->transform().position().z - run.runner->jumpStart) / run.runner->jumpLength;
            const ws::Vector3 h = body.at(body.hand_l);
            const float arm = body.swing(body.elbow_l, body.shoulder_l);
            if (arm < back) {
                back = arm;
                back_at = r;
            }
            if (h.y > top) {
                top = h.y;
                top_at = r;
            }
            step_max = std::max(step_max, (h - last).magnitude());
            last = h;
        }
        EXPECT_LT(back, -0.15f) << "the arms swing back at the push-off, speed " << speed;
        EXPECT_LT(back_at, 0.2f) << speed;
        EXPECT_GT(top, body.at(body.neck).y) << "the hand reaches above the shoulders, speed " << speed;
        EXPECT_GT(top_at, 0.25f) << speed;
        EXPECT_LT(top_at, 0.75f) << "highest reach near the top of the jump, speed " << speed;
        EXPECT_LT(step_max, 0.25f) << "the arm sweeps, speed " << speed;
        run.run_for(0.4);
        EXPECT_TRUE(run.runner->anim->current_state_is(scenes::run_anim::kRunState)) << "lands and runs on";
    }
}

TEST(RunnerPose, ObstacleJoltsBackThenStaggersForwardAndRunsOn) {
    RunScene run;
    run.clear_track();
    run.start();
    run.runner->speed = 5.0f;
    run.run_for(0.5);
    Body body(run);
    const float upright = body.at(body.neck).z;
    run.touch(scenes::kObstacleTag);
    float back = upright, forward = upright;
    double back_time = 0.0, forward_time = 0.0;
    const double hit = run.now();
    while (run.now() < hit + 0.7) {
        run.run_for(kFrame);
        const float z = body.at(body.neck).z;
        if (z < back) back = z, back_time = run.now();
        if (z > forward) forward = z, forward_time = run.now();
    }
    EXPECT_LT(back, upright - 0.2f) << "thrown back";
    EXPECT_GT(forward, back + 0.3f) << "then over the front foot";
    EXPECT_LT(back_time, forward_time);
    run.run_for(2.5); // the blink (a hidden figure holds its pose) is over
    EXPECT_TRUE(run.runner->anim->current_state_is(scenes::run_anim::kRunState)) << "runs on";
}

} // namespace
