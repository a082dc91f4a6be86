// Advertisements: the check of the counters against their thresholds, the
// manager's not-ready path, the close handlers, and the desktop service's
// card.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/records/Graph_Manager.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/ads/orrinAdsManager.h"
#include "src/shell/UI_Manager.h"
#include "src/platform/AdService.h"
#include "tests/support/headless_world.h"

namespace {

using platform::AdService;
using platform::ShowResult;

class AdsTest : public ::testing::Test {
protected:
    // Two seconds keeps the tests short, and the countdown test relies on it for its "Ends in 2"
    // and "Ends in 1" labels.
    AdsTest() {
        AdService::set_ad_length(2.0f);
        h.load("Engine_Demo");
    }
    // The body runs before the member h is destroyed, so the service is reset while the world
    // still exists. Settings such as set_ready() or set_fail_on_show() would otherwise reach the
    // next test.
    ~AdsTest() override { AdService::reset(); }

    // A scene's advertisement objects: a manager with its ids and a check
    // with its thresholds. The check runs when the scene starts.
    orrinAds& add_ads(int play_video, int play_rewarded) {
        orrinAds* ads = nullptr;
        // Ids and thresholds are set inside the build callback, so they are in place before the
        // step that starts the components. The check reads its thresholds in that step.
        h.world().build([&] {
            ws::GameObject& m = h.world().create_object("orrinAdsManager");
            orrinAdsManager& manager = m.add_component<orrinAdsManager>();
            manager.gameID = "4242";
            manager.regularPlacementId = "video";
            manager.rewardedVideoPlacementId = "rewardedVideo";
            ws::GameObject& a = h.world().create_object("orrinAds");
            ads = &a.add_component<orrinAds>();
            ads->PlayVideoCount = play_video;
            ads->PlayRewardedCount = play_rewarded;
        });
        return *ads;
    }

    std::string card_placement() { return AdService::showing_placement(); }
    int cards() {
        int n = 0;
        for (const auto& o : h.world().objects()) {
            if (o && !o->is_destroyed() && o->name() == AdService::kCardName) ++n;
        }
        return n;
    }
    void skip() { h.component<ws::Button>(std::string(AdService::kSkipPath))->click(); }
    // Waits out the countdown and closes the card.
    void watch_to_end() {
        h.run_for(AdService::ad_length() + 0.1);
        ws::Button* close = h.component<ws::Button>(std::string(AdService::kClosePath));
        ASSERT_NE(close, nullptr) << "no Close button after the countdown";
        close->click();
    }

    wstest::HeadlessWorld h;
};

// Thresholds 3 and 99 leave only the regular ad in play. Both ways of closing must give the same
// result, because the regular handler resets its counter on a skip as well as on a finish.
TEST_F(AdsTest, ThirdFinishedGameShowsOneRegularAdAndClosingResetsTheCounter) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "skipped");
        UI_Manager::AdPlayCount = 0;
        // Each round counts its own log lines; without this the second round would find two
        // "Regular ad closed" lines.
        ws::Log::clear_captured();
        orrinAds& ads = add_ads(3, 99);
        // This runs the start-up check with the counter at 0, which does not equal 3, so the loop
        // begins without a card.
        h.step();
        for (int game = 1; game <= 3; ++game) {
            ++UI_Manager::AdPlayCount;
            ads.Check();
            h.step();
            // Counts 1 and 2 differ from the threshold and show nothing; count 3 equals it and
            // gives one card.
            EXPECT_EQ(cards(), game == 3 ? 1 : 0) << "after game " << game;
        }
        EXPECT_EQ(card_placement(), "video");
        EXPECT_EQ(UI_Manager::AdPlayCount, 3); // counted until it closes
        if (watched) {
            watch_to_end();
        } else {
            skip();
        }
        h.step();
        EXPECT_EQ(cards(), 0);
        EXPECT_EQ(UI_Manager::AdPlayCount, 0);
        EXPECT_EQ(ws::Log::count("Regular ad closed"), 1u);
        // Takes this round's check away, so the next round works with the one it adds itself.
        h.world().destroy(&ads.game_object());
        h.step();
    }
}

// Golf counts every hole, so a counter can pass its threshold between two
// checks: past it counts as reached, and the next check shows the card.
TEST_F(AdsTest, ACounterPastItsThresholdCountsAsReached) {
    UI_Manager::AdPlayCount = 18;
    UI_Manager::AdRewardedCount = 1;
    orrinAds& ads = add_ads(3, 2);
    h.step();
    ASSERT_TRUE(AdService::is_showing());
    EXPECT_EQ(card_placement(), "video");
    skip();
    h.step();
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
    EXPECT_FALSE(AdService::is_showing()) << "the rewarded counter is below its threshold";
    UI_Manager::AdRewardedCount = 5;
    ads.Check();
    EXPECT_EQ(card_placement(), "rewardedVideo");
}

TEST_F(AdsTest, CheckRunsWhenTheSceneStarts) {
    UI_Manager::AdPlayCount = 3;
    add_ads(3, 99);
    // Adding the component does not run the check; the first step does.
    EXPECT_FALSE(AdService::is_showing());
    h.step();
    EXPECT_TRUE(AdService::is_showing());
    EXPECT_EQ(AdService::game_id(), "4242");
}

// The count matches, but the placement is not ready, so no show is tried and no close handler
// runs. That is why the counter stays at 3.
TEST_F(AdsTest, NotReadyLogsAndLeavesTheCounterForTheNextCheck) {
    AdService::set_ready("video", false);
    UI_Manager::AdPlayCount = 3;
    orrinAds& ads = add_ads(3, 99);
    h.step();
    EXPECT_FALSE(AdService::is_showing());
    EXPECT_EQ(ws::Log::count(orrinAdsManager::kNotReadyLine), 1u);
    EXPECT_EQ(UI_Manager::AdPlayCount, 3);
    EXPECT_EQ(ws::Log::count("Regular ad closed"), 0u); // the callback never ran

    AdService::set_ready("video", true);
    // The counter still equals the threshold, so this check shows the ad without another game
    // being played. The card counts as showing as soon as Check() returns.
    ads.Check();
    EXPECT_TRUE(AdService::is_showing());
}

TEST_F(AdsTest, RewardedCloseHandlersByResult) {
    struct Case {
        ShowResult result;
        const char* line;
        int count_after;
    };
    const Case cases[] = {
        {ShowResult::Failed, "AD Failed, reward player", 2},
        {ShowResult::Skipped, "AD Skipped, no caddy", 2},
        {ShowResult::Finished, "AD Finished, reward player", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UI_Manager::AdRewardedCount = 2;
        ws::Log::clear_captured();
        orrinAds::OnRewardedClosed(c.result);
        EXPECT_TRUE(ws::Log::contains(c.line));
        EXPECT_EQ(UI_Manager::AdRewardedCount, c.count_after);
    }
    // The regular handler resets for a card that was shown, never for one
    // that could not be.
    for (const ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
        SCOPED_TRACE(platform::show_result_name(r));
        UI_Manager::AdPlayCount = 3;
        ws::Log::clear_captured();
        orrinAds::OnAdClosed(r);
        EXPECT_TRUE(ws::Log::contains("Regular ad closed"));
        EXPECT_EQ(UI_Manager::AdPlayCount, r == ShowResult::Failed ? 3 : 0);
    }
}

// A skip leaves the rewarded counter at 2, still equal to its threshold, so the next Check() puts
// the card up again. Watching it to the end is what brings the counter to 0.
TEST_F(AdsTest, SkippedRewardedAdIsShownAgainByTheNextCheck) {
    UI_Manager::AdRewardedCount = 2;
    orrinAds& ads = add_ads(99, 2);
    h.step();
    ASSERT_EQ(card_placement(), "rewardedVideo");
    skip();
    h.step();
    EXPECT_TRUE(ws::Log::contains("AD Skipped, no caddy"));
    EXPECT_EQ(UI_Manager::AdRewardedCount, 2);
    ads.Check();
    h.step();
    EXPECT_EQ(cards(), 1);
    watch_to_end();
    h.step();
    EXPECT_TRUE(ws::Log::contains("AD Finished, reward player"));
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
}

TEST_F(AdsTest, FailedShowReportsFailedToTheRewardedHandler) {
    // The placement stays ready but the show itself fails, so unlike the not-ready path the
    // handler runs, with Failed. The counter keeps its 2.
    AdService::set_fail_on_show("rewardedVideo", true);
    UI_Manager::AdRewardedCount = 2;
    add_ads(99, 2);
    h.step();
    EXPECT_FALSE(AdService::is_showing());
    EXPECT_TRUE(ws::Log::contains("AD Failed, reward player"));
    EXPECT_EQ(UI_Manager::AdRewardedCount, 2);
}

// Both counts match in the same check, but only one card is up at a time. The rewarded card
// follows once the regular one has closed.
TEST_F(AdsTest, BothThresholdsMetShowsRegularFirstThenRewarded) {
    UI_Manager::AdPlayCount = 3;
    UI_Manager::AdRewardedCount = 2;
    add_ads(3, 2);
    h.step();
    EXPECT_EQ(cards(), 1);
    EXPECT_EQ(card_placement(), "video");
    skip();
    // One step is enough for the first card to go and the second to come, so the card count is 1
    // again and only the placement tells them apart.
    h.step();
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
    EXPECT_EQ(cards(), 1);
    EXPECT_EQ(card_placement(), "rewardedVideo");
    // Watched to the end because a skip would leave the rewarded counter at 2.
    watch_to_end();
    h.step();
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
    EXPECT_FALSE(AdService::is_showing());
}

TEST_F(AdsTest, CloseIsOfferedOnlyAfterTheCountdown) {
    UI_Manager::AdPlayCount = 3;
    add_ads(3, 99);
    h.step();
    EXPECT_EQ(h.find(std::string(AdService::kClosePath)), nullptr);
    EXPECT_EQ(h.label(std::string(AdService::kCountdownPath)), "Ends in 2");
    // With a 2 s ad, one second leaves "Ends in 1"; the further 1.1 s make 2.1 s in all, and Close
    // appears.
    h.run_for(1.0);
    EXPECT_EQ(h.label(std::string(AdService::kCountdownPath)), "Ends in 1");
    EXPECT_TRUE(AdService::is_showing());
    h.run_for(1.1);
    EXPECT_NE(h.find(std::string(AdService::kClosePath)), nullptr);
    // Offering Close changes nothing yet; the counter is reset only when the card closes.
    EXPECT_EQ(UI_Manager::AdPlayCount, 3);
}

// A load asked for under the card waits until the card has gone (the game
// is paused); the card never covers the scene that follows.
TEST_F(AdsTest, ASceneLoadWaitsForTheCardAndItsCloseStillCounts) {
    UI_Manager::AdPlayCount = 3;
    add_ads(3, 99);
    h.step();
    // The same scene is loaded again, but a fresh copy has no "orrinAds" object, so finding that
    // name tells the old scene from the new one.
    h.world().load_scene("Engine_Demo");
    h.step(2);
    EXPECT_NE(h.find("orrinAds"), nullptr) << "the scene under the card stays";
    ASSERT_EQ(cards(), 1);
    skip();
    h.step();
    EXPECT_EQ(h.find("orrinAds"), nullptr) << "the load follows the card";
    EXPECT_EQ(cards(), 0);
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
}

// A check made by a scene on its way out puts up no card over the next one:
// the show fails, and the regular counter keeps its count for the next
// scene's check.
TEST_F(AdsTest, AShowAskedForByASceneBeingLeftFails) {
    UI_Manager::AdPlayCount = 2;
    orrinAds& ads = add_ads(3, 99);
    h.step();
    h.world().load_scene("Engine_Demo");
    UI_Manager::AdPlayCount = 3;
    ads.Check();
    EXPECT_FALSE(AdService::is_showing());
    EXPECT_TRUE(ws::Log::contains("not shown: the scene that asked for it is being left"));
    h.step(2);
    EXPECT_EQ(cards(), 0);
    EXPECT_EQ(UI_Manager::AdPlayCount, 3);
}

// The rewarded card says in words what watching it to the end gives (the
// scene's RewardText, else a neutral default), never a placement id; the
// regular card says that play goes on.
TEST_F(AdsTest, TheRewardedCardSaysWhatWatchingGives) {
    UI_Manager::AdRewardedCount = 2;
    orrinAds& ads = add_ads(99, 2);
    h.step();
    ASSERT_EQ(card_placement(), "rewardedVideo");
    EXPECT_EQ(h.label(std::string(AdService::kRewardPath)), orrinAds::kDefaultRewardText);
    skip();
    h.step();
    ads.RewardText = "Watch to the end to keep running";
    ads.Check();
    EXPECT_EQ(h.label(std::string(AdService::kRewardPath)), "Watch to the end to keep running");
    watch_to_end();
    h.step();
    UI_Manager::AdPlayCount = 3;
    ads.PlayVideoCount = 3;
    ads.Check();
    EXPECT_EQ(h.find(std::string(AdService::kRewardPath)), nullptr) << "a regular card promises nothing";
    for (const auto& o : h.world().objects()) {
        const ws::Text* t = o && !o->is_destroyed() ? o->get_component<ws::Text>() : nullptr;
        if (t) {
            EXPECT_EQ(t->text.find("video"), std::string::npos) << o->name() << ": " << t->text;
        }
    }
}

// Skip, once offered, stays until the card closes, and Close comes beside
// it: a gaze resting on Skip for its dwell (2 s of the frame clock) from the
// moment it is offered still finds it. Skip after the end counts as
// watched to the end.
TEST_F(AdsTest, SkipStaysUntilTheCardClosesSoAGazeDwellCompletes) {
    AdService::set_skip_after(1.5f); // the dwell ends after the advertisement
    ws::EventSystem& events = *ws::EventSystem::of(h.world());
    UI_Manager::AdRewardedCount = 2;
    add_ads(99, 2);
    h.step();
    h.run_for(1.5);
    ws::GameObject* skip_button = h.find(std::string(AdService::kSkipPath));
    ASSERT_NE(skip_button, nullptr);
    events.set_gaze_enabled(true); // as in the viewer
    events.set_gaze_target(skip_button);
    h.run_for(0.7);
    ASSERT_TRUE(AdService::is_showing());
    EXPECT_NE(h.find(std::string(AdService::kClosePath)), nullptr) << "the countdown is over";
    EXPECT_NE(h.find(std::string(AdService::kSkipPath)), nullptr) << "Skip stays beside Close";
    const ws::Vector2 skip_at = ws::screen_rect_of(*h.find(std::string(AdService::kSkipPath))).center();
    const ws::Vector2 close_at = ws::screen_rect_of(*h.find(std::string(AdService::kClosePath))).center();
    EXPECT_GT(close_at.x - skip_at.x, 200.0f) << "each in a place of its own";
    h.run_for(1.5);
    EXPECT_FALSE(AdService::is_showing()) << "the gaze's dwell clicked Skip";
    EXPECT_TRUE(ws::Log::contains("AD Finished, reward player")) << "it was watched to the end";
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
}

// A component of the game that hears the pause hooks.
class PauseRecorder : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PauseRecorder"; }
    void on_application_pause(bool paused) override { heard.push_back(paused); }
    // Holds the hooks in the order they came: true for a pause, false for a resume. One complete
    // pause is therefore {true, false}.
    std::vector<bool> heard;
};

// Under the card the game is paused as a phone pauses it: the pause hooks
// run, game time stands still, and no key or touch reaches the game, while
// the card's own buttons still take the pointer. Skip comes after its wait,
// Close at the end; afterwards the game runs on, and a key held under the
// card is not taken for a fresh press.
TEST_F(AdsTest, TheGameIsPausedUnderTheCard) {
    AdService::set_skip_after(1.0f);
    PauseRecorder* recorder = nullptr;
    h.world().build([&] { recorder = &h.world().create_object("Game").add_component<PauseRecorder>(); });
    UI_Manager::AdPlayCount = 3;
    add_ads(3, 99);
    h.step();
    ASSERT_TRUE(AdService::is_showing());
    EXPECT_EQ(recorder->heard, std::vector<bool>{true});
    EXPECT_TRUE(h.world().application_paused());

    const double game_time = h.world().time().time;
    h.key_down(ws::KeyCode::Down);
    h.input().queue_touch(0, ws::TouchPhase::Began, {640, 200});
    h.step(3);
    // Compared exactly, because the clock must not move at all. The card's countdown still runs,
    // so it does not depend on game time.
    EXPECT_EQ(h.world().time().time, game_time) << "game time stands still";
    EXPECT_FALSE(h.input().get_key(ws::KeyCode::Down));
    EXPECT_EQ(h.input().touch_count(), 0);
    EXPECT_EQ(h.input().pointer_touches().size(), 1u) << "the card's pointer";
    // Lifts the finger again so that this touch is not still down when Skip is clicked later.
    h.input().queue_touch(0, ws::TouchPhase::Ended, {640, 200});
    h.step();

    // The interstitial's parts; Skip only after its wait.
    for (const char* part : {"Title", "Picture", "Ring", "Progress", "Countdown"}) {
        EXPECT_NE(h.find(std::string("/Advertisement/Canvas/") + part), nullptr) << part;
    }
    EXPECT_NE(h.component<ws::Image>("/Advertisement/Canvas/Picture")->sprite(), nullptr);
    EXPECT_EQ(h.find(std::string(AdService::kSkipPath)), nullptr) << "no Skip yet";
    EXPECT_EQ(h.label("/Advertisement/Canvas/SkipHint"), "Skip in 1");
    h.run_for(1.0);
    ws::GameObject* skip_button = h.find(std::string(AdService::kSkipPath));
    ASSERT_NE(skip_button, nullptr);
    // A little over 1 s of the 2 s ad has passed, so the ring is about half full.
    EXPECT_GT(h.component<ws::Image>("/Advertisement/Canvas/Ring")->fill_amount(), 0.4f);

    ws::EventSystem& events = *ws::EventSystem::of(h.world());
    // Goes through the event system, unlike skip(), to show that the card's buttons are still
    // reachable while the game is paused.
    ASSERT_TRUE(events.click_object(*skip_button));
    h.step();
    EXPECT_FALSE(AdService::is_showing());
    EXPECT_EQ(recorder->heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(h.world().application_paused());
    EXPECT_GT(h.world().time().time, game_time);
    EXPECT_FALSE(h.input().get_key(ws::KeyCode::Down)) << "held under the card";
    h.key_up(ws::KeyCode::Down);
    // The release gets a step of its own, so that the next key_down counts as a new press.
    h.step();
    h.key_down(ws::KeyCode::Down);
    h.step();
    EXPECT_TRUE(h.input().get_key(ws::KeyCode::Down));
}

TEST_F(AdsTest, CardCoversTheGameAndTakesThePointerItself) {
    if (!ws::EventSystem::of(h.world())) h.world().add_system<ws::EventSystem>();
    ws::EventSystem& events = *ws::EventSystem::of(h.world());
    ASSERT_TRUE(h.load("02_Record"));
    h.step();
    Graph_Manager* gm = h.component<Graph_Manager>("Graph_Manager");
    UI_Manager::AdPlayCount = 3;
    add_ads(3, 99);
    h.step();
    ASSERT_TRUE(AdService::is_showing());

    EXPECT_FALSE(events.click_object(*h.find("BtnPrev"))); // under the card
    // Still 0, so the button's handler did not run beneath the card. The same click moves it to -9
    // once the card has gone, which shows that the card was what blocked it.
    EXPECT_EQ(gm->Dayi, 0);
    EXPECT_TRUE(events.click_object(*h.find(std::string(AdService::kSkipPath))));
    h.step();
    EXPECT_FALSE(AdService::is_showing());
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
    EXPECT_TRUE(events.click_object(*h.find("BtnPrev")));
    EXPECT_EQ(gm->Dayi, -9);
}

TEST_F(AdsTest, InstanceFindsTheSceneManagerElseSpawnsOneWithTheAppSettings) {
    AdSettings::current().gameID = "777";
    orrinAdsManager& spawned = orrinAdsManager::Instance(h.world());
    EXPECT_EQ(spawned.game_object().name(), "Spawned orrinAdsManager");
    EXPECT_EQ(spawned.gameID, "777");
    EXPECT_EQ(AdService::game_id(), "777"); // started in awake
    EXPECT_EQ(&orrinAdsManager::Instance(h.world()), &spawned);

    // The spawned manager has to be gone before the scene gets its own, or the lookup could return
    // the old one.
    h.world().destroy(&spawned.game_object());
    h.step();
    add_ads(99, 99);
    orrinAdsManager& found = orrinAdsManager::Instance(h.world());
    EXPECT_EQ(found.game_object().name(), "orrinAdsManager");
}

// Has no fixture, so it resets the static service itself before and after. The second initialize()
// changes neither the id "1" nor the test mode false.
TEST(AdService, NeedsAGameIdAndKeepsTheFirstOne) {
    AdService::reset();
    AdService::initialize("", true);
    EXPECT_FALSE(AdService::is_initialized());
    EXPECT_FALSE(AdService::is_ready("video"));
    AdService::initialize("1", false);
    AdService::initialize("2", true);
    EXPECT_EQ(AdService::game_id(), "1");
    EXPECT_FALSE(AdService::test_mode());
    EXPECT_TRUE(AdService::is_ready("video"));
    EXPECT_FALSE(AdService::is_ready(""));
    AdService::reset();
}

} // namespace
