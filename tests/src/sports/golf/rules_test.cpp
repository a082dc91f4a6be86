// The golf rules that need no course: the power model, the club by
// distance, the par table, the hole results and the camera fitter's rule.

#include <gtest/gtest.h>

#include <cmath>


#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"
#include "src/sports/golf/GolfSwing.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/golf/Golf_Player.h"
#include "src/sports/golf/Load_Text_Golf.h"

namespace {

// The expected power is distance x speed x a factor for the distance: 7.5 on the device and 3 on
// the desktop above 30, then 15 and 8, then 30 and 15, and 50 and 30 for putts. So 8 x 1.2 x 30 =
// 288. The height factor depends on the distance alone.
TEST(GolfRules, PowerModelByDistanceBandAndBuild) {
    struct Case {
        float d, speed;
        float device, desktop, high;
    };
    // The limits 30 and 15 belong to the shorter band, so power jumps there: 31 gives 31 x 7.5 =
    // 232.5, but 30 gives 30 x 15 = 450.
    const Case cases[] = {
        {200.0f, 1.0f, 1500.0f, 600.0f, 0.9f},  // a full drive
        {31.0f, 1.0f, 232.5f, 93.0f, 0.9f},
        {30.0f, 1.0f, 450.0f, 240.0f, 0.5f},    // the chip band starts at 30
        {16.0f, 0.5f, 120.0f, 64.0f, 0.5f},
        {15.0f, 1.0f, 450.0f, 225.0f, 0.1f},
        {8.0f, 1.2f, 288.0f, 144.0f, 0.1f},
        {7.0f, 1.0f, 350.0f, 210.0f, 0.0f},     // a putt
        {5.0f, 1.0f, 250.0f, 150.0f, 0.0f},
        {2.0f, 0.3f, 30.0f, 18.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Golf_Controller::ShotSpeed(c.d, c.speed, false), c.device) << c.d;
        EXPECT_FLOAT_EQ(Golf_Controller::ShotSpeed(c.d, c.speed, true), c.desktop) << c.d;
        EXPECT_FLOAT_EQ(Golf_Controller::ShotHigh(c.d), c.high) << c.d;
    }
}

// Club and swing change at different distances: the iron takes over at 50 with the full swing and
// chips only from 30 down, while at 15 both change together.
TEST(GolfRules, ClubByDistance) {
    struct Case {
        float dist;
        int club;
        const std::string* swing;
    };
    const Case cases[] = {
        {360.0f, golf_club::kWood, &Golf_Player::kShot},
        {50.01f, golf_club::kWood, &Golf_Player::kShot},
        {50.0f, golf_club::kIron, &Golf_Player::kShot},     // exactly 50: the iron
        {30.0f, golf_club::kIron, &Golf_Player::kChipshot}, // the iron chips from 30 on
        {15.01f, golf_club::kIron, &Golf_Player::kChipshot},
        {15.0f, golf_club::kPutter, &Golf_Player::kPut},    // exactly 15: the putter
        {0.5f, golf_club::kPutter, &Golf_Player::kPut},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(golf_club::for_distance(c.dist), c.club) << c.dist;
        EXPECT_EQ(Golf_Player::SwingFor(c.dist), *c.swing) << c.dist;
    }
}

// Holes count from 0. Three par 3s, two par 5s and thirteen par 4s make 9 + 10 + 52 = 71.
TEST(GolfRules, ParTableMakesA71Course) {
    int total = 0;
    for (int hole = 0; hole < Golf_Controller::kHoles; ++hole) {
        const int par = Golf_Controller::ParOf(hole);
        const bool three = hole == 5 || hole == 13 || hole == 15;
        const bool five = hole == 2 || hole == 16;
        EXPECT_EQ(par, three ? 3 : five ? 5 : 4) << hole;
        total += par;
    }
    EXPECT_EQ(total, 71);
    // An index just outside 0 to 17 gives par 0, a par for which ResultFor finds no row.
    EXPECT_EQ(Golf_Controller::ParOf(-1), 0);
    EXPECT_EQ(Golf_Controller::ParOf(18), 0);
}

// Points are strokes minus par, held at par from twice the par on: 12 strokes on a par 3 give +3,
// not +9. One stroke is a Hole in One on each par, whatever name its points have elsewhere.
TEST(GolfRules, HoleResultNamesAndPoints) {
    struct Case {
        int par, strokes;
        std::string_view name;
        int points;
        const char* shown;
    };
    // Names are compared exactly, so the space after Birdie and the small q of quadruple bogey
    // count.
    const Case cases[] = {
        {3, 1, "Hole in One", -2, "-2"}, {3, 2, "Birdie ", -1, "-1"}, {3, 3, "Par", 0, "0"},
        {3, 4, "Bogey", 1, "+1"},        {3, 5, "Double bogey", 2, "+2"}, {3, 6, "Double par", 3, "+3"},
        {3, 12, "Double par", 3, "+3"},
        {4, 1, "Hole in One", -3, "-3"}, {4, 2, "Eagle", -2, "-2"},   {4, 3, "Birdie ", -1, "-1"},
        {4, 4, "Par", 0, "0"},           {4, 5, "Bogey", 1, "+1"},     {4, 6, "Double bogey", 2, "+2"},
        {4, 7, "Triple bogey", 3, "+3"}, {4, 8, "Double par", 4, "+4"}, {4, 9, "Double par", 4, "+4"},
        {5, 1, "Hole in One", -4, "-4"}, {5, 2, "Albatross", -3, "-3"}, {5, 3, "Eagle", -2, "-2"},
        {5, 4, "Birdie ", -1, "-1"},     {5, 5, "Par", 0, "0"},        {5, 8, "Triple bogey", 3, "+3"},
        {5, 9, "quadruple bogey", 4, "+4"}, {5, 10, "Double par", 5, "+5"}, {5, 15, "Double par", 5, "+5"},
    };
    for (const Case& c : cases) {
        Load_Text_Golf::HoleResult r;
        // A failure ends the test here, because r would hold no result to compare.
        ASSERT_TRUE(Load_Text_Golf::ResultFor(c.par, c.strokes, r)) << c.par << "/" << c.strokes;
        EXPECT_EQ(r.name, c.name) << c.par << "/" << c.strokes;
        EXPECT_EQ(r.points, c.points) << c.par << "/" << c.strokes;
        char digits[8];
        std::string_view text;
        Load_Text_Golf::PointText(r.points, digits, text);
        EXPECT_EQ(text, c.shown);
    }
    Load_Text_Golf::HoleResult r;
    EXPECT_FALSE(Load_Text_Golf::ResultFor(4, 0, r)) << "no strokes, no row";
    EXPECT_FALSE(Load_Text_Golf::ResultFor(0, 3, r)) << "no par outside the table";
}

TEST(GolfRules, CameraFitterAndItsStates) {
    using F = CameraAspectRatioScaler_Golf;
    EXPECT_FLOAT_EQ(F::AspectCorrection({16, 9}, 1280, 720), 0.0f);
    // A portrait screen gives 1 - 1.778 / 0.5625, about -2.16; a screen of the reference shape
    // gives 0.
    EXPECT_FLOAT_EQ(F::AspectCorrection({16, 9}, 720, 1280), 1.0f - (16.0f / 9.0f) / (720.0f / 1280.0f));
    // A reference of 0 by 0 has no ratio, and the result must be 0 rather than a NaN.
    EXPECT_FLOAT_EQ(F::AspectCorrection({0, 0}, 720, 1280), 0.0f);
    for (int swing = 0; swing <= 7; ++swing) {
        EXPECT_EQ(F::PlayerReady(swing), swing == 0 || swing == 5) << swing;
    }
}

} // namespace

namespace {

// The swing's quality decides the shot: a sweet spot of strength plays
// power 1, short of it falls short, past it pulls left; a lean beyond the
// straight band sends the ball off line. Only a swing in the sweet spot and
// straight is a "Nice Shot".
TEST(GolfSwingJudge, StrengthAndLeanMakeTheShotAndItsCall) {
    namespace j = golf_swing_judge;
    struct Case {
        float strength, lean;
        float power, side;
        j::Verdict verdict;
        const char* words;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, 0.0f, j::Verdict::Nice, "Nice Shot"},
        {0.93f, 0.02f, 1.0f, 0.0f, j::Verdict::Nice, "Nice Shot"},   // inside both bands
        {1.07f, -0.03f, 1.0f, 0.0f, j::Verdict::Nice, "Nice Shot"},
        {0.6f, 0.0f, 0.6f, 0.0f, j::Verdict::Weak, "Too weak"},      // short: it falls short
        {1.0f, -0.2f, 1.0f, -0.2f, j::Verdict::Hook, "Hook"},        // off line to the left
        {1.0f, 0.2f, 1.0f, 0.2f, j::Verdict::Slice, "Slice"},
        {0.6f, 0.2f, 0.6f, 0.2f, j::Verdict::Slice, "Slice"},        // off line matters more than short
        {1.28f, 0.0f, 1.2f, -0.2f, j::Verdict::OverSwing, "Over-swing"}, // capped, pulled left
        {3.0f, -0.9f, 1.2f, -0.5f, j::Verdict::OverSwing, "Over-swing"}, // the side is limited
        {-1.0f, 0.0f, 0.0f, 0.0f, j::Verdict::Weak, "Too weak"},
        {std::nanf(""), std::nanf(""), 0.0f, 0.0f, j::Verdict::Weak, "Too weak"},
    };
    for (const Case& c : cases) {
        const j::Shot s = j::judge(c.strength, c.lean);
        EXPECT_NEAR(s.power, c.power, 1e-5f) << c.strength << " " << c.lean;
        EXPECT_NEAR(s.side, c.side, 1e-5f) << c.strength << " " << c.lean;
        EXPECT_EQ(s.verdict, c.verdict) << c.strength << " " << c.lean;
        EXPECT_EQ(j::words(s.verdict), c.words);
    }
}

} // namespace
