// The runner of "Running_P3": swipes and keys, lanes, jumps and slides,
// contacts with coins, obstacles and pickups, the blink, the end of a run,
// and the watch's speed rule.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_burst.h"
#include "src/sports/running/RunDust.h"
#include "src/platform/GestureService.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;
using L = scenes::RunningLayout;

TEST(RunnerSwipe, MainDirectionDecidesAndADiagonalChangesLane) {
    struct Case {
        // Pixels of finger travel, with positive dy upwards, so (30, 90) is a jump and (30, -90) a
        // slide.
        float dx, dy;
        int lane;      // after the swipe, from the middle lane
        bool jumping;
        bool sliding;
        const char* what;
    };
    // Lanes count 0, 1, 2 from left to right. At (96, 96) the two distances are equal and the lane
    // change wins, so a jump or slide needs more vertical than horizontal travel.
    const Case cases[] = {
        {96, 96, 2, false, false, "exact diagonal: a lane change"},
        {-96, -96, 0, false, false, "exact diagonal left"},
        {-60, 20, 0, false, false, "mostly left"},
        {30, 90, 1, true, false, "mostly up: a jump"},
        {30, -90, 1, false, true, "mostly down: a slide"},
        {8, 6, 1, false, false, "a tenth of a percent less than a hundredth of the width: nothing"},
    };
    for (const Case& c : cases) {
        // A fresh run for each case, because a lane, jump or slide left over from the last one
        // would spoil the next expectation.
        RunScene run;
        run.clear_track();
        run.start();
        run.swipe(c.dx, c.dy);
        EXPECT_EQ(run.runner->currentLane, c.lane) << c.what;
        EXPECT_EQ(run.runner->jumping, c.jumping) << c.what;
        EXPECT_EQ(run.runner->sliding, c.sliding) << c.what;
    }
}

TEST(RunnerSwipe, OneSwipeIsOneActionAndKeysWork) {
    RunScene run;
    run.clear_track();
    run.start();
    run.swipe(400, 0); // far past the threshold: still one lane
    EXPECT_EQ(run.runner->currentLane, 2);
    // Two separate presses cross two lanes, 2 to 1 to 0; the third finds the runner at the edge
    // and must leave the index at 0, not -1.
    run.hw.press(ws::KeyCode::Left);
    run.hw.press(ws::KeyCode::Left);
    EXPECT_EQ(run.runner->currentLane, 0);
    run.hw.press(ws::KeyCode::Left);
    EXPECT_EQ(run.runner->currentLane, 0) << "no lane left of the left one";
    // The lane index changes at once, but the body needs time to move across, so the position is
    // read only after half a second.
    run.run_for(0.5);
    EXPECT_NEAR(run.runner->transform().position().x, -L::kLaneOffset, 1e-4) << "the runner followed its lane";
    run.hw.press(ws::KeyCode::Up);
    EXPECT_TRUE(run.runner->jumping);
}

TEST(RunnerMoves, LaneButtonsOnlyUnderTouchControl) {
    // Neither scene calls start(), so the buttons are tried during the opening wait. WatchC is
    // static and shared by both scenes, so the touch check has to finish before the second scene
    // switches it to watch control.
    RunScene touch;
    touch.runner->Left();
    EXPECT_EQ(touch.runner->currentLane, 0);
    RunScene watch(true);
    watch.runner->Left();
    watch.runner->Right();
    EXPECT_EQ(watch.runner->currentLane, 1);
}

TEST(RunnerMoves, JumpsAndSlides) {
    RunScene run;
    run.clear_track();
    run.start();
    ws::BoxCollider* box = run.runner->boxCollider;
    const float height = box->size().y;

    // At 2 m/s a 4 m jump lasts 2 s, and JumpSpeed is speed over length, 2 / 4 = 0.5. That puts
    // the runner half way after 1 s, and the jump is over by 2.2 s.
    run.runner->speed = 2.0f;
    run.runner->jumpLength = 4.0f;
    run.runner->Jump();
    EXPECT_FLOAT_EQ(run.runner->anim->get_float("JumpSpeed"), 0.5f);
    EXPECT_TRUE(run.runner->anim->get_bool("Jumping"));
    run.runner->Slide();
    EXPECT_FALSE(run.runner->sliding) << "no slide while jumping";
    run.run_for(1.0);
    EXPECT_GT(run.runner->transform().position().y, 0.5f) << "in the air half way";
    run.run_for(1.2);
    EXPECT_FALSE(run.runner->jumping) << "the jump's length is run";

    run.runner->Slide();
    EXPECT_FLOAT_EQ(box->size().y, height * 0.25f);
    // The rule is one-sided: a slide is refused during a jump, but a jump is accepted during a
    // slide. The slide goes on under it, so the collider has to stay low until the slide's own
    // distance is covered.
    run.runner->Jump();
    EXPECT_TRUE(run.runner->jumping) << "a jump may start during a slide";
    run.run_for(1.0); // 2 m of the 5 m slide
    EXPECT_FLOAT_EQ(box->size().y, height * 0.25f) << "quarter height until the slide's length is run";
    // Three seconds at 2 m/s make 6 m, past the 5 m slide, so the collider must be back at the
    // height stored at the start.
    run.run_for(2.0);
    EXPECT_FALSE(run.runner->sliding);
    EXPECT_FLOAT_EQ(box->size().y, height);
}

TEST(RunnerContacts, CoinsCountWhileInvincibleObstaclesDoNot) {
    RunScene run;
    run.clear_track();
    run.start();
    run.touch(scenes::kCoinTag);
    EXPECT_EQ(run.runner->coins, 1);
    EXPECT_FALSE(run.tagged(scenes::kCoinTag)->active_self()) << "a collected coin is hidden";
    EXPECT_EQ(run.hw.label(scenes::kCoinPath), "1");

    // clear_track() has switched this obstacle off, yet the hit still lands because touch() hands
    // its collider straight to on_trigger_enter(). One hit costs half of the life bar, so a second
    // one that counted would empty it.
    run.touch(scenes::kObstacleTag);
    EXPECT_FLOAT_EQ(run.life(), 0.5f);
    EXPECT_TRUE(run.runner->invincible);
    run.run_for(1.5); // blinking
    GameData saved = run.runner->gameData;
    // The second coin, since the first was collected above and is hidden.
    ws::GameObject* coin = run.tracks[0]->newCoins[1];
    run.runner->on_trigger_enter(*coin->get_component<ws::Collider>());
    EXPECT_EQ(run.runner->coins, 2) << "coins are collected while blinking";
    run.touch(scenes::kObstacleTag);
    EXPECT_FLOAT_EQ(run.life(), 0.5f) << "an obstacle is ignored while blinking";
    // This is 1.5 + 1.6 = 3.1 s after the hit. The figure must also be left visible, because the
    // blink hides it at times and could otherwise end on a hidden phase.
    run.run_for(1.6);
    EXPECT_FALSE(run.runner->invincible) << "1 s + invincibleTime";
    EXPECT_TRUE(run.runner->model->active_self());
}

// A little dust at the feet on each step on the ground, none in the air; a
// sparkle where a coin is taken. The same few bursts play again.
TEST(RunnerLooks, StepsRaiseDustOnTheGroundAndACoinSparkles) {
    RunScene run;
    run.clear_track();
    run.start();
    RunDust* fx = run.runner->Dust;
    ASSERT_NE(fx, nullptr);
    // A burst is reused, so its position alone proves nothing. It counts only if it holds
    // particles, has not finished and lies within 0.6 of the given point.
    const auto playing_near = [](const auto& bursts, ws::Vector3 at) {
        for (const ws::ParticleBurst* b : bursts) {
            if (!b->particles().empty() && !b->finished() && (b->transform().position() - at).magnitude() < 0.6f) return true;
        }
        return false;
    };
    run.run_for(0.5); // a step or two
    EXPECT_TRUE(playing_near(fx->dust, run.runner->transform().position()));

    run.runner->Jump();
    run.run_for(0.3); // up, and the dust of the last step on the ground is gone
    // The dust check below means nothing unless the runner has really left the ground, so the test
    // stops here if it has not.
    ASSERT_GT(run.runner->transform().position().y, 0.3f);
    run.run_for(0.25);
    EXPECT_FALSE(playing_near(fx->dust, run.runner->transform().position())) << "no dust in the air";

    ws::GameObject* coin = run.tagged(scenes::kCoinTag);
    // Read before the touch, because collecting the coin switches it off. The sparkle is expected
    // at the coin's centre, not at the runner.
    const ws::Vector3 at = coin->get_component<ws::Collider>()->world_center();
    run.touch(scenes::kCoinTag);
    EXPECT_TRUE(playing_near(fx->sparkle, at));
}

// A hit stops the runner (never a negative speed, which would run the
// distance and the HUD's speed backwards); it runs on at the start speed.
TEST(RunnerContacts, AHitStopsTheRunnerThenItRunsOnAtTheStartSpeed) {
    for (const bool watch : {false, true}) {
        RunScene run(watch);
        run.clear_track();
        run.start();
        run.runner->speed = 5.0f;
        run.touch(scenes::kObstacleTag);
        EXPECT_FLOAT_EQ(run.runner->speed, 0.0f) << watch;
        EXPECT_FALSE(run.runner->canMove);
        const double hit = run.now();
        const float score = run.runner->score;
        float lowest = 0.0f;
        // Goes frame by frame, since a speed that dipped below 0 and recovered would not show in a
        // single check at the end. As lowest starts at 0, only a negative speed can change it.
        while (run.now() < hit + 0.95) {
            run.run_for(1.0 / 60.0);
            lowest = std::min(lowest, run.runner->speed);
        }
        EXPECT_TRUE(run.runner->canMove);
        EXPECT_GE(lowest, 0.0f) << watch;
        EXPECT_GE(run.runner->score, score) << "the distance never goes down";
        // The return to the start speed is checked for touch control only; with the watch, the arm
        // swing sets the speed.
        if (!watch) {
            run.run_until(hit + 1.05);
            EXPECT_FLOAT_EQ(run.runner->speed, L::kMinSpeed);
            EXPECT_EQ(run.runner->anim->get_integer("Hit"), 0);
        }
    }
}

// Dead stays dead: a boost that ends after the second hit, a recovery or a
// speed step never set a dead runner moving, and the HUD never shows a
// speed below 0.
TEST(RunnerContacts, ADeadRunnerStaysStillWhateverEndsAfterwards) {
    RunScene run;
    run.clear_track();
    run.start();
    // CurrentSpeed is the speed a boost falls back to. Setting it above 0 means that a boost
    // ending after death would visibly restart the runner if death were not respected.
    run.runner->CurrentSpeed = 4.0f;
    run.runner->speed = 4.0f;
    run.touch(scenes::kSpeedTag); // a boost, SpeedTime long
    run.run_for(0.5);             // so it ends after the death, before the menu loads
    run.touch(scenes::kObstacleTag);
    // Ends the blink by hand; otherwise the next obstacle would be ignored and the runner would
    // not die while the boost is still running.
    run.runner->invincible = false;
    run.touch(scenes::kObstacleTag); // the second hit: dead
    ASSERT_TRUE(run.runner->dead);
    const float z = run.runner->transform().position().z;
    // Calls the speed step and the recovery directly, as if they came due after the death; neither
    // may undo it.
    run.runner->InCreaseSpeed();
    run.runner->CanMove();
    // The pickup came 0.5 s before the death, so this wait ends 0.2 s after the boost does. It
    // must also stay below the 3 s that pass between death and the result menu, which the next
    // line confirms.
    run.run_for(L::kSpeedTime - 0.3); // the boost ends; the menu has not loaded yet
    ASSERT_EQ(run.hw.world().scene_name(), scene_names::kRunning);
    EXPECT_FLOAT_EQ(run.runner->speed, 0.0f);
    EXPECT_FALSE(run.runner->canMove);
    EXPECT_NEAR(run.runner->transform().position().z, z, 0.3f) << "no slide on into the next obstacle";
}

TEST(RunnerWatch, SpeedStaysWithinZeroAndTheCap) {
    RunScene run(true);
    run.clear_track();
    run.start();
    for (int i = 0; i < 200; ++i) {
        // Reports alternate between 0|8 and 8|0, so each swing starts where the last one ended and
        // always measures 8. Both limits are checked after every report, not just at the end.
        run.tilt(static_cast<float>(i % 2) * 8.0f, static_cast<float>((i + 1) % 2) * 8.0f);
        run.run_for(1.0 / 60.0);
        ASSERT_LE(run.runner->speed, run.runner->maxSpeed) << i;
        ASSERT_GE(run.runner->speed, 0.0f) << i;
    }
}

TEST(RunnerContacts, SpeedPickupDoublesUpToTheCapForSpeedTime) {
    RunScene run;
    run.clear_track();
    run.start();
    // Doubling 4 gives 8, which the cap of 6 cuts down. The checks sit 0.1 s before and 0.1 s
    // after the end of the boost, when the speed must return to CurrentSpeed, 4.
    run.runner->CurrentSpeed = 4.0f;
    run.runner->speed = 4.0f;
    run.runner->maxSpeed = 6.0f;
    run.touch(scenes::kSpeedTag);
    EXPECT_FLOAT_EQ(run.runner->speed, 6.0f);
    run.run_for(L::kSpeedTime - 0.1);
    EXPECT_FLOAT_EQ(run.runner->speed, 6.0f);
    run.run_for(0.2);
    EXPECT_FLOAT_EQ(run.runner->speed, 4.0f);
    EXPECT_FLOAT_EQ(run.runner->CurrentSpeed, 4.0f);
}

TEST(RunnerContacts, APickupBeforeTheFirstSegmentDoesNotStopTheRunner) {
    RunScene run;
    run.clear_track();
    run.start();
    // CurrentSpeed is deliberately not set here, unlike in the test above. The boost has to fall
    // back to the start speed even this early, as a fallback of 0 would leave the runner standing.
    run.touch(scenes::kSpeedTag);
    EXPECT_FLOAT_EQ(run.runner->speed, 2.0f * L::kMinSpeed);
    run.run_for(L::kSpeedTime + 0.1);
    EXPECT_FLOAT_EQ(run.runner->speed, L::kMinSpeed);
}

TEST(RunnerEnd, SecondObstacleEndsTheRunAndBanksItOnce) {
    GameData before;
    before.totalCoins = 40;
    before.totalScore = 100.0f;
    RunScene run;
    // The scene has already started with its own record, so the totals go both into the save file
    // and into the runner's gameData, which the end of the run adds to.
    SaveSystem::SavePlayer(before);
    run.runner->gameData = before;
    run.clear_track();
    run.start();
    run.touch(scenes::kCoinTag);
    run.run_for(2.0);
    run.touch(scenes::kObstacleTag);
    // Longer than the blink, so that the second obstacle counts.
    run.run_for(3.2);
    run.touch(scenes::kObstacleTag);
    EXPECT_FLOAT_EQ(run.life(), 0.0f);
    EXPECT_TRUE(run.runner->anim->get_bool("Dead"));
    EXPECT_TRUE(run.hw.find(scenes::kGameOverPath) != nullptr) << "the game-over panel shows";
    // Kept in a local because the result scene replaces the run, and the runner with it, before
    // the totals are compared.
    const float score = run.runner->score;
    run.run_for(0.6);
    EXPECT_FLOAT_EQ(run.runner->speed, 0.0f) << "stopped half a second later";
    run.run_for(2.5);
    EXPECT_EQ(run.hw.world().scene_name(), std::string(scene_names::kRunningResult)) << "3 s after death";
    const GameData after = SaveSystem::LoadPlayer();
    // 40 + 1 coin; banking the run twice would give 42.
    EXPECT_EQ(after.totalCoins, 41);
    EXPECT_NEAR(after.totalScore, 100.0f + score, 0.01f);
}

TEST(RunnerEnd, EscapeEndsTheRunAtOnce) {
    RunScene run;
    run.clear_track();
    run.start();
    run.run_for(2.0);
    run.touch(scenes::kCoinTag);
    const float score = run.runner->score;
    // The key is held down across the scene change, so the menu must not take the same press as
    // its own command to go home. Only the press after the release may do that.
    run.hw.key_down(ws::KeyCode::Escape);
    run.hw.step(); // the run ends and the menu loads at the end of this frame
    run.hw.step(6); // a press lasts a few frames: the menu stays
    run.hw.key_up(ws::KeyCode::Escape);
    run.hw.step();
    EXPECT_EQ(run.hw.world().scene_name(), std::string(scene_names::kRunningResult));
    run.hw.press(ws::KeyCode::Escape);
    EXPECT_EQ(run.hw.world().scene_name(), std::string(scene_names::kHomeMenu)) << "a new press goes home";
    const GameData after = SaveSystem::LoadPlayer();
    EXPECT_EQ(after.totalCoins, 1);
    // The score was read before the frame that ended the run, so the tolerance leaves room for the
    // distance covered since.
    EXPECT_NEAR(after.totalScore, score, 0.1f);
}

TEST(RunnerWatch, SpeedRule) {
    struct Case {
        float speed, Tx, Tpx, TpxA, TpyA, expected;
        const char* what;
    };
    // From speed 3, a change of 2.5 with the wrist moving loses 0.02, a change of 3.5 gains 0.2,
    // and the same 3.5 with Tx equal to Tpx loses 0.04. From 0.01 that loss would give -0.03,
    // which is held at 0.
    const Case cases[] = {
        {3.0f, 1.0f, 0.0f, 2.5f, 0.0f, 2.98f, "a change of 2.5 at speed 3 does not accelerate"},
        {3.0f, 1.0f, 0.0f, 3.5f, 0.0f, 3.2f, "3.5 while the wrist keeps moving"},
        {3.0f, 1.0f, 0.0f, 0.0f, 3.5f, 3.2f, "the y change counts as well"},
        {3.0f, 1.0f, 1.0f, 3.5f, 0.0f, 2.96f, "the wrist rests since the last sample"},
        {0.01f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "never below 0"},
        {-1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, "a knock-back ends at 0"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Running_Controller::WatchSpeed(c.speed, c.Tx, c.Tpx, c.TpxA, c.TpyA), c.expected, 1e-5f) << c.what;
    }
}

// Reports of an arm swinging by `swing` each, for a quarter of a second.
float speed_after_swinging(float swing) {
    RunScene run(true);
    run.clear_track();
    run.start();
    // Speed 3 lies between the two swings tried below, 2.5 and 3.5, so one falls short of it and
    // the other exceeds it.
    run.runner->speed = 3.0f;
    float x = 0.0f;
    const double until = run.now() + 0.25;
    while (run.now() < until) {
        // x is only ever assigned 0 or swing, so the exact comparison is reliable. Each report
        // starts from the value the previous one ended on, as a real arm's would.
        const float next = x == 0.0f ? swing : 0.0f;
        platform::inject_watch_callback(run.hw.world(), "OnTilt",
                                        std::to_string(x) + "|" + std::to_string(next) + "|0|0");
        x = next;
        run.hw.step();
    }
    return run.runner->speed;
}

TEST(RunnerWatch, ArmSwingAboveTheSpeedAccelerates) {
    EXPECT_LT(speed_after_swinging(2.5f), 3.0f);
    // One gain of 0.2 would reach only 3.2, so passing 3.4 shows that the gains add up over
    // several reports.
    EXPECT_GT(speed_after_swinging(3.5f), 3.4f);
}

TEST(RunnerWatch, KeepsTheMiddleLane) {
    RunScene run(true);
    run.clear_track();
    run.start();
    run.swipe(-200, 0);
    run.hw.press(ws::KeyCode::Right);
    EXPECT_EQ(run.runner->currentLane, 1);
    // The middle lane lies at x = 0, so this also catches a body that drifts while its lane index
    // stays at 1.
    EXPECT_FLOAT_EQ(run.runner->transform().position().x, 0.0f);
}

} // namespace
