// Ten-pin frame rules of the pin setter together with the score keeper's
// marks, frame scores and total, bowl by bowl, in the order the pin setter
// delivers its messages.

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/PinSetterControl.h"

namespace {

using Verdict = PinSetterControl::Verdict;

// The pin setter's judgement and its messages to the keeper without the
// lane (the pin setter's own table of them): a bowl knocks down the first
// `pins` standing pins.
class Lane {
public:
    // Nothing here steps the world, so the keeper learns of a bowl only through the messages that
    // bowl() forwards. BeginGame comes before the first bowl, so the card starts empty.
    Lane() {
        ws::GameObject& camera = world.create_object("Main Camera");
        camera.set_tag("MainCamera");
        keeper = &camera.add_component<BowlingPlayerControl>();
        setter = &world.create_object("Pin_Setter").add_component<PinSetterControl>();
        keeper->BeginGame();
    }

    // Plays one bowl in the order the lane would: knock pins down, judge, report the verdict to
    // the keeper, then send the ready messages. The returned judgement lets a test check the
    // verdict or the end of the game.
    PinSetterControl::Judgement bowl(int pins) {
        int knocked = 0;
        // The reference writes into the setter's own list, so pins felled by the first bowl stay
        // down for the second. With seven already down, bowl(5) would fell the remaining three and
        // pass 3, not 5, to the judge.
        for (bool& standing : setter->pinSetList) {
            if (standing && knocked < pins) {
                standing = false;
                ++knocked;
            }
        }
        // Counted before judging, because by the time bowl() returns the list may be a full rack
        // again, as it is after a strike.
        const int left = static_cast<int>(std::count(setter->pinSetList.begin(), setter->pinSetList.end(), true));
        const PinSetterControl::Judgement j = setter->JudgeBowl(knocked, left);
        ws::GameObject& camera = keeper->game_object();
        // The report has to go out before the ready messages: a report shows the score card and
        // ReadyToBowl hides it again.
        const PinSetterControl::KeeperMessage report = PinSetterControl::BowlReport(j.verdict, knocked);
        camera.send_message(report.method, report.arg);
        // Asked for only after JudgeBowl, so that the messages reflect the state this bowl left
        // behind.
        for (const PinSetterControl::KeeperMessage& m : setter->ReadyReports()) camera.send_message(m.method, m.arg);
        return j;
    }

    // The world creates the objects that hold both components; the two pointers below only refer
    // into it and must not be used once the Lane is gone.
    ws::World world;
    BowlingPlayerControl* keeper = nullptr;
    PinSetterControl* setter = nullptr;
};

// Repeats a run of bowls: bowls({3, 4}, 2) gives 3, 4, 3, 4, and zero times gives an empty list.
std::vector<int> bowls(std::vector<int> pattern, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

// Joins two lists so that a game can be written as nine frames plus a tenth. The left operand is
// taken by value, which leaves a shared constant such as kNineOpen unchanged.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Repeats a piece of the expected mark string: marks("34", 9) gives 18 characters, one for each
// bowl of nine open frames.
std::string marks(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// One game and its expected card. The marks hold one character per bowl, and the frame scores are
// each frame's own points, not running totals, so they add up to the total.
struct GameCase {
    const char* name;
    std::vector<int> bowls; // a whole game; the last bowl must end it
    std::string marks;
    std::vector<int> frames;
    int total;
};

class WholeGame : public testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, MarksFramesAndTotal) {
    const GameCase& c = GetParam();
    Lane lane;
    for (size_t i = 0; i < c.bowls.size(); ++i) {
        const auto j = lane.bowl(c.bowls[i]);
        // Checks the flag on each bowl, so a game that ends too early fails just like one that
        // runs on past its last bowl.
        EXPECT_EQ(j.gameOver, i + 1 == c.bowls.size()) << "bowl " << i + 1;
    }
    EXPECT_EQ(lane.keeper->scoreType, c.marks);
    EXPECT_EQ(lane.keeper->scoresPerFrame, c.frames);
    EXPECT_EQ(lane.keeper->totalScore, c.total);
    // A strike too must leave exactly one entry in each list; the marks and the pin counts are
    // matched by position.
    EXPECT_EQ(lane.keeper->scoresPerBowl.size(), lane.keeper->scoreType.size());
    // The pin setter is ready for the next game.
    EXPECT_EQ(lane.setter->bowlFrame, 1);
    EXPECT_EQ(lane.setter->bowlCount, 0);
    EXPECT_EQ(lane.setter->finalFrameStrikes, 0);
    EXPECT_EQ(lane.setter->finalFrameSpares, 0);
    EXPECT_TRUE(std::all_of(lane.setter->pinSetList.begin(), lane.setter->pinSetList.end(), [](bool b) { return b; }));
}

// Eighteen bowls without a strike or spare, so no bonus reaches into the tenth frame and each
// total is 63 plus that frame alone.
const std::vector<int> kNineOpen = bowls({3, 4}, 9); // 7 a frame, 63 after nine

// In the tenth frame extra bowls count once, at face value: 7, 3, 10 makes 20 and a total of 83.
// In the mixed game the first strike takes the next two bowls, 10 + 7 + 2 = 19, and the spare in
// frame 3 takes one, 7 + 3 + 5 = 15. The names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    TenFrames, WholeGame,
    testing::Values(
        GameCase{"Perfect", bowls({10}, 12), marks("X", 12), std::vector<int>(10, 30), 300},
        GameCase{"AllGutters", bowls({0}, 20), marks("0", 20), std::vector<int>(10, 0), 0},
        GameCase{"OpenTenth", kNineOpen + std::vector<int>{7, 2}, marks("34", 9) + "72",
                 std::vector<int>(9, 7) + std::vector<int>{9}, 72},
        GameCase{"SpareInTenth", kNineOpen + std::vector<int>{7, 3, 5}, marks("34", 9) + "7/5",
                 std::vector<int>(9, 7) + std::vector<int>{15}, 78},
        GameCase{"StrikeThenOpenInTenth", kNineOpen + std::vector<int>{10, 7, 2}, marks("34", 9) + "X72",
                 std::vector<int>(9, 7) + std::vector<int>{19}, 82},
        GameCase{"TwoStrikesInTenth", kNineOpen + std::vector<int>{10, 10, 7}, marks("34", 9) + "XX7",
                 std::vector<int>(9, 7) + std::vector<int>{27}, 90},
        GameCase{"SpareThenStrikeInTenth", kNineOpen + std::vector<int>{7, 3, 10}, marks("34", 9) + "7/X",
                 std::vector<int>(9, 7) + std::vector<int>{20}, 83},
        GameCase{"StrikeThenSpareInTenth", kNineOpen + std::vector<int>{10, 7, 3}, marks("34", 9) + "X7/",
                 std::vector<int>(9, 7) + std::vector<int>{20}, 83},
        GameCase{"GutterOpensTenth", kNineOpen + std::vector<int>{0, 6}, marks("34", 9) + "06",
                 std::vector<int>(9, 7) + std::vector<int>{6}, 69},
        GameCase{"StrikesAndSpares",
                 std::vector<int>{10, 7, 2, 7, 3, 5, 0, 10, 10, 10, 0, 0, 9, 1, 10, 8, 1},
                 "X727/50XXX009/X81",
                 // 19, 9, 15, 5, 30, 20, 10, 0, 20, 19
                 std::vector<int>{19, 9, 15, 5, 30, 20, 10, 0, 20, 19}, 147}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// Tells apart zero bowls that look alike: with no pin down yet in the frame it is NoScore, after a
// first bowl of 5 it is Open, and in the tenth frame it is Open even as the first bowl.
TEST(BowlingFrames, NoScoreOnlyInFramesOneToNine) {
    Lane lane;
    EXPECT_EQ(lane.bowl(0).verdict, Verdict::NoScore); // first-bowl gutter
    EXPECT_EQ(lane.bowl(0).verdict, Verdict::NoScore); // two gutters: the frame scores 0 and ends
    EXPECT_EQ(lane.setter->bowlFrame, 2);
    EXPECT_EQ(lane.keeper->scoreType, "00");
    EXPECT_EQ(lane.keeper->scoresPerFrame, std::vector<int>{0});

    EXPECT_EQ(lane.bowl(5).verdict, Verdict::Open);
    EXPECT_EQ(lane.bowl(0).verdict, Verdict::Open); // pins were already down: an open bowl
    // Seven open frames of two pins carry the setter from frame 3 to frame 10, which the last
    // check depends on.
    for (int frame = 3; frame <= 9; ++frame) {
        lane.bowl(1);
        lane.bowl(1);
    }
    ASSERT_EQ(lane.setter->bowlFrame, 10);
    EXPECT_EQ(lane.bowl(0).verdict, Verdict::Open); // frame 10 has no no-score bowl
}

TEST(BowlingFrames, RackAfterEachBowl) {
    Lane lane;
    lane.bowl(10); // strike in frame 1: a full rack and frame 2
    EXPECT_EQ(lane.setter->bowlFrame, 2);
    EXPECT_EQ(std::count(lane.setter->pinSetList.begin(), lane.setter->pinSetList.end(), true), 10);
    lane.bowl(6); // open first bowl: only the standing pins are set again
    EXPECT_EQ(lane.setter->bowlCount, 1);
    EXPECT_EQ(std::count(lane.setter->pinSetList.begin(), lane.setter->pinSetList.end(), true), 4);
}

// When each frame's score appears: a strike's after two more bowls, a
// spare's after one more, an open frame's with its second bowl.
TEST(BowlingFrames, FrameScoresFillInLate) {
    // framesAfterEach[i] is how many frame scores the keeper holds after bowl i + 1, so both lists
    // need the same length.
    struct Case {
        std::vector<int> bowls;
        std::vector<size_t> framesAfterEach;
    };
    // In 10, 7, 2 the last bowl settles two frames at once: the strike at 19 and the open frame at
    // 9. In 10, 7, 3, 2 the third bowl completes the strike at 20, while the spare waits for the 2
    // and becomes 12.
    const std::vector<Case> cases = {
        {{10, 7, 2}, {0, 0, 2}},
        {{7, 3, 5, 1}, {0, 0, 1, 2}},
        {{3, 4}, {0, 1}},
        {{10, 10, 10}, {0, 0, 1}},
        {{10, 7, 3, 2}, {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        Lane lane;
        for (size_t i = 0; i < c.bowls.size(); ++i) {
            lane.bowl(c.bowls[i]);
            EXPECT_EQ(lane.keeper->scoresPerFrame.size(), c.framesAfterEach[i])
                << "bowls " << testing::PrintToString(c.bowls) << " after bowl " << i + 1;
        }
    }
}

// Drives the keeper by messages alone, without a pin setter. BeginGame must hide the card as
// ReadyToBowl does, and also wipe the marks left by the open bowl and the strike.
TEST(BowlingScoreKeeper, ReportShowsTheCardAndReadyHidesIt) {
    ws::World world;
    auto& keeper = world.create_object("Main Camera").add_component<BowlingPlayerControl>();
    keeper.game_object().send_message("OpenFrame", 4);
    EXPECT_TRUE(keeper.bShowScoreCard);
    EXPECT_TRUE(keeper.bReadyToBowl);
    keeper.game_object().send_message("ReadyToBowl");
    EXPECT_FALSE(keeper.bShowScoreCard);
    keeper.game_object().send_message("Strike");
    EXPECT_TRUE(keeper.bShowScoreCard);
    keeper.game_object().send_message("BeginGame");
    EXPECT_FALSE(keeper.bShowScoreCard);
    EXPECT_EQ(keeper.scoreType, "");
    EXPECT_EQ(keeper.totalScore, 0);
    EXPECT_EQ(keeper.bowlFrame, 1);
}

// The card as players know it: a box per ball with its mark and nothing
// in the boxes not bowled (no "-" filler), and the running total under each
// complete frame (the design showed each frame's own points there).
TEST(BowlingScoreCard, ColumnsFollowTheMarks) {
    const auto perfect = BowlingPlayerControl::ScoreCardColumns(marks("X", 12), std::vector<int>(10, 30));
    for (int f = 0; f < 9; ++f) {
        EXPECT_EQ(perfect[f].balls, 2);
        EXPECT_EQ(perfect[f].marks, (std::array<std::string, 3>{"", "X", ""}));
        EXPECT_EQ(perfect[f].score, std::to_string(30 * (f + 1)));
    }
    EXPECT_EQ(perfect[9].frame, "10");
    EXPECT_EQ(perfect[9].balls, 3);
    EXPECT_EQ(perfect[9].marks, (std::array<std::string, 3>{"X", "X", "X"}));
    EXPECT_EQ(perfect[9].score, "300");

    const auto early = BowlingPlayerControl::ScoreCardColumns("X7", {});
    EXPECT_EQ(early[0].marks, (std::array<std::string, 3>{"", "X", ""}));
    EXPECT_EQ(early[0].score, "");
    EXPECT_EQ(early[1].marks, (std::array<std::string, 3>{"7", "", ""}));
    EXPECT_EQ(early[2].marks, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(early[9].marks, (std::array<std::string, 3>{"", "", ""}));

    const auto open = BowlingPlayerControl::ScoreCardColumns("7/5290", {15, 7, 9});
    EXPECT_EQ(open[0].marks, (std::array<std::string, 3>{"7", "/", ""}));
    EXPECT_EQ(open[0].score, "15");
    EXPECT_EQ(open[1].marks, (std::array<std::string, 3>{"5", "2", ""}));
    EXPECT_EQ(open[1].score, "22");
    EXPECT_EQ(open[2].score, "31");
    EXPECT_EQ(open[3].score, "");
}

// The card's orange frame is the one the next ball belongs to, as the top
// bar's Frame: 10 from the tenth's first ball on and on a finished card.
TEST(BowlingScoreCard, FrameInPlayFollowsTheBallsBowled) {
    const struct {
        std::string marks;
        int frame;
    } cases[] = {
        {"", 1}, {"7", 1}, {"72", 2}, {"X", 2}, {"X7", 2}, {"7/X", 3}, {marks("X", 9), 10}, {marks("X", 12), 10},
        {marks("0", 18), 10}, {marks("0", 20), 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BowlingPlayerControl::FrameInPlay(c.marks), c.frame) << c.marks;
    }
}

// The card hangs under the top bar on a wide screen (clear of the pin deck)
// and shrinks to the width of a narrow one, so frame 10 and Total stay on it.
TEST(BowlingScoreCard, FitsTheScreenAtEveryShape) {
    EXPECT_EQ(BowlingPlayerControl::ScoreCardRect(1280, 720), (ws::Rect{10, 160, 1260, 190}));
    EXPECT_FLOAT_EQ(BowlingPlayerControl::ScoreCardScale(1024), 1.0f);
    const float k = BowlingPlayerControl::ScoreCardScale(720);
    EXPECT_LT(k, 1.0f);
    const ws::Rect tall = BowlingPlayerControl::ScoreCardRect(720, 1280);
    EXPECT_EQ(tall.x, 10.0f);
    EXPECT_EQ(tall.width, 700.0f);
    EXPECT_FLOAT_EQ(tall.height, 190.0f * k);
    EXPECT_LE(tall.y + tall.height, 1280.0f - 176.0f) << "clear of the hint above the widgets";

    // In the viewer: within what an eye sees of the field, above the line of sight.
    const ws::Vector2 field = ws::viewer_canvas_size({1280, 720});
    const ws::Rect viewer = BowlingPlayerControl::ScoreCardRectInViewer(field, 640.0f);
    EXPECT_GE(viewer.x, field.x * 0.5f - 320.0f);
    EXPECT_LE(viewer.x + viewer.width, field.x * 0.5f + 320.0f);
    EXPECT_GT(viewer.y, 0.0f) << "below the field's top";
    EXPECT_LT(viewer.y + viewer.height, field.y * 0.5f) << "above the line of sight";
}

} // namespace
