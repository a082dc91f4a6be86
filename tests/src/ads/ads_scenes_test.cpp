// Advertisements in the real scenes, reached as the player reaches them:
// through the scene transition from the home menu. The scene that starts
// shows the card its check asks for, and only a card that was shown resets
// the counter; a round of golf, which counts every hole, does not stop the
// cards that follow; input right after a card closes is the game's.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/kit/PanelTrio.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "src/platform/SceneTransition.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/golf/Golf_Controller.h"
#include "tests/support/headless_world.h"

namespace {

using platform::AdService;
using platform::SceneTransition;

class AdScenes : public ::testing::Test {
protected:
    AdScenes() {
        reset_launch_state();
        AdService::reset();
        EXPECT_TRUE(hw.load(scene_names::kHomeMenu));
        hw.run_for(0.5);
    }
    ~AdScenes() override { AdService::reset(); }

    // The sport opened as the home menu opens it, until its scene has
    // started (and its check has run) behind the fade-in.
    void open_through_transition(const char* scene) {
        ASSERT_TRUE(hw.step_until([&] { return !SceneTransition::in_progress(hw.world()); }, 3.0));
        ASSERT_TRUE(SceneTransition::load(hw.world(), scene));
        ASSERT_TRUE(hw.step_until([&] { return hw.world().scene_name() == scene; }, 3.0));
        hw.step(2);
    }
    void skip() {
        ws::GameObject* b = hw.find(std::string(AdService::kSkipPath));
        ASSERT_NE(b, nullptr) << "no Skip on the card";
        ASSERT_TRUE(ws::EventSystem::of(hw.world())->click_object(*b));
    }

    wstest::HeadlessWorld hw;
};

TEST_F(AdScenes, BoxingAndBowlingThroughTheTransitionShowTheCardTheirStartAsksFor) {
    struct Case {
        const char* scene;
        int threshold;
    };
    const Case cases[] = {{scene_names::kBoxing, AdSettings::current().PlayVideoCount},
                          {scene_names::kBowling, scenes::BowlingScene::kRollsPerAdvertisement}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ws::Log::clear_captured();
        UI_Manager::AdPlayCount = c.threshold;
        open_through_transition(c.scene);
        ASSERT_TRUE(AdService::is_showing()) << "the card the starting scene asked for";
        EXPECT_EQ(AdService::showing_placement(), AdSettings::current().regularPlacementId);
        EXPECT_FALSE(ws::Log::contains("the scene that asked for it is being left"));
        EXPECT_EQ(UI_Manager::AdPlayCount, c.threshold) << "counted until it closes";
        skip();
        hw.step();
        EXPECT_FALSE(AdService::is_showing());
        EXPECT_EQ(UI_Manager::AdPlayCount, 0);
        hw.world().load_scene(scene_names::kHomeMenu);
        hw.step(2);
    }
}

// Golf counts one finished game per hole: a whole round passes the
// threshold without a check in between. The next sport still shows its
// card, and once the counter is back at zero, later games bring the next
// one.
TEST_F(AdScenes, ARoundOfGolfStillLetsTheNextGamesBringRegularCards) {
    open_through_transition(scene_names::kGolf);
    EXPECT_FALSE(AdService::is_showing()) << "golf holds no check";
    for (int hole = 1; hole <= 18 && hw.world().scene_name() == scene_names::kGolf; ++hole) {
        hw.world().find_object_of_type<Golf_Controller>()->GONext();
        hw.step(3);
    }
    EXPECT_EQ(UI_Manager::AdPlayCount, 18);
    hw.run_for(1.0); // home after the 18th hole

    open_through_transition(scene_names::kBoxing);
    ASSERT_TRUE(AdService::is_showing());
    skip();
    hw.step();
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);

    // Three more rounds of boxing, then boxing again: the next card.
    Boxing_Controller* boxing = hw.world().find_object_of_type<Boxing_Controller>();
    for (int round = 0; round < AdSettings::current().PlayVideoCount; ++round) boxing->GONext();
    hw.world().load_scene(scene_names::kHomeMenu);
    hw.step(2);
    open_through_transition(scene_names::kBoxing);
    EXPECT_TRUE(AdService::is_showing());
}

// Right after a card closes, the game takes the next press: the back key on
// the very next frame opens the quit confirmation, and a button pressed on
// the next frame acts. A skipped rewarded card leaves its counter for the
// next check and the scene's press working.
TEST_F(AdScenes, InputRightAfterACardClosesIsTaken) {
    UI_Manager::AdRewardedCount = AdSettings::current().PlayRewardedCount;
    open_through_transition(scene_names::kBoxing);
    ASSERT_EQ(AdService::showing_placement(), AdSettings::current().rewardedVideoPlacementId);
    skip();
    hw.step();
    ASSERT_FALSE(AdService::is_showing());
    EXPECT_EQ(UI_Manager::AdRewardedCount, AdSettings::current().PlayRewardedCount);
    Boxing_Controller* boxing = hw.world().find_object_of_type<Boxing_Controller>();
    hw.key_down(ws::KeyCode::Escape);
    hw.step();
    hw.key_up(ws::KeyCode::Escape);
    EXPECT_TRUE(PanelTrio::is_open(boxing->QU)) << "the back key at once after the card";
    hw.run_for(1.0);

    ws::GameObject* no = hw.find("Btn_No");
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(ws::EventSystem::of(hw.world())->click_object(*no));
    EXPECT_FALSE(PanelTrio::is_open(boxing->QU));

    // Once more with the card's own Skip by touch, then a tap on Menu.
    orrinAds* ads = hw.world().find_object_of_type<orrinAds>();
    ASSERT_NE(ads, nullptr);
    hw.run_for(1.0);
    ads->Check();
    ASSERT_TRUE(AdService::is_showing());
    const ws::Vector2 skip_at = ws::screen_rect_of(*hw.find(std::string(AdService::kSkipPath))).center();
    hw.tap(skip_at.x, skip_at.y);
    hw.step(2); // down, then up: the click
    ASSERT_FALSE(AdService::is_showing());
    ws::GameObject* menu = hw.find("Btn_Menu");
    ASSERT_NE(menu, nullptr);
    const ws::Vector2 at = ws::screen_rect_of(*menu).center();
    hw.step(); // the next frame
    hw.tap(at.x, at.y);
    hw.step(2);
    EXPECT_TRUE(PanelTrio::is_open(boxing->QU)) << "the first press after the card";
}

} // namespace
