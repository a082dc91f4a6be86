// The pitch cycle and the batted ball: the first frame's arc rate, the
// pitch speed by level, a pitch that is neither struck out nor batted, one
// launch per pitch, the counters of a home run and a foul, and the launch
// forces that carry a perfect swing over the fence and roll a late one foul.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/random.h"
#include "src/sports/baseball/CollisionBat.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::S;
using baseball_test::Stage;

ws::Collider& collider_of(Stage& s, const std::string& path) {
    ws::GameObject* o = s.hw.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->get_component<ws::Collider>();
}

TEST(BaseballPitch, ArcRateIsZeroInTheFirstFrameAtAnyLevel) {
    for (const int level : {1, 3, 5}) {
        Stage s(false, ws::Platform::Device, 1, [level](Stage& st) { st.bc->level = level; });
        s.step();
        EXPECT_EQ(s.bb->Ma, 0.0f) << "level " << level << ": Mh is still 0";
        EXPECT_EQ(s.bb->Mh, BaseBall_Ball::kArcHeight);
        s.step();
        EXPECT_GE(s.bb->Ma, 150.0f) << "level " << level;
        EXPECT_LE(s.bb->Ma, 0.5f * (300.0f + 100.0f * static_cast<float>(level - 1)) + 1e-3f);
    }
}

TEST(BaseballPitch, RateByLevelAndUnchangedOutsideOneToFive) {
    ws::Random random(7);
    EXPECT_FLOAT_EQ(BaseBall_Ball::pitch_rate(1, 0.5f, 42.0f, random), 150.0f);
    for (int level = 2; level <= 5; ++level) {
        for (int k = 0; k < 50; ++k) {
            const float ma = BaseBall_Ball::pitch_rate(level, 0.5f, 42.0f, random);
            EXPECT_GE(ma, 150.0f);
            EXPECT_LE(ma, 0.5f * (300.0f + 100.0f * static_cast<float>(level - 1)));
        }
    }
    for (const int level : {0, 6, -1}) EXPECT_EQ(BaseBall_Ball::pitch_rate(level, 0.5f, 42.0f, random), 42.0f);
}

// At level 0 the arc rate keeps its first-frame 0: the ball never leaves the
// release point, times out, counts nothing and is thrown again.
TEST(BaseballPitch, PitchNeitherStruckNorBattedCountsNothing) {
    Stage s(false, ws::Platform::Device, 1, [](Stage& st) { st.bc->level = 0; });
    ASSERT_TRUE(s.run_until([&] { return s.pt->AniS == std::string(BaseBall_Pitcher::kThrow); }, 8.0));
    ASSERT_TRUE(s.run_until([&] { return !s.bb->BallHit; }, 2.0)) << "released";
    const float released = s.now();
    EXPECT_EQ(s.bb->Mp, 0.0f);
    ASSERT_TRUE(s.run_until([&] { return s.bb->Move == BaseBall_Ball::kMoveThrowing; }, 8.0));
    EXPECT_NEAR(s.now() - released, BaseBall_Ball::kPitchSeconds + BaseBall_Ball::kNextThrowDelay, 0.05)
        << "thrown again after the time-out";
    EXPECT_EQ(s.bc->Miss + s.bc->Count + s.bc->HitCount + s.bc->HomeRunCount + s.bc->FaulCount, 0);
    EXPECT_EQ(s.bc->Left, s.bc->GetBall);
    EXPECT_FALSE(s.bb->Strike || s.bb->Hit || s.bb->HomeRun || s.bb->Faul);
}

// A bat contact launches once; HitZone then HomeRunZone is a home run, and a
// FaulZone after it turns the call into a foul while the home run stays counted.
TEST(BaseballPitch, HomeRunCountsThreeCountersAndLaunchesOnce) {
    Stage s;
    ASSERT_TRUE(s.wait_for_pitch(4.0f));
    const int left = s.bc->Left;
    s.bb->on_trigger_enter(collider_of(s, "Bat"));
    EXPECT_TRUE(s.bb->BallHit);
    s.bb->game_object().get_component<CollisionBat>()->on_trigger_enter(collider_of(s, "Bat"));
    EXPECT_TRUE(s.world().find(S::kHitEffect)) << "the bat's contact effect";
    s.bb->on_trigger_enter(collider_of(s, "Bat"));
    EXPECT_EQ(s.bc->HitCount, 1) << "one launch a pitch";
    EXPECT_EQ(s.bc->Count, 1);
    EXPECT_EQ(s.bc->Left, left - 1);

    s.bb->on_trigger_enter(collider_of(s, "HitZone"));
    EXPECT_TRUE(s.bb->Hit);
    EXPECT_EQ(s.bc->HitCount, 1) << "the hit zone counts nothing";
    s.bb->on_trigger_enter(collider_of(s, "HomeRunZone"));
    EXPECT_TRUE(s.bb->HomeRun);
    EXPECT_FALSE(s.bb->Hit || s.bb->Ready || s.bb->Strike || s.bb->Faul);
    EXPECT_EQ(s.bc->HomeRunCount, 1);
    s.bb->on_trigger_enter(collider_of(s, "HomeRunZone"));
    EXPECT_EQ(s.bc->HomeRunCount, 1) << "once a pitch";

    s.bc->LevelCheck();
    EXPECT_FLOAT_EQ(s.bc->currentScore, 100.0f) << "a home run is also a hit";

    s.bb->on_trigger_enter(collider_of(s, "FaulZone_L"));
    EXPECT_TRUE(s.bb->Faul);
    EXPECT_FALSE(s.bb->HomeRun);
    EXPECT_EQ(s.bc->HomeRunCount, 1);
    EXPECT_EQ(s.bc->FaulCount, 1);
}

// A foul is a bat contact like any other, and the calls show only "Faul Ball".
TEST(BaseballPitch, FoulIsAlsoAHit) {
    Stage s;
    ASSERT_TRUE(s.wait_for_pitch(4.0f));
    const int left = s.bc->Left;
    s.bb->on_trigger_enter(collider_of(s, "Bat"));
    s.bb->on_trigger_enter(collider_of(s, "HitZone"));
    s.step();
    EXPECT_EQ(s.hw.label("m_Hit"), "Hit");
    s.bb->on_trigger_enter(collider_of(s, "FaulZone_R"));
    s.step();
    EXPECT_EQ(s.bc->Count, 1);
    EXPECT_EQ(s.bc->HitCount, 1);
    EXPECT_EQ(s.bc->Left, left - 1);
    EXPECT_EQ(s.bc->FaulCount, 1);
    EXPECT_EQ(s.hw.label("m_Faul"), "Faul Ball");
    for (const char* other : {"m_Hit", "m_HomeRun", "m_Strike", "m_Ready"}) EXPECT_EQ(s.hw.label(other), "") << other;
}

TEST(BaseballPitch, LaunchForceBounds) {
    struct Case {
        float dist, hay, haz;
    };
    for (const Case c : {Case{0.0f, 132.0f, 180.0f}, Case{8.5f, 30.0f, 10.0f}, Case{10.5f, 10.0f, 10.0f}}) {
        const LaunchForce lo = LaunchForce::from(c.dist, 0.0f, 0.0f, 0.0f);
        const LaunchForce hi = LaunchForce::from(c.dist, 1.0f, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(lo.Hay, c.hay) << c.dist;
        EXPECT_FLOAT_EQ(lo.Haz, c.haz) << c.dist;
        EXPECT_FLOAT_EQ(lo.Hx, -50.0f);
        EXPECT_FLOAT_EQ(hi.Hx, 50.0f);
        EXPECT_FLOAT_EQ(lo.Hy, 0.3f * c.hay);
        EXPECT_FLOAT_EQ(hi.Hy, c.hay);
        EXPECT_FLOAT_EQ(lo.Hz, 0.3f * c.hay) << "the forward floor comes from Hay";
        EXPECT_FLOAT_EQ(hi.Hz, c.haz);
    }
}

// The ball's mass and drag with the launch forces of a middle draw: a
// perfect swing clears the fence, a late one's sideways force rolls it foul.
TEST(BaseballPitch, PerfectSwingClearsTheFenceLateOneRollsFoul) {
    struct Case {
        float dist, ux;
        bool homeRun;
    };
    for (const Case c : {Case{0.0f, 0.5f, true}, Case{0.0f, 0.6f, true}, Case{11.0f, 0.9f, false}, Case{11.0f, 0.1f, false}}) {
        Stage s;
        ASSERT_TRUE(s.wait_for_pitch(2.0f));
        ws::Rigidbody& rb = *s.bb->game_object().get_component<ws::Rigidbody>();
        s.bb->BallHit = true; // as a launch does
        rb.set_use_gravity(true);
        rb.set_velocity(ws::Vector3::zero());
        const LaunchForce f = LaunchForce::from(c.dist, c.ux, 0.5f, 0.5f);
        rb.add_force({f.Hx, f.Hy, f.Hz});
        ASSERT_TRUE(s.run_until([&] { return s.bb->HomeRun || s.bb->Faul; }, 5.0)) << "dist " << c.dist;
        EXPECT_EQ(s.bb->HomeRun, c.homeRun) << "dist " << c.dist << " ux " << c.ux;
        if (!c.homeRun) { EXPECT_LT(s.bb->transform().position().y, 0.5f) << "rolling, not flying"; }
    }
}

} // namespace
