// A stage plays fair: the level a stage earns carries into the next one in
// place, the last ball is settled before the level rule runs, a batted ball
// is never also a strike, the card names the outcome, the swing's band
// matters against the pitch's height, and the hit is seen with its call.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "src/platform/SceneNames.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::S;
using baseball_test::Stage;

// A one-ball stage swung at by the Up key as the pitch comes; true once the
// bat has met it.
bool swing_one(Stage& s, ws::KeyCode key = ws::KeyCode::Up, float at = 6.0f, int balls = 1) {
    s.bc->GetBall = balls;
    if (!s.wait_for_pitch(at, 15.0)) return false;
    s.hw.key_down(key);
    const bool met = s.run_until([&] { return s.bc->Miss + s.bc->Count == 1; }, 3.0);
    s.hw.key_up(key);
    return met && s.bc->Count == 1;
}

ws::Rigidbody& body(Stage& s) { return *s.bb->game_object().get_component<ws::Rigidbody>(); }

// Next after a stage: the same scene goes on with the earned level, and its
// pitches are that level's (level 1 is always 0.75 of the way a second;
// level 3 draws up to 1.25).
TEST(BaseballFairPlay, NextPlaysTheEarnedLevelInPlace) {
    Stage s(false, ws::Platform::Desktop);
    s.bc->GetBall = 1;
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 25.0));
    s.run_for(0.5);
    EXPECT_FALSE(s.panel_open(S::kCallsPanel)) << "the stage's last call goes with it";
    s.bc->level = 3; // as a good stage at level 2 earns
    const size_t loads = ws::Log::count("Loaded scene");
    ASSERT_TRUE(ws::EventSystem::of(s.world())->click_object(*s.hw.find("/Canvas/Next/Card/Btn_Next")));
    s.bc->GetBall = 4;
    EXPECT_TRUE(s.panel_open(S::kCallsPanel)) << "the calls of the next stage";
    bool faster = false;
    ASSERT_TRUE(s.run_until(
        [&] {
            if (!s.bb->BallHit && s.bb->Mp > 0.76f) faster = true;
            return s.bc->TotalCount == s.bc->GetBall;
        },
        60.0));
    EXPECT_TRUE(faster) << "the pitch speed follows the level";
    EXPECT_EQ(ws::Log::count("Loaded scene"), loads) << "no reload";
    EXPECT_EQ(s.bc->nextStage, S::kStartNextStage + 2) << "two stages played";
}

// Once the stages are done the card says " Next ", the panel says so, and
// Next leads home through GameOver.
TEST(BaseballFairPlay, TheLastStageEndsTheGame) {
    Stage s(false, ws::Platform::Desktop);
    s.bc->GetBall = 1;
    s.bc->nextStage = S::kLastStage; // the last stage
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 25.0));
    s.run_for(0.5);
    EXPECT_EQ(s.hw.label("levelText"), " Next ");
    EXPECT_EQ(s.bc->NextTitle->text, "Game over");
    ASSERT_TRUE(ws::EventSystem::of(s.world())->click_object(*s.hw.find("/Canvas/Next/Card/Btn_Next")));
    EXPECT_TRUE(s.run_until([&] { return s.world().scene_name() == scene_names::kHomeMenu; }, 3.0));
}

// A ball still in the air when the 3 s are up: the level rule waits for it,
// so its home run counts.
TEST(BaseballFairPlay, ALateHomeRunCounts) {
    Stage s(false, ws::Platform::Desktop);
    ASSERT_TRUE(swing_one(s));
    ws::Rigidbody& rb = body(s);
    s.step();
    rb.set_use_gravity(false);
    rb.set_velocity({0.0f, 0.0f, 3.0f}); // a slow, long carry above the field
    const float met = s.now();
    ASSERT_TRUE(s.run_until([&] { return s.now() > met + 4.5f; }, 6.0));
    EXPECT_FALSE(s.panel_open("/Canvas/Next")) << "the ball is still on its way";
    s.bb->transform().set_position({0.0f, 10.0f, S::kFenceRadius + 2.5f}); // over the fence
    ASSERT_TRUE(s.run_until([&] { return s.panel_open("/Canvas/Next"); }, 5.0));
    EXPECT_EQ(s.bc->HomeRunCount, 1);
    EXPECT_FLOAT_EQ(s.bc->TotalScore, 100.0f) << "a home run is worth two hits";
}

// A batted ball that rebounds behind the plate is a hit and no strike.
TEST(BaseballFairPlay, AReboundBehindThePlateIsNoStrike) {
    Stage s(false, ws::Platform::Desktop);
    ASSERT_TRUE(swing_one(s));
    s.step();
    body(s).set_velocity({0.0f, 2.0f, -15.0f});
    ASSERT_TRUE(s.run_until([&] { return s.ball_z() < -10.0f; }, 3.0));
    s.step();
    EXPECT_EQ(s.bc->Miss, 0);
    EXPECT_EQ(s.bc->Count, 1);
    EXPECT_EQ(s.bc->Left, 0);
}

struct OutcomeCase {
    const char* name;
    int level, hits, nextStage;
    const char* title;
    const char* message_start;
};

class BaseballOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// The next panel names what the stage earned.
TEST_P(BaseballOutcome, NamedOnTheNextPanel) {
    const OutcomeCase c = GetParam();
    Stage s;
    s.step();
    s.bc->level = c.level;
    s.bc->HitCount = s.bc->Count = c.hits;
    s.bc->nextStage = c.nextStage;
    s.bc->LevelCheck();
    EXPECT_EQ(s.bc->NextTitle->text, c.title);
    EXPECT_EQ(s.bc->NextMessage->text.rfind(c.message_start, 0), 0u) << s.bc->NextMessage->text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseballOutcome,
    ::testing::Values(OutcomeCase{"SixHitsClear", 2, 6, 1, "Stage clear", "Level up: level 3"},
                      OutcomeCase{"OneHitInTenLowers", 2, 1, 1, "Stage over", "Level 2 again"},
                      OutcomeCase{"NoHitLowers", 2, 0, 1, "Stage over", "Level down: level 1"},
                      OutcomeCase{"FourHitsLower", 3, 4, 1, "Stage over", "Level down: level 2"},
                      OutcomeCase{"LastStage", 2, 6, 5, "Game over", "All stages played"}),
    [](const ::testing::TestParamInfo<OutcomeCase>& i) { return std::string(i.param.name); });

// The bands against the height of the ball at the bat.
TEST(BaseballFairPlay, BandsOffTheHeight) {
    struct Row {
        int swing;
        float height;
        int off;
    };
    const Row rows[] = {{BaseBall_Player::kBaiLow, 0.9f, 0},    {BaseBall_Player::kBaiMiddle, 0.9f, 1},
                        {BaseBall_Player::kBaiHigh, 0.9f, 2},   {BaseBall_Player::kBaiMiddle, 1.04f, 0},
                        {BaseBall_Player::kBaiHigh, 1.15f, 0},  {BaseBall_Player::kBaiLow, 1.15f, 2}};
    for (const Row& r : rows) EXPECT_EQ(BaseBall_Ball::bands_off(r.swing, r.height), r.off) << r.swing << " " << r.height;
}

// The same pitch (one seed) swung at by the three swings: only the swing
// of the band the pitch crosses in meets it; the others pass over or under.
TEST(BaseballFairPlay, OnlyTheRightBandMeetsThePitch) {
    const ws::KeyCode keys[] = {ws::KeyCode::Up, ws::KeyCode::Left, ws::KeyCode::Down};
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        int met = 0;
        for (int k = 0; k < 3; ++k) {
            Stage s(false, ws::Platform::Desktop, seed);
            if (!swing_one(s, keys[k], 6.0f, 2)) continue;
            ++met;
            EXPECT_EQ(BaseBall_Ball::bands_off(k + 1, s.bb->ContactY), 0) << "seed " << seed << ", swing " << k + 1;
        }
        EXPECT_EQ(met, 1) << "seed " << seed;
    }
}

// Right after the contact the camera looks at the ball and the call is up.
TEST(BaseballFairPlay, TheHitIsSeenWithItsCall) {
    Stage s(false, ws::Platform::Desktop);
    ASSERT_TRUE(swing_one(s, ws::KeyCode::Up, 6.0f, 2));
    s.step(3);
    const ws::Transform& camera = s.hw.find(S::kCamera)->transform();
    const ws::Vector3 to_ball = (s.bb->transform().position() - camera.position()).normalized();
    const float degrees = std::acos(ws::Vector3::dot(camera.forward(), to_ball)) / ws::kDeg2Rad;
    EXPECT_LT(degrees, 20.0f) << "the ball is in view";
    EXPECT_EQ(s.hw.label("m_Hit") + s.hw.label("m_HomeRun") + s.hw.label("m_Faul"), "Hit");
}

// A new pitch's trail starts at the pitcher's hand, not where the last
// ball lay.
TEST(BaseballFairPlay, ANewPitchsTrailStartsAtTheRelease) {
    Stage s(false, ws::Platform::Desktop);
    s.bc->GetBall = 3;
    ASSERT_TRUE(swing_one(s));
    s.bc->GetBall = 3;
    ASSERT_TRUE(s.run_until([&] { return s.bb->BallHit && s.bb->Move == BaseBall_Ball::kMoveThrowing; }, 15.0));
    ASSERT_TRUE(s.run_until([&] { return !s.bb->BallHit; }, 3.0));
    const ws::TrailRenderer& trail = *s.bb->game_object().get_component<ws::TrailRenderer>();
    for (int frame = 0; frame < 20; ++frame) {
        s.step();
        for (const ws::TrailPoint& p : trail.points()) {
            EXPECT_GT(p.position.z, 0.0f) << "frame " << frame << ": a point behind the plate";
            EXPECT_LT(std::fabs(p.position.x), 1.0f) << "frame " << frame;
        }
    }
}

// Where a batted ball first lands, a puff of chalk dust rises, once a hit;
// the puff was made when the stage started and waits parked until then.
TEST(BaseballFairPlay, ABattedBallRaisesDustWhereItLands) {
    Stage s(false, ws::Platform::Desktop);
    s.step();
    ws::GameObject* dust = nullptr;
    for (const auto& o : s.world().objects()) {
        if (o && o->name() == S::kChalkDust) dust = o.get();
    }
    ASSERT_NE(dust, nullptr) << "made at the start";
    EXPECT_FALSE(dust->active_self());
    ASSERT_TRUE(swing_one(s));
    EXPECT_FALSE(dust->active_self()) << "nothing at the contact";
    s.step(); // the launch force has acted: a short fly ball instead
    body(s).set_velocity({0.0f, 3.0f, 12.0f});
    ASSERT_TRUE(s.run_until([&] { return dust->active_self(); }, 3.0)) << "the landing";
    const ws::Vector3 at = dust->transform().position();
    EXPECT_LT(at.y, 0.5f) << "on the ground";
    EXPECT_GT(at.z, 2.0f) << "out in the field, not at the plate";
    EXPECT_LT(ws::Vector3::distance(at, s.bb->transform().position()), 1.0f);
    ASSERT_TRUE(s.run_until([&] { return !dust->active_self(); }, 3.0)) << "the puff settles";
    s.run_for(1.0);
    EXPECT_FALSE(dust->active_self()) << "bounces raise no more";
}

// A pitch nobody swings at flies on past the plate and the camera: its
// trail ends at the plate and never reaches the lens, so it reads as the
// pitch's path, not as a wedge across the screen.
TEST(BaseballFairPlay, APitchsTrailStaysBeforeThePlate) {
    Stage s(false, ws::Platform::Desktop);
    ASSERT_TRUE(s.wait_for_pitch(16.0f));
    const ws::TrailRenderer& trail = *s.bb->game_object().get_component<ws::TrailRenderer>();
    const ws::Vector3 lens = s.hw.find(S::kCamera)->transform().position();
    size_t longest = 0;
    while (!s.bb->Strike || s.ball_z() > BaseBall_Ball::kCallClearZ) {
        s.step();
        ASSERT_LT(s.now(), 30.0f) << "the pitch passed";
        longest = std::max(longest, trail.points().size());
        for (const ws::TrailPoint& p : trail.points()) {
            EXPECT_GT(p.position.z, -0.1f) << "a trail point behind the plate at " << s.now();
            EXPECT_GT(ws::Vector3::distance(p.position, lens), BaseBall_Ball::kTrailClearOfLens - 0.1f);
        }
    }
    EXPECT_GT(longest, 3u) << "the pitch drew a trail on its way";
}

} // namespace

namespace {

// The hint speaks of the way this player swings.
TEST(BaseballFairPlay, HintsNameTheWatchTheKeysOrTheButtons) {
    struct Case {
        ws::Platform platform;
        bool watch, viewer;
        const char* has;
        const char* lacks;
    };
    const Case cases[] = {{ws::Platform::Desktop, false, false, "press Up", "wrist"},
                          {ws::Platform::Device, false, false, "Tap", "press"},
                          {ws::Platform::Desktop, true, false, "wrist", "press"},
                          {ws::Platform::Desktop, false, true, "Look at a button", "Tap"}};
    for (const Case& c : cases) {
        app::RunOptions o = baseball_test::options(c.platform, 1);
        o.viewer = c.viewer;
        wstest::HeadlessWorld hw(o);
        Watch_Controller::WatchC = c.watch;
        hw.load(S::kScene);
        hw.step();
        const std::string hint = hw.label("/Canvas/Game/Hint");
        EXPECT_NE(hint.find(c.has), std::string::npos) << hint;
        EXPECT_EQ(hint.find(c.lacks), std::string::npos) << hint;
    }
}

} // namespace
