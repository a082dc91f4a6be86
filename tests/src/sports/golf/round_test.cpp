// Holes and the round: a finished hole's result, the next-hole panel and
// button, the last hole's return to the home menu, and a whole round played
// by the watch that the records screen banks.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/storage/preferences.h"
#include "src/platform/AdService.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "tests/src/sports/golf/course_fixture.h"

namespace {

using namespace golf_test;
using namespace golf_swing;

// A putt from `dist` straight at the cup of hole 1, after `before` strokes.
void putt_in(Course& c, float dist, int before) {
    const S::Hole& h = S::kCourse[0];
    // The unit vector from cup to tee, times dist, puts the ball on the tee's side of the cup:
    // 3.0f leaves it three units out. The ball's radius is added because the position is that of
    // its centre.
    c.gb->transform().set_position(h.cup + (h.tee - h.cup).normalized() * dist + ws::Vector3{0, S::kBallRadius, 0});
    c.gb->BallReset();
    c.gc->ResetPos();
    // Set after both resets, so nothing they do can change the count. The putt then adds one:
    // before = 1 finishes the hole in 2.
    c.gc->Stroke = before;
    c.hw.step();
    // A failed ASSERT leaves only this helper, and the calling test carries on. The bare return it
    // makes is also why the helper must return void.
    ASSERT_TRUE(c.watch_swing(0.0f));
    ASSERT_TRUE(c.shot_done());
    // shot_done is also true when the ball stops short and the next shot is set up, so only this
    // check tells a holed putt from a miss.
    ASSERT_EQ(c.gc->Swing, kHoled);
}

// Does nothing when no ad is up, so a test can call it without knowing whether one was shown.
void skip_ad(Course& c) {
    if (!platform::AdService::is_showing()) return;
    if (ws::GameObject* skip = c.hw.find("/Advertisement/Canvas/Btn_Skip")) {
        ws::EventSystem::of(c.hw.world())->click_object(*skip);
        c.hw.step();
    }
}

TEST(GolfHole, HoledParFourInTwoIsAnEagleThatCarriesOver) {
    Course c(ws::Platform::Device, true);
    putt_in(c, 3.0f, 1);
    EXPECT_EQ(c.audio()->count(c.gb->Golf_HoleCup->name()), 1u);
    EXPECT_EQ(c.audio()->count(c.gb->Golf_Clap->name()), 1u);
    c.hw.step();
    EXPECT_EQ(c.gc->Stroke, 2);
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/m_Score"), "Eagle");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/m_Point"), "-2");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/TotalText"), "-2") << "the total includes the hole at once";
    EXPECT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Stroke"), "");

    // The panel opens two seconds after the flight deadline.
    const double deadline = c.gc->HitTime + 2.0;
    c.run_until([&] { return c.now() >= deadline - 0.05; }, 10.0);
    EXPECT_FALSE(c.panel_open(S::kNextPanel));
    ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 0.2));
    EXPECT_FALSE(c.panel_open(S::kGamePanel));
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/NextNum"), "1");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/Title"), "Hole out!");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/strokeC"), "2") << "the strokes the hole took";

    c.run_for(1.0); // the panel rests open and takes touches
    const int ads = UI_Manager::AdPlayCount;
    c.tap_next();
    c.hw.step(3);
    EXPECT_EQ(UI_Manager::AdPlayCount, ads + 1);
    EXPECT_EQ(c.gc->HoleNum, 1);
    EXPECT_EQ(c.gc->Count, 2);
    EXPECT_EQ(c.gc->Stroke, 0);
    EXPECT_EQ(c.gc->Swing, kAddress) << "the first shot of hole 2 is set up";
    EXPECT_EQ(c.texts->CurrenPoint, -2) << "UpdateTotal ran with GONext";
    EXPECT_FALSE(c.panel_open(S::kNextPanel));
    EXPECT_TRUE(c.panel_open(S::kGamePanel));
    EXPECT_LT(ws::Vector3::distance(c.ball(), c.hw.find("Tee_2")->transform().position()), 0.01f)
        << "on the tee (it may settle for a step before it is frozen)";
    EXPECT_NEAR(c.gc->FlagDist, 340.0f, 0.5f);
    EXPECT_EQ(c.hw.label("/Canvas/Game/CenterN"), "2");
    EXPECT_EQ(c.hw.label("/Canvas/Game/CenterT"), "340m");
    for (int i = 0; i < S::kHoles; ++i) {
        EXPECT_EQ(c.map->flag[static_cast<size_t>(i)]->game_object().active_self(), i == 1) << i;
    }
}

TEST(GolfHole, NextAfterTheLastHoleLoadsTheHomeMenu) {
    Course c;
    c.gc->HoleNum = Golf_Controller::kLastHole;
    c.gc->Count = 18;
    c.gc->HolesHoled = 18; // the last one just dropped
    c.gc->Stroke = 4;
    c.gc->HitTime = static_cast<float>(c.now());
    c.gc->Swing = kHoled;
    ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 4.0));
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/m_Score"), "Par");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/Title"), "Round over");
    EXPECT_EQ(c.hw.label("/Canvas/Next/Card/Btn_Next/Text"), "Home") << "the button says where it leads";
    c.run_for(1.0);
    c.tap_next();
    c.hw.step(3);
    EXPECT_EQ(c.hw.world().scene_name(), "01_Home_Menu");
    EXPECT_EQ(Graph_Manager::GolfS, 18.0f) << "eighteen holes, no nineteenth";
}

// A press that reaches GONext between two frames (a scripted click, as the
// input script's "click" makes) still moves on to the next hole.
TEST(GolfHole, NextPressedBetweenFramesStillStartsTheNextHole) {
    Course c;
    c.gc->Stroke = 5;
    c.gc->HitTime = static_cast<float>(c.now());
    c.gc->Swing = kHoled;
    ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 4.0));
    c.run_for(1.0);
    ASSERT_TRUE(ws::EventSystem::of(c.hw.world())->click_object(*c.hw.find(S::kNextButton)));
    // No tap goes through the frame's event handling here, so the new hole has to be set up within
    // these two steps.
    c.hw.step(2);
    EXPECT_EQ(c.gc->HoleNum, 1);
    EXPECT_EQ(c.gc->Count, 2);
    EXPECT_EQ(c.gc->Swing, kAddress);
    EXPECT_NEAR(c.gc->FlagDist, 340.0f, 0.5f);
}

TEST(GolfMenu, MenuOpensTheQuitCardNoStaysYesLeaves) {
    Course c;
    ws::EventSystem& events = *ws::EventSystem::of(c.hw.world());
    c.run_for(1.0);
    ASSERT_TRUE(events.click_object(*c.hw.find(S::kMenuButton)));
    // The panels change over time, so each click is given a second before their flags are read or
    // the next button is pressed.
    c.run_for(1.0);
    EXPECT_TRUE(c.panel_open(S::kQuitPanel));
    EXPECT_FALSE(c.panel_open(S::kGamePanel));
    ASSERT_TRUE(events.click_object(*c.hw.find(S::kNoButton)));
    c.run_for(1.0);
    EXPECT_FALSE(c.panel_open(S::kQuitPanel));
    EXPECT_TRUE(c.panel_open(S::kGamePanel));

    // The back key, held on the device, asks to quit too.
    c.hw.key_down(ws::KeyCode::Escape);
    c.hw.step(2);
    c.hw.key_up(ws::KeyCode::Escape);
    c.run_for(1.0);
    EXPECT_TRUE(c.panel_open(S::kQuitPanel));
    ASSERT_TRUE(events.click_object(*c.hw.find(S::kYesButton)));
    c.hw.step(2);
    EXPECT_EQ(c.hw.world().scene_name(), "01_Home_Menu");
}

TEST(GolfRound, EighteenHolesByWatchThenTheRecordsBankThem) {
    Course c(ws::Platform::Device, true);
    // Kept apart from the game's own total: each hole's points are worked out again from par and
    // strokes, and the sum is compared with the card after every hole, so a total that drifts
    // fails at the hole where it happens.
    int expected_total = 0;
    for (int hole = 0; hole < S::kHoles; ++hole) {
        ASSERT_EQ(c.gc->HoleNum, hole);
        ASSERT_EQ(c.hw.label("/Canvas/Game/Par"), std::to_string(Golf_Controller::ParOf(hole)));
        // The loop ends as soon as the ball is holed. Ten strokes is the limit, so a ball that
        // never drops fails the test instead of running on.
        for (int shot = 0; shot < 10 && c.gc->Swing != kHoled; ++shot) {
            ASSERT_TRUE(c.watch_swing(0.0f)) << "hole " << hole;
            ASSERT_TRUE(c.shot_done()) << "hole " << hole;
        }
        ASSERT_EQ(c.gc->Swing, kHoled) << "hole " << hole << " in ten strokes";
        Load_Text_Golf::HoleResult result;
        ASSERT_TRUE(Load_Text_Golf::ResultFor(Golf_Controller::ParOf(hole), c.gc->Stroke, result));
        expected_total += result.points;
        ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 5.0)) << hole;
        EXPECT_EQ(c.hw.label("/Canvas/Next/Card/TotalText"), std::to_string(expected_total));
        c.run_for(1.0);
        c.tap_next();
        c.hw.step(3);
    }
    // The eighteenth tap has replaced the golf scene, so from here on only c.hw is used and none
    // of the pointers to golf components.
    ASSERT_EQ(c.hw.world().scene_name(), "01_Home_Menu");
    EXPECT_EQ(Graph_Manager::GolfS, 18.0f);
    EXPECT_GT(Graph_Manager::CalS, 0.0f) << "the watch swings burned calories";

    c.run_for(1.0);
    skip_ad(c);
    ws::EventSystem& events = *ws::EventSystem::of(c.hw.world());
    ASSERT_TRUE(events.click_object(*c.hw.find("Btn_Record")));
    ASSERT_TRUE(c.run_until([&] { return c.hw.find("Graph_Manager") != nullptr; }, 5.0));
    const Graph_Manager* records = c.hw.component<Graph_Manager>("Graph_Manager");
    // The saved key is the date followed by "GS". Taking the date from the screen's own DV keeps
    // the test on the key the screen uses.
    const std::string today = records->DV.yyyymmdd();
    c.hw.step();
    EXPECT_FLOAT_EQ(ws::Preferences::current().get_float(today + "GS"), 18.0f);
    // Zero after saving means that a second visit to the records has no holes left to add again.
    EXPECT_EQ(Graph_Manager::GolfS, 0.0f) << "banked once";
}

} // namespace

namespace {

using namespace golf_test;
using namespace golf_swing;

// Strokes to hole 1 by the keys' charge meter, letting go at `release`
// (capped at 15 strokes).
int keys_hole(float release) {
    Course c(ws::Platform::Desktop);
    while (c.gc->Stroke < 15) {
        if (!c.run_until([&] { return c.at_address() || c.gc->Swing == kHoled; }, 60.0)) break;
        if (c.gc->Swing == kHoled) break;
        c.hw.key_down(ws::KeyCode::Down);
        c.hw.step();
        c.run_until([&] { return c.gc->Speed >= release - 0.007f; }, 5.0);
        c.hw.key_up(ws::KeyCode::Down);
        c.hw.step(2);
    }
    return c.gc->Stroke;
}

// By keys a hole is played in a sensible number of strokes when the meter
// is let go in its sweet spot (once 17 for a par 4); at the meter's top every
// shot is an over-swing, and the hole costs more.
TEST(GolfKeysRound, TheSweetSpotPlaysAParFourInFewStrokesAndTheTopDoesNot) {
    const int timed = keys_hole(1.0f);
    EXPECT_LE(timed, 4) << "par or better";
    EXPECT_GT(keys_hole(Golf_Controller::kMaxSpeed), timed);
}

} // namespace
