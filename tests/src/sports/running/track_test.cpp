// The track segments: how many obstacles and coins they make, where they
// place them by control mode, and the leapfrog with its speed step.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/matrix4.h"
#include "engine/ui/viewer_space.h"
#include "src/sports/running/RunCameraFollow.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;
using L = scenes::RunningLayout;

// A segment of the scene's kinds made in a loaded run, with its counts as
// given (runner 2 keeps the scene's ranges under touch control). Set up
// after it was made, it makes its pool when it starts.
Track& extra_segment(RunScene& run, ws::Vector2 obstacles, ws::Vector2 coins) {
    Track* track = nullptr;
    run.hw.world().build([&] {
        ws::GameObject& o = run.hw.world().create_object("Extra");
        o.transform().set_position({0, 0, 1000});
        track = &o.add_component<Track>();
    });
    EXPECT_FALSE(track->PoolMade());
    track->Obstacles.assign(scenes::kObstacleTemplates.begin(), scenes::kObstacleTemplates.end());
    track->Coins = scenes::kCoinTemplate;
    track->Offset = L::kSegmentLength;
    track->minusNum = L::kMinusNum;
    track->gameData.chrIndex = 2;
    track->numberOfObstacles = obstacles;
    track->numberOfCoins = coins;
    run.hw.step();
    return *track;
}

// The scene's segments have their obstacles and coins, placed, as the scene
// loads: the run's frames make none.
TEST(TrackPlacement, TheSceneMakesEverySegmentsPoolAsItLoads) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load(scene_names::kRunning));
    for (const char* name : scenes::kSegmentNames) {
        const Track* t = hw.component<Track>(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->PoolMade()) << name;
        EXPECT_GE(t->newObstacles.size(), static_cast<size_t>(L::kObstaclesMin)) << name;
        ASSERT_FALSE(t->newCoins.empty()) << name;
        EXPECT_TRUE(t->newCoins.front()->active_self()) << name;
    }
}

TEST(TrackPlacement, ObstaclesOnePerStretchTheLastNearTheEnd) {
    RunScene run;
    // Equal ends pin the random count, here to 8 obstacles and 5 coins.
    Track& t = extra_segment(run, {8, 8}, {5, 5});
    ASSERT_EQ(t.newObstacles.size(), 8u);
    // Placement is random, so it is repeated on the same objects. The bounds fit stretches of 12
    // with up to 1 added: 12 * 1 = 12 to 13 for the first obstacle and 12 * 8 = 96 to 97 for the
    // last.
    for (int pass = 0; pass < 20; ++pass) {
        t.PositionateObstackles();
        const float z0 = t.newObstacles[0]->transform().local_position().z;
        const float z7 = t.newObstacles[7]->transform().local_position().z;
        EXPECT_GE(z0, 12.0f);
        EXPECT_LE(z0, 13.0f);
        EXPECT_GE(z7, 96.0f);
        EXPECT_LE(z7, 97.0f);
    }
}

TEST(TrackPlacement, CoinsOneToSixApartFromTenIn) {
    RunScene run;
    Track& t = extra_segment(run, {1, 1}, {12, 12});
    // Each coin is measured from the one before, as the gaps add up: twelve coins end between 10 +
    // 11 * 1 = 21 and 15 + 11 * 6 = 81.
    float last = 0.0f;
    for (size_t i = 0; i < t.newCoins.size(); ++i) {
        const float z = t.newCoins[i]->transform().local_position().z;
        if (i == 0) {
            EXPECT_GE(z, 10.0f);
            EXPECT_LE(z, 15.0f);
        } else {
            EXPECT_GE(z - last, 1.0f);
            EXPECT_LE(z - last, 6.0f);
        }
        last = z;
    }
}

// Under watch control the runner keeps to the middle lane: obstacles come in
// every lane there too (a run must be able to end), never the tall barrier
// that only a lane change passes.
TEST(TrackPlacement, WatchControlPutsObstaclesInEveryLaneAndTwoCoinsInTheMiddle) {
    RunScene run(true);
    std::set<float> lanes;
    for (Track* t : run.tracks) {
        EXPECT_EQ(t->newCoins.size(), 2u);
        const int n = static_cast<int>(t->newObstacles.size());
        EXPECT_GE(n, static_cast<int>(L::kObstaclesMin) - L::kMinusNum);
        EXPECT_LE(n, static_cast<int>(L::kObstaclesMax) - L::kMinusNum);
        for (int pass = 0; pass < 30; ++pass) {
            for (ws::GameObject* o : t->newObstacles) {
                lanes.insert(o->transform().position().x);
                EXPECT_NE(o->name(), scenes::kObstacleTemplates.back()) << "the last kind is never used";
            }
            for (ws::GameObject* c : t->newCoins) EXPECT_EQ(c->transform().position().x, 0.0f);
            t->PositionateObstackles();
            t->PositionateCoins();
        }
    }
    EXPECT_EQ(lanes, (std::set<float>{-1.0f, 0.0f, 1.0f}));
}

// A flick jumps, a twist slides, under watch control only.
TEST(RunnerWatch, AFlickJumpsAndATwistSlides) {
    RunScene run(true);
    run.clear_track();
    run.start();
    run.gesture("OnFlick");
    run.hw.step();
    EXPECT_TRUE(run.runner->jumping);
    run.runner->jumping = false; // landed
    run.gesture("OnTwist");
    run.hw.step();
    EXPECT_TRUE(run.runner->sliding);

    RunScene touch(false);
    touch.clear_track();
    touch.start();
    touch.gesture("OnFlick");
    touch.hw.step();
    EXPECT_FALSE(touch.runner->jumping) << "touch control jumps by swipe or key";
}

TEST(TrackPlacement, CountsByTheChosenRunner) {
    struct Case {
        int runner;
        size_t min_obstacles, max_obstacles, min_coins, max_coins;
    };
    for (const Case c : {Case{0, 7, 9, 5, 9}, Case{1, 12, 16, 10, 14}}) {
        // The runner's number is saved before the scene loads, since the segments draw their
        // counts when they start. For runner 0 the fixture saves nothing and the fresh record
        // applies.
        RunScene run(false, c.runner);
        for (Track* t : run.tracks) {
            EXPECT_GE(t->newObstacles.size(), c.min_obstacles) << c.runner;
            EXPECT_LE(t->newObstacles.size(), c.max_obstacles) << c.runner;
            EXPECT_GE(t->newCoins.size(), c.min_coins) << c.runner;
            EXPECT_LE(t->newCoins.size(), c.max_coins) << c.runner;
            for (ws::GameObject* o : t->newObstacles) {
                const float x = o->transform().position().x;
                // Comparing floats exactly works here because the lanes lie on small whole
                // numbers.
                EXPECT_TRUE(x == -1.0f || x == 0.0f || x == 1.0f) << x;
            }
        }
    }
    RunScene run;
    EXPECT_EQ(extra_segment(run, {17, 17}, {3, 3}).newObstacles.size(), 17u) << "the top of a range when drawn exactly";
}

TEST(TrackLeapfrog, PassingASegmentStepsTheSpeedAndMovesItAhead) {
    RunScene run;
    run.clear_track();
    run.start();
    Track& t = *run.tracks[0];
    ws::GameObject* coin = t.newCoins.front();
    run.runner->on_trigger_enter(*coin->get_component<ws::Collider>());
    ASSERT_FALSE(coin->active_self());
    // The scenery is the segment's: it passes the runner with it.
    const ws::Transform* tree = t.transform().find("Trunk");
    ASSERT_NE(tree, nullptr);
    const float treeZ = tree->position().z;

    run.runner->speed = 5.0f;
    run.runner->maxSpeed = 5.5f;
    // The runner's own box enters the segment's volume.
    t.on_trigger_enter(*run.runner->boxCollider);
    EXPECT_FLOAT_EQ(run.runner->speed, 5.5f);
    EXPECT_FLOAT_EQ(run.runner->CurrentSpeed, 5.75f);
    EXPECT_FLOAT_EQ(t.transform().position().z, 2.0f * L::kSegmentLength);
    EXPECT_FLOAT_EQ(tree->position().z, treeZ + 2.0f * L::kSegmentLength);
    EXPECT_TRUE(coin->active_self()) << "a collected coin is back after the move";
    EXPECT_GE(coin->transform().position().z, 2.0f * L::kSegmentLength + 10.0f);
}

TEST(TrackLeapfrog, TheRunnerPassesTheVolumesAndTheGroundStaysAhead) {
    RunScene run;
    run.clear_track();
    run.start();
    // With the speed already at its maximum, passing a segment cannot raise it. 230 m then take
    // about 23 s, well within the 40 s limit.
    run.runner->speed = run.runner->maxSpeed = 10.0f;
    const float start = run.runner->transform().position().z;
    ASSERT_TRUE(run.hw.step_until([&] { return run.runner->transform().position().z > start + 230.0f; }, 40.0));
    // Both segments moved once: the first twice by now.
    const float ahead = std::max(run.tracks[0]->transform().position().z, run.tracks[1]->transform().position().z);
    // The far end of the foremost segment must be more than 50 m in front of the runner, so it
    // never reaches the edge of the ground here.
    EXPECT_GT(ahead + L::kSegmentLength, run.runner->transform().position().z + 50.0f);
    // One move of two lengths each: from 0 to 2 and from 1 to 3 segment lengths. A second move of
    // the first segment would put it at 4.
    EXPECT_EQ(run.tracks[0]->transform().position().z, 2.0f * L::kSegmentLength);
    EXPECT_EQ(run.tracks[1]->transform().position().z, 3.0f * L::kSegmentLength);
}

} // namespace

#include "src/platform/SceneNames.h"
#include "src/sports/running/PeopleWalk.h"
#include "src/sports/running/Running_People.h"
#include "src/sports/running/Running_Water.h"

namespace {

TEST(RunScenery, PeopleWalkTwoMetresASecondAndStayOnTheirSegment) {
    running_test::RunScene run;
    PeopleWalk* walk = run.hw.world().find_object_of_type<PeopleWalk>();
    ASSERT_NE(walk, nullptr);
    // This reference is good only while the running scene exists, which is why the loop below
    // checks the scene's name after each step, before it reads the position.
    ws::Transform& t = walk->people->transform();
    const ws::Vector3 before = t.local_position();
    // Sixty frames make one second, hence the 2 m expected below. The people walk towards smaller
    // z, so the earlier position is the larger one.
    run.hw.step(60);
    EXPECT_NEAR(before.z - t.local_position().z, 2.0f, 0.01f) << "towards the runner, along its facing";
    // On until the run without input ends and its menu replaces the scene
    // (the people go with it), checking every frame.
    while (run.now() < 60.0) {
        run.hw.step();
        if (run.hw.world().scene_name() != scene_names::kRunning) break;
        ASSERT_GE(t.local_position().z, 0.0f);
        ASSERT_LE(t.local_position().z, static_cast<float>(scenes::RunningLayout::kSegmentLength));
    }
}

TEST(RunScenery, WaterScrollsDiagonally) {
    running_test::RunScene run;
    run.run_for(10.0);
    const Running_Water* water = run.hw.world().find_object_of_type<Running_Water>();
    ASSERT_NE(water, nullptr);
    // Taken from the clock and not from the 10 s asked for, as loading and the last frame add a
    // little time. The margin of 0.002 is about 0.03 s of scrolling at 0.07 a second.
    const float expected = -0.07f * static_cast<float>(run.now());
    EXPECT_NEAR(water->offset, expected, 0.002f);
    // Exact equality holds because both axes get the same value, and that makes the movement
    // diagonal.
    EXPECT_EQ(water->mainTextureOffset.x, water->offset);
    EXPECT_EQ(water->mainTextureOffset.y, water->offset);
}

} // namespace

namespace {

// The three lanes and the track's edges stand inside the view at the
// runner, with the runner in either outer lane, at every screen shape and in
// one eye of the viewer (which sees through its own lens); a screen as wide
// as the scene's keeps the scene's camera.
TEST(RunCamera, TheTrackFitsAcrossTheViewAtEveryShape) {
    struct Shape {
        int w, h;
        bool viewer;
    };
    for (const Shape s : {Shape{1280, 720, false}, Shape{720, 1280, false}, Shape{1024, 1024, false},
                          Shape{1280, 720, true}, Shape{720, 1280, true}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + (s.viewer ? " viewer" : ""));
        app::RunOptions o;
        o.width = s.w;
        o.height = s.h;
        wstest::HeadlessWorld hw(o);
        ASSERT_TRUE(hw.load(scene_names::kRunning));
        hw.input().set_viewer_active(s.viewer);
        auto* runner = hw.component<Running_Controller>(scenes::kRunnerPath);
        const ws::Camera* lens = hw.component<ws::Camera>("Main Camera");
        const auto* follow = hw.component<RunCameraFollow>("Main Camera");
        ASSERT_TRUE(runner && lens && follow);
        const float aspect = s.viewer ? s.w * 0.5f / s.h : static_cast<float>(s.w) / s.h;
        const float fov = s.viewer ? ws::kViewerFieldOfView : lens->field_of_view;
        for (const float lane : {-1.0f, 1.0f}) {
            ws::Vector3 at = runner->transform().position();
            at.x = lane * L::kLaneOffset;
            runner->transform().set_position(at);
            hw.step();
            const ws::Matrix4 view = lens->view_matrix();
            const ws::Matrix4 vp = lens->projection_matrix(aspect, fov) * view;
            for (const float edge : {-L::kTrackHalfWidth, L::kTrackHalfWidth}) {
                const ws::Vector3 v = ws::project_to_viewport(vp, view, {edge, 0.0f, at.z});
                EXPECT_GT(v.x, 0.02f) << "lane " << lane << ", edge " << edge;
                EXPECT_LT(v.x, 0.98f) << "lane " << lane << ", edge " << edge;
                EXPECT_GT(v.y, 0.0f);
            }
        }
        if (s.w > s.h && !s.viewer) {
            EXPECT_EQ(follow->pullBack(), 1.0f) << "the scene's own view";
        }
        EXPECT_EQ(lens->field_of_view, 55.0f) << "the lens stays as the scene set it";
    }
}

} // namespace
