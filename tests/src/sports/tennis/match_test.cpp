// The match in "Tennis_P3" run headless: the level rule and the end of a
// match, the hold of play by menus, and whole matches played by keys and by
// the watch that end on the result screen; leaving through the quit panel.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Ball.h"
#include "tests/src/sports/tennis/court_fixture.h"

namespace {

// The court's panels (kit::ui::sport_panels) and their buttons.
constexpr const char* kGamePanel = "/Canvas/Game";
constexpr const char* kQuitPanel = "/Canvas/Quit";
constexpr const char* kNextPanel = "/Canvas/Next";
constexpr const char* kMenuButton = "/Canvas/Game/Btn_Menu";
constexpr const char* kQuitNo = "/Canvas/Quit/Card/Btn_No";
constexpr const char* kQuitYes = "/Canvas/Quit/Card/Btn_Yes";
constexpr const char* kNextButton = "/Canvas/Next/Card/Btn_Next";

using tennis_test::Court;

ws::GameObject* live_ball(Court& court) { return court.world().find_with_tag("Ball"); }

int active_count(Court& court, const char* type_tag) { return static_cast<int>(court.world().find_all_with_tag(type_tag).size()); }

bool click(Court& court, const std::string& path) {
    ws::GameObject* o = court.hw.find(path);
    return o && ws::EventSystem::of(court.world())->click_object(*o);
}

struct LevelCase {
    const char* name;
    bool stored;   // a "Level" is in the store
    int level;     // stored level
    int count, miss;
    bool won;
    int next_level;
};

class TennisLevelRule : public ::testing::TestWithParam<LevelCase> {};

// The match ends when Miss + Count reaches Round: the level rule runs once,
// one record is left, the level is stored and the result screen loads once.
TEST_P(TennisLevelRule, EndOfMatch) {
    const LevelCase c = GetParam();
    Court court(c.level, c.stored);
    court.tc->Round = c.count + c.miss;
    court.step();
    EXPECT_EQ(court.hw.label("C_levelNum"), std::to_string(c.stored ? c.level : 0));
    court.tc->Count = c.count;
    court.tc->Miss = c.miss;
    court.step(2);
    ASSERT_TRUE(court.tc->match_over());
    EXPECT_EQ(court.tc->level, c.next_level);
    EXPECT_EQ(court.hw.label("CenterP"), std::to_string(court.tc->Round)) << "the point shown never passes Round";
    EXPECT_EQ(court.tc->CenterN->text, std::to_string(c.count) + " : " + std::to_string(c.miss)) << "written, not shown";
    // Ten a point of lead; a match behind scores 0 (it used to read "-20").
    EXPECT_EQ(court.hw.label("Total"), std::to_string(std::max(0, c.count - c.miss) * 10));
    EXPECT_GE(court.tc->Score, 0.0f);
    EXPECT_EQ(Load_Text_Tennis::ReadyTime, 0.0f) << "the end clears the prompt at once";
    EXPECT_EQ(court.hw.label("m_Ready"), "");
    EXPECT_TRUE(court.tc->goNext);

    court.run_for(0.3); // the record exists 0.25 s after the level rule, before the load
    const auto records = court.world().find_objects_of_type<MatchInfo>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->game_object().scene_handle(), ws::World::kSurviveScene);

    court.run_for(2.0);
    ASSERT_EQ(court.visits.size(), 1u);
    const tennis_test::ResultVisit& v = court.visits[0];
    EXPECT_EQ(v.records, 1) << "exactly one record crosses the load";
    EXPECT_EQ(v.won, c.won);
    EXPECT_EQ(v.scoreText, std::to_string(c.count) + " - " + std::to_string(c.miss));
    EXPECT_EQ(v.levelText, "Tournament" + std::to_string(c.next_level));
    EXPECT_EQ(v.level, c.next_level) << "the level is stored before the load";
    court.run_for(3.0);
    EXPECT_EQ(court.visits.size(), 1u) << "one scene load per match";
    EXPECT_EQ(ws::Log::count("Loaded scene \"Tennis_Result\""), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TennisLevelRule,
    ::testing::Values(LevelCase{"TieWinsAndRaises", true, 1, 2, 2, true, 2},
                      LevelCase{"WinRaises", true, 3, 3, 1, true, 4},
                      LevelCase{"LossAtFourKeeps", true, 4, 0, 2, false, 4},
                      LevelCase{"LossAtSixKeeps", true, 6, 1, 3, false, 6},
                      LevelCase{"LossAtThreeLowers", true, 3, 1, 2, false, 2},
                      LevelCase{"LossAtOneStays", true, 1, 0, 3, false, 1},
                      LevelCase{"NoLevelWinGivesOne", false, 0, 2, 1, true, 1},
                      LevelCase{"NoLevelLossGivesOne", false, 0, 1, 2, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TennisMatch, LevelRuleTable) {
    EXPECT_EQ(Tennis_Controller::next_level(0, false), 1);
    EXPECT_EQ(Tennis_Controller::next_level(-3, true), 1);
    EXPECT_EQ(Tennis_Controller::next_level(4, true), 5);
    EXPECT_EQ(Tennis_Controller::next_level(4, false), 4);
    EXPECT_EQ(Tennis_Controller::enemy_speed(0), 3.0f);
    EXPECT_EQ(Tennis_Controller::enemy_speed(1), 3.0f);
    EXPECT_EQ(Tennis_Controller::enemy_speed(2), 9.0f);
    EXPECT_EQ(Tennis_Controller::enemy_speed(3), 10.0f);
    EXPECT_EQ(Tennis_Controller::enemy_speed(7), 10.0f);
}

TEST(TennisMatch, NoBallWhilePlayIsHeld) {
    Court court(1);
    court.run_for(3.9);
    EXPECT_TRUE(court.tc->BallStop);
    EXPECT_EQ(live_ball(court), nullptr) << "no serve during the 4 s hold";
    court.run_for(0.2);
    EXPECT_FALSE(court.tc->BallStop);
    ASSERT_NE(live_ball(court), nullptr);
    EXPECT_EQ(active_count(court, "Ball"), 1);

    // The quit panel holds play and pauses it: the ball in flight stands
    // still under it, and still counts once play goes on.
    court.hw.press(ws::KeyCode::Escape);
    EXPECT_TRUE(court.tc->BallStop);
    EXPECT_TRUE(court.tc->goNext);
    EXPECT_TRUE(court.panel_open(kQuitPanel));
    EXPECT_FALSE(court.panel_open(kGamePanel));
    auto* ball = live_ball(court)->get_component<Tennis_Ball>();
    ball->DistBz = -40.0f; // it will end far behind the player's baseline
    court.step();
    const ws::Vector3 frozen = live_ball(court)->transform().position();
    court.hw.run_for(2.0);
    ASSERT_NE(live_ball(court), nullptr);
    EXPECT_EQ(live_ball(court)->transform().position(), frozen) << "nothing moves under the quit panel";

    // A second Escape closes the confirmation as its No does (it used to do
    // nothing, and the match sat behind the panel).
    court.hw.press(ws::KeyCode::Escape);
    court.hw.run_for(0.6);
    EXPECT_FALSE(court.panel_open(kQuitPanel));
    EXPECT_FALSE(court.tc->BallStop);
    EXPECT_TRUE(court.tc->goNext) << "as after No, the next panel is the way back to play";
    EXPECT_TRUE(court.panel_open(kNextPanel));
    ASSERT_TRUE(court.run_until([&] { return live_ball(court) == nullptr; }, 5.0));
    EXPECT_EQ(court.tc->Miss, 1);
    // And a third opens it again.
    court.hw.press(ws::KeyCode::Escape);
    EXPECT_TRUE(court.panel_open(kQuitPanel));
    EXPECT_TRUE(court.tc->BallStop);
}

// Quit? No -> the "next" panel -> Next: play goes on, and the level is kept.
TEST(TennisMatch, QuitNoNextResumesPlay) {
    Court court(2);
    ASSERT_TRUE(court.run_until([&] { return live_ball(court) != nullptr; }, 5.0));
    ASSERT_TRUE(click(court, kMenuButton));
    // The ball in flight ends on the opponent's side: a won point, no hold.
    live_ball(court)->get_component<Tennis_Ball>()->DistBz = 6.0f;
    court.hw.run_for(0.6); // the frame clock: play is paused under the panel
    EXPECT_TRUE(court.panel_open(kQuitPanel));
    EXPECT_TRUE(court.panel_open(kNextPanel)) << "goNext shows the next panel too";
    ASSERT_TRUE(click(court, kQuitNo)) << "the confirmation lies above the next panel";
    court.run_for(0.6);
    EXPECT_FALSE(court.panel_open(kQuitPanel));
    EXPECT_FALSE(court.tc->BallStop);
    EXPECT_TRUE(court.tc->goNext);
    ASSERT_TRUE(court.run_until([&] { return live_ball(court) == nullptr; }, 5.0));
    EXPECT_EQ(court.tc->Count, 1);
    court.run_for(5.0);
    EXPECT_EQ(live_ball(court), nullptr) << "goNext still holds the serve";
    ASSERT_TRUE(click(court, kNextButton));
    court.step(3);
    EXPECT_FALSE(court.tc->goNext);
    EXPECT_NE(live_ball(court), nullptr);
    court.run_for(0.6);
    EXPECT_TRUE(court.panel_open(kGamePanel));
    EXPECT_FALSE(court.panel_open(kNextPanel));
    EXPECT_EQ(ws::Preferences::current().get_int("Level"), 2);
}

// A player who swings at two balls in three, by the arrow keys.
TEST(TennisMatch, WholeMatchByKeysEndsOnTheResultScreen) {
    Court court(1);
    int faced = 0;
    bool was_open = false;
    const double limit = court.now() + 400.0;
    while (court.in_tennis() && court.now() < limit) {
        const bool open = court.swing_window();
        if (open && !was_open) ++faced;
        was_open = open;
        if (open && faced % 3 != 0) {
            court.key_player_frame(faced % 2 ? ws::KeyCode::Left : ws::KeyCode::Up);
        } else {
            court.step();
        }
        EXPECT_LE(active_count(court, "Ball"), 1);
    }
    ASSERT_FALSE(court.in_tennis()) << "the match did not end";
    ASSERT_EQ(court.visits.size(), 1u);
    const tennis_test::ResultVisit& v = court.visits[0];
    EXPECT_EQ(v.records, 1);
    const int count = std::stoi(v.scoreText.substr(0, v.scoreText.find(' ')));
    const int miss = std::stoi(v.scoreText.substr(v.scoreText.rfind(' ') + 1));
    EXPECT_EQ(count + miss, scenes::TennisLayout::kRound);
    EXPECT_GT(count, 0) << "some returns won points";
    EXPECT_GT(miss, 0) << "the skipped balls lost points";
    EXPECT_EQ(v.won, count >= miss);
    EXPECT_EQ(v.level, v.won ? 2 : 1);
    EXPECT_EQ(Graph_Manager::TennisS, static_cast<float>(count));
}

// The watch: tilt reports through the plug-in's callback, a sharp turn of
// the wrist as each ball comes.
TEST(TennisMatch, WholeMatchByWatch) {
    Court court(1);
    Watch_Controller::WatchC = true;
    court.tc->Round = 3;
    const double limit = court.now() + 300.0;
    while (court.in_tennis() && court.now() < limit) court.watch_player_frame();
    ASSERT_FALSE(court.in_tennis()) << "the match did not end";
    ASSERT_EQ(court.visits.size(), 1u);
    EXPECT_TRUE(court.visits[0].won) << court.visits[0].scoreText;
    EXPECT_EQ(court.visits[0].level, 2);
    EXPECT_GT(Graph_Manager::CalS, 0.0f) << "the wrist's motion burns calories";
}

// Yes on the quit panel goes home directly; the returns wait for the records.
TEST(TennisMatch, QuitPanelLeadsHomeAndKeepsTheReturns) {
    Court court(1);
    const double limit = court.now() + 200.0;
    while (court.tc->Count < 2 && court.now() < limit) court.key_player_frame(ws::KeyCode::Right);
    ASSERT_GE(court.tc->Count, 2) << "two won points";
    const float won = static_cast<float>(court.tc->Count);
    EXPECT_EQ(Graph_Manager::TennisS, won);
    court.hw.press(ws::KeyCode::Escape);
    court.hw.run_for(0.6);
    ASSERT_TRUE(click(court, kQuitYes));
    court.step();
    EXPECT_EQ(court.hw_scene(), "01_Home_Menu");
    EXPECT_EQ(Graph_Manager::TennisS, won);
    EXPECT_TRUE(court.visits.empty());
    EXPECT_TRUE(court.world().find_objects_of_type<MatchInfo>(true).empty()) << "no record for an unfinished match";
}

} // namespace
