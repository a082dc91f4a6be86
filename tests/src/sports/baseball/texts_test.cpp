// The heads-up texts, the start countdown with the hidden ball, the calls
// and their freeze, and the score card.

#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::S;
using baseball_test::Stage;

// The countdown shows the ceiling of ReadyTime through 0 and is cleared
// below -1; the ball appears one second later, below -2.
TEST(BaseballTexts, CountdownThroughZeroThenTheBall) {
    Stage s;
    const ws::MeshRenderer* ball = s.bb->game_object().get_component<ws::MeshRenderer>();
    s.step(); // the components have started
    std::string shown = s.hw.label("TimeText");
    std::vector<std::string> sequence{shown};
    float cleared_at = -1.0f, ball_at = -1.0f;
    ASSERT_TRUE(s.run_until(
        [&] {
            const std::string t = s.hw.label("TimeText");
            if (t != shown) {
                sequence.push_back(t);
                shown = t;
                if (t.empty() && cleared_at < 0.0f) cleared_at = s.now();
            }
            if (t.empty() && cleared_at > 0.0f) { EXPECT_EQ(s.hw.label("m_Ready"), ""); }
            if (!t.empty()) { EXPECT_EQ(s.hw.label("m_Ready"), "Ready"); }
            if (ball->visible && ball_at < 0.0f) ball_at = s.now();
            if (ball_at < 0.0f) { EXPECT_FALSE(ball->visible); }
            return ball_at >= 0.0f;
        },
        8.0));
    EXPECT_EQ(sequence, (std::vector<std::string>{"3", "2", "1", "0", ""}));
    EXPECT_NEAR(cleared_at, S::kReadyTime + 1.0f, 0.03f);
    EXPECT_NEAR(ball_at, S::kReadyTime + 2.0f, 0.03f);
}

TEST(BaseballTexts, HudColumns) {
    Stage s;
    s.step();
    EXPECT_EQ(s.hw.label("CenterT"), "Hit     Miss");
    EXPECT_EQ(s.hw.label("CenterN"), "0   0");
    EXPECT_EQ(s.hw.label("CenterM"), std::to_string(S::kGetBall));
    s.bc->HitCount = s.bc->Count = 4;
    s.bc->Miss = 2;
    s.bc->Left = 4;
    s.step();
    EXPECT_EQ(s.hw.label("CenterN"), "4   2");
    EXPECT_EQ(s.hw.label("CenterM"), "4");
    EXPECT_EQ(s.hw.label("/Canvas/Game/levelNum"), std::to_string(S::kStartLevel));
}

// A strike is called as the ball passes z = -3 and cleared past z = -10.
TEST(BaseballTexts, StrikeCallFromMinusThreeToMinusTen) {
    Stage s;
    ASSERT_TRUE(s.run_until([&] { return s.bb->Strike; }, 12.0));
    s.step();
    EXPECT_EQ(s.hw.label("m_Strike"), "Strike");
    EXPECT_EQ(s.bc->Miss, 1);
    EXPECT_EQ(s.bc->Left, S::kGetBall - 1);
    ASSERT_TRUE(s.run_until([&] { return s.ball_z() < BaseBall_Ball::kCallClearZ; }, 3.0));
    s.step(2);
    EXPECT_EQ(s.hw.label("m_Strike"), "");
}

// Each frame with a call starts a Wait(2); when they end the texts freeze,
// and the pitcher's idle step thaws them again.
TEST(BaseballTexts, CallsFreezeTwoSecondsAfterTheyStart) {
    Stage s;
    s.step();
    s.pt->enable = true; // the pitcher stopped: nothing thaws the texts
    s.bb->Strike = true;
    s.step(30);
    EXPECT_EQ(s.lt->pending_waits(), 30);
    EXPECT_FALSE(s.lt->enable);
    s.bb->Strike = false;
    s.run_for(1.5);
    EXPECT_FALSE(s.lt->enable);
    s.run_for(0.55);
    EXPECT_TRUE(s.lt->enable) << "frozen once the first wait ended";
    s.bb->Hit = true;
    s.step();
    EXPECT_EQ(s.hw.label("m_Hit"), "") << "frozen texts ignore a new call";
    s.run_for(0.6);
    EXPECT_EQ(s.lt->pending_waits(), 0);
    s.pt->enable = false; // idle pitcher: thawed every frame
    s.step(2);
    EXPECT_EQ(s.hw.label("m_Hit"), "Hit");
}

TEST(BaseballTexts, ScoreCard) {
    Stage s;
    s.step();
    EXPECT_TRUE(s.panel_open(S::kCardPanel)) << "open from the first frame";
    s.bc->HitCount = 5;
    s.bc->HomeRunCount = 2;
    s.bc->FaulCount = 1;
    s.bc->Miss = 3;
    s.step();
    EXPECT_EQ(s.hw.label("HomeNum"), "2");
    EXPECT_EQ(s.hw.label("HitNum"), "2") << "plain hits";
    EXPECT_EQ(s.hw.label("MissNum"), "3");
    EXPECT_EQ(s.hw.label("FaulNum"), "1");
    EXPECT_EQ(s.hw.label("levelText"), "") << "the HUD shows the level during play";
    s.bc->HomeRunCount = s.bc->FaulCount = 0;
    s.bc->HitCount = 6;
    s.bc->TotalScore = 350.0f;
    s.step();
    EXPECT_EQ(s.hw.label("HitNum"), "6") << "without home runs and fouls, HitNum is HitCount";
    EXPECT_EQ(s.hw.label("TotalScoreNum"), "350");
    s.bc->nextStage = 6;
    s.step();
    EXPECT_EQ(s.hw.label("/Canvas/Panel_Card/Card/levelNum"), "");
    EXPECT_EQ(s.hw.label("levelText"), " Next ");
}

TEST(BaseballTexts, AllPlainHitsHoldTheBallReady) {
    Stage s;
    s.step();
    s.bc->HitCount = s.bc->GetBall;
    s.bb->Ready = false;
    s.step();
    EXPECT_TRUE(s.bb->Ready);
}

} // namespace
