// The level rule at the end of a stage: the points of the stage against
// UpLevelPoint and half of it, the floor at 0, the cap of the lowering at
// level 3, and the stage's points counted from the last rule's total.

#include <gtest/gtest.h>

#include "tests/src/sports/baseball/stage_fixture.h"

namespace {

using baseball_test::Stage;

struct LevelCase {
    const char* name;
    int level;
    int hits, homeRuns; // HitCount includes the home runs
    int upLevelPoint;
    int next_level;
};

class BaseballLevelRule : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BaseballLevelRule, AppliedOnce) {
    const LevelCase c = GetParam();
    Stage s;
    s.step();
    s.bc->level = c.level;
    s.bc->UpLevelPoint = c.upLevelPoint;
    s.bc->HitCount = s.bc->Count = c.hits;
    s.bc->HomeRunCount = c.homeRuns;
    const int stage = s.bc->nextStage;
    s.bc->LevelCheck();
    EXPECT_EQ(s.bc->level, c.next_level);
    EXPECT_FLOAT_EQ(s.bc->currentScore, 50.0f * static_cast<float>(c.hits + c.homeRuns));
    EXPECT_FLOAT_EQ(s.bc->TotalScore, s.bc->currentScore);
    EXPECT_EQ(s.bc->nextStage, stage + 1);
}

// d = 50 x (home runs + hits); a home run is worth 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseballLevelRule,
    ::testing::Values(LevelCase{"StruckOutLowers", 2, 0, 0, 300, 1},
                      LevelCase{"StruckOutAtOneGoesToZero", 1, 0, 0, 300, 0},
                      LevelCase{"StruckOutAtZeroStaysAtZero", 0, 0, 0, 300, 0},
                      LevelCase{"StruckOutFromFourKeeps", 4, 0, 0, 300, 4},
                      LevelCase{"ExactlyUpLevelPointRaises", 2, 6, 0, 300, 3},
                      LevelCase{"HomeRunsCountTwiceTowardsIt", 5, 3, 3, 300, 6},
                      LevelCase{"ExactlyHalfKeeps", 3, 3, 0, 300, 3},
                      LevelCase{"OnePointAboveHalfLowers", 3, 3, 0, 298, 2},
                      LevelCase{"AboveHalfFromFourKeeps", 4, 4, 0, 300, 4},
                      LevelCase{"BelowHalfKeeps", 1, 1, 0, 300, 1}),
    [](const ::testing::TestParamInfo<LevelCase>& i) { return std::string(i.param.name); });

// A second rule counts only the points made since the first.
TEST(BaseballLevelRule, StagePointsFollowTheLastTotal) {
    Stage s;
    s.step();
    s.bc->level = 2;
    s.bc->UpLevelPoint = 300;
    s.bc->HitCount = 6;
    s.bc->LevelCheck();
    ASSERT_EQ(s.bc->level, 3);
    s.bc->HitCount = 8; // 100 more points: under half, kept
    s.bc->LevelCheck();
    EXPECT_EQ(s.bc->level, 3);
    EXPECT_FLOAT_EQ(s.bc->TotalScore, 400.0f);
    s.bc->LevelCheck(); // nothing new: d = 0 lowers
    EXPECT_EQ(s.bc->level, 2);
}

} // namespace
