// The lane behind the panels: no throw and no step while a panel other than
// the game panel is open or the game is paused, and none from a finger on a
// button; the pause button pauses through TimeScale and the quit panel's No
// resumes; panels keep moving while the game stands still.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/animation/animator.h"
#include "src/kit/PauseButton.h"
#include "src/platform/SceneNames.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "tests/src/sports/bowling/lane_fixture.h"

namespace {

using bowling_test::Lane;

bool click(Lane& lane, const char* path) {
    ws::GameObject* o = lane.hw.find(path);
    return o && ws::EventSystem::of(lane.hw.world())->click_object(*o);
}

float time_scale(Lane& lane) { return lane.hw.world().time().time_scale; }

TEST(BowlingPanels, AnOpenQuitPanelTakesNoThrowAndNoStep) {
    Lane lane;
    lane.run_until(5.5);
    ASSERT_TRUE(click(lane, "/Canvas/Panel_Game/Btn_Menu"));
    lane.hw.run_for(1.0);
    ASSERT_TRUE(lane.panel_open("/Canvas/Quit"));
    lane.swipe(640, 100, 640, 420); // over the open dialog
    const ws::Vector3 at = lane.controller->BPO->transform().position();
    lane.hw.input().queue_touch(0, ws::TouchPhase::Began, {40, 360});
    for (int i = 0; i < 30; ++i) {
        lane.hw.input().queue_touch(0, ws::TouchPhase::Stationary, {40, 360});
        lane.hw.step();
    }
    lane.hw.input().queue_touch(0, ws::TouchPhase::Ended, {40, 360});
    lane.hw.step();
    EXPECT_EQ(lane.controller->Swing, 0);
    EXPECT_EQ(lane.controller->RollCount, 0);
    EXPECT_FLOAT_EQ(lane.controller->BPO->transform().position().x, at.x) << "no step behind the dialog";
}

// The back key opens the quit confirmation; pressed again it closes it as
// No does (before, a second press did nothing and the lane sat behind the
// panel), and held down it does not open it again.
TEST(BowlingPanels, TheBackKeyOpensAndClosesTheQuitPanel) {
    for (const ws::Platform platform : {ws::Platform::Device, ws::Platform::Desktop}) {
        SCOPED_TRACE(static_cast<int>(platform));
        Lane lane(platform);
        lane.run_until(5.5);
        lane.hw.press(ws::KeyCode::Escape);
        lane.hw.run_for(0.6); // the frame clock: the quit panel pauses the lane
        ASSERT_TRUE(lane.panel_open("/Canvas/Quit"));
        EXPECT_FALSE(lane.panel_open(scenes::BowlingScene::kGamePanel));
        lane.hw.key_down(ws::KeyCode::Escape);
        lane.hw.run_for(0.6); // held
        EXPECT_FALSE(lane.panel_open("/Canvas/Quit"));
        EXPECT_TRUE(lane.panel_open(scenes::BowlingScene::kGamePanel));
        lane.hw.key_up(ws::KeyCode::Escape);
        lane.hw.step();
        lane.swipe(640, 100, 640, 420);
        EXPECT_EQ(lane.controller->Swing, Bowling_Controller::kSwingRunUp) << "play goes on";
    }
}

TEST(BowlingPanels, AFingerRestingOnTheMenuButtonDoesNotStep) {
    Lane lane;
    lane.run_until(5.5);
    const ws::GameObject* menu = lane.hw.find("/Canvas/Panel_Game/Btn_Menu");
    ASSERT_NE(menu, nullptr);
    const ws::Vector2 on_menu = ws::screen_rect_of(*menu).center();
    const float x = lane.controller->BPO->transform().position().x;
    lane.hw.input().queue_touch(0, ws::TouchPhase::Began, on_menu);
    lane.hw.step();
    for (int i = 0; i < 30; ++i) {
        lane.hw.input().queue_touch(0, ws::TouchPhase::Stationary, on_menu);
        lane.hw.step();
    }
    EXPECT_FLOAT_EQ(lane.controller->BPO->transform().position().x, x);
}

TEST(BowlingPanels, PauseHoldsTheLaneAndTheQuitPanelsNoResumes) {
    Lane lane;
    lane.run_until(5.5);
    ASSERT_TRUE(click(lane, "/Canvas/Panel_Game/Btn_Pause"));
    EXPECT_EQ(lane.hw.label("/Canvas/Panel_Game/Btn_Pause/Text"), PauseButton::kResumeCaption);
    lane.hw.run_for(1.2);
    EXPECT_EQ(time_scale(lane), 0.0f);
    lane.swipe(640, 100, 640, 420);
    EXPECT_EQ(lane.controller->Swing, 0) << "no throw while paused";

    // The menus still work with the clock stopped.
    ASSERT_TRUE(click(lane, "/Canvas/Panel_Game/Btn_Menu"));
    lane.hw.run_for(1.0);
    ASSERT_TRUE(lane.panel_open("/Canvas/Quit"));
    const ws::Animator* quit = lane.hw.component<ws::Animator>("/Canvas/Quit");
    EXPECT_EQ(quit->current_state_name(), "Open");
    ASSERT_TRUE(click(lane, "/Canvas/Quit/Card/Btn_No"));
    lane.hw.step();
    EXPECT_EQ(time_scale(lane), 1.0f);
    EXPECT_EQ(lane.hw.label("/Canvas/Panel_Game/Btn_Pause/Text"), PauseButton::kPauseCaption);
    lane.hw.run_for(1.0);
    lane.swipe(640, 100, 640, 420);
    EXPECT_EQ(lane.controller->Swing, 1) << "the lane takes throws again";
}

TEST(BowlingPanels, LeavingWhilePausedDoesNotFreezeTheNextScreen) {
    Lane lane;
    lane.run_until(5.5);
    ASSERT_TRUE(click(lane, "/Canvas/Panel_Game/Btn_Pause"));
    lane.hw.run_for(1.2);
    ASSERT_EQ(time_scale(lane), 0.0f);
    ASSERT_TRUE(lane.hw.load("01_Home_Menu"));
    lane.hw.step();
    EXPECT_EQ(time_scale(lane), 1.0f);
}

// The end card offers the way home; and a quit confirmation opened over the
// end card (the back key) is drawn above it and takes the pointer.
void open_end_card(Lane& lane) {
    lane.run_until(5.5);
    lane.hw.find("/Canvas/_Quit")->get_component<ws::Animator>()->set_bool("IsOpen", true);
    lane.hw.find("/Canvas/Panel_Game")->get_component<ws::Animator>()->set_bool("IsOpen", false);
    lane.hw.run_for(1.0);
}

TEST(BowlingPanels, TheEndCardLeadsHome) {
    Lane lane;
    open_end_card(lane);
    ASSERT_TRUE(click(lane, "/Canvas/_Quit/Card/Btn_Menu"));
    EXPECT_TRUE(Bowling_Controller::ResetAble) << "leaving holds the throw cycle";
    lane.hw.run_for(0.5);
    EXPECT_EQ(lane.hw.world().scene_name(), scene_names::kHomeMenu);
}

TEST(BowlingPanels, AQuitPanelOpenedOverTheEndCardTakesThePointer) {
    Lane lane;
    open_end_card(lane);
    lane.controller->GoQuitMenu();
    lane.hw.run_for(1.0);
    const ws::Transform& quit = lane.hw.find("/Canvas/Quit")->transform();
    const ws::Transform& end = lane.hw.find("/Canvas/_Quit")->transform();
    EXPECT_GT(quit.sibling_index(), end.sibling_index()) << "drawn above";
    ASSERT_TRUE(click(lane, "/Canvas/Quit/Card/Btn_Yes"));
    lane.hw.run_for(0.5);
    EXPECT_EQ(lane.hw.world().scene_name(), scene_names::kHomeMenu);
}

} // namespace

namespace {

// The score card lies under every panel and card of the lane: an open quit
// panel, the end card and an advertisement (each on a canvas drawn later)
// cover it as they cover the play, and its Yes, No and Close stay in view.
TEST(BowlingPanels, TheScoreCardLiesUnderEveryPanel) {
    Lane lane;
    lane.run_until(5.5);
    lane.keeper->game_object().send_message("OpenFrame", 4);
    for (const char* panel : {"/Canvas/Quit", scenes::BowlingScene::kEndPanel}) {
        lane.hw.find(panel)->get_component<ws::Animator>()->set_bool("IsOpen", true);
    }
    lane.hw.run_for(1.0);
    ws::GameObject* card = lane.hw.find(scenes::BowlingScene::kScoreCardPath);
    ASSERT_TRUE(card && card->active_in_hierarchy());

    const std::vector<ws::Canvas*> canvases = ws::root_canvases_in_order(lane.hw.world());
    ASSERT_FALSE(canvases.empty());
    EXPECT_EQ(&canvases.front()->game_object(), lane.hw.find(scenes::BowlingScene::kScoreCardCanvas))
        << "drawn before every other canvas, the advertisement's among them";

    const auto under = [](const ws::GameObject* o, const ws::GameObject* root) {
        for (const ws::Transform* t = &o->transform(); t; t = t->parent()) {
            if (&t->game_object() == root) return true;
        }
        return false;
    };
    const std::vector<ws::DrawItem> items = ws::collect_draw_items(lane.hw.world());
    size_t last_card = 0, first_panel = items.size(), card_items = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (under(items[i].object, card)) {
            last_card = i;
            ++card_items;
        }
        for (const char* panel : {"/Canvas/Quit", scenes::BowlingScene::kEndPanel}) {
            if (under(items[i].object, lane.hw.find(panel))) first_panel = std::min(first_panel, i);
        }
    }
    ASSERT_GT(card_items, 0u);
    ASSERT_LT(first_panel, items.size());
    EXPECT_LT(last_card, first_panel);
}

} // namespace
