// One launch state: every process-wide value of the game, changed through
// the names its classes give it, is back at its launch value after the one
// reset; and the classes' names really are the launch state's fields.

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAdsManager.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/AdService.h"
#include "src/platform/Browser.h"
#include "src/platform/LaunchState.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/ControlMode.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/PinSetterControl.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "tests/support/headless_world.h"

namespace {

TEST(LaunchState, OneResetBringsBackEveryLaunchValue) {
    wstest::HeadlessWorld hw; // a fresh launch
    ASSERT_TRUE(hw.load("Engine_Demo"));
    // A default-built LaunchState supplies the expected values further down, so a changed default
    // does not need to be repeated in this test.
    const LaunchState fresh{};

    // From here to the reset, values are moved off their launch state first; one left alone would
    // pass even if the reset missed it.
    UI_Manager::Sound_bool = UI_Manager::Test_bool = UI_Manager::Stat_bool = UI_Manager::FPS_bool = true;
    UI_Manager::AdPlayCount = 4;
    UI_Manager::AdRewardedCount = 5;
    // The list holds addresses so that the assignment reaches the statics themselves; a list of
    // the floats would only change copies.
    for (float* f : {&Graph_Manager::CalS, &Graph_Manager::TimeS, &Graph_Manager::TimeSS, &Graph_Manager::RunS,
                     &Graph_Manager::TennisS, &Graph_Manager::BoxingS, &Graph_Manager::BaseballS,
                     &Graph_Manager::BowlingS, &Graph_Manager::GolfS}) {
        *f = 7.0f;
    }
    Watch_Controller::WatchC = true;
    AdSettings::current().gameID = "other";
    AdSettings::current().testMode = false;
    AdSettings::current().regularPlacementId = "r";
    AdSettings::current().rewardedVideoPlacementId = "v";
    AdSettings::current().PlayVideoCount = 9;
    AdSettings::current().PlayRewardedCount = 9;
    ASSERT_NE(&orrinAdsManager::Instance(hw.world()), nullptr); // spawns the process's manager
    ASSERT_NE(launch_state().ads.instance, nullptr);
    platform::AdService::initialize("42", false);
    // This and the next line leave an entry in ready and in fail_on_show, so the later checks that
    // both are empty have something to prove.
    platform::AdService::set_ready("video", false);
    platform::AdService::set_fail_on_show("video", true);
    platform::AdService::set_ad_length(1.0f);
    ASSERT_TRUE(platform::Browser::set_notice_host("https://example.org"));
    platform::Browser::set_opener([](const std::string&) { return true; });
    ws::AudioListener::set_volume(0.25f);
    Load_Text_Tennis::ReadyTime = 2.0f;
    PinSetterControl::FinalScore = 120;
    Bowling_Controller::goNext = Bowling_Controller::ResetAble = true;
    // The other modules' fields, by the launch state's own names (the
    // pointers are only compared, never followed).
    LaunchState& state = launch_state();
    // The address of the state serves as a handy non-null value; the reset must bring the pointer
    // back to null.
    state.running.GM = reinterpret_cast<Game_Manager*>(&state);
    state.boxing.Call = 3;
    state.boxing.noteSpeed = 400.0f;
    state.boxing.instance = reinterpret_cast<ObjectPoll*>(&state);
    state.vr.menu = {true, 4};
    state.vr.preview = {true, 5};

    // The single call under test. Nothing between here and the checks sets a value again, so what
    // they read is the reset's own work.
    reset_launch_state();

    // Passes only if all four are false; a failure does not tell which of them was still set.
    EXPECT_FALSE(UI_Manager::Sound_bool || UI_Manager::Test_bool || UI_Manager::Stat_bool || UI_Manager::FPS_bool);
    EXPECT_EQ(UI_Manager::AdPlayCount, 0);
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
    for (float f : {Graph_Manager::CalS, Graph_Manager::TimeS, Graph_Manager::TimeSS, Graph_Manager::RunS,
                    Graph_Manager::TennisS, Graph_Manager::BoxingS, Graph_Manager::BaseballS, Graph_Manager::BowlingS,
                    Graph_Manager::GolfS}) {
        EXPECT_EQ(f, 0.0f);
    }
    EXPECT_FALSE(Watch_Controller::WatchC);
    // The same flag read through its other class name, so both must agree after the reset.
    EXPECT_FALSE(ControlMode::WatchC);
    const AdSettings::Values& ads = AdSettings::current();
    EXPECT_EQ(ads.gameID, fresh.ads.settings.gameID);
    EXPECT_EQ(ads.testMode, fresh.ads.settings.testMode);
    EXPECT_EQ(ads.regularPlacementId, fresh.ads.settings.regularPlacementId);
    EXPECT_EQ(ads.rewardedVideoPlacementId, fresh.ads.settings.rewardedVideoPlacementId);
    EXPECT_EQ(ads.PlayVideoCount, fresh.ads.settings.PlayVideoCount);
    EXPECT_EQ(ads.PlayRewardedCount, fresh.ads.settings.PlayRewardedCount);
    EXPECT_EQ(launch_state().ads.instance, nullptr);
    EXPECT_FALSE(platform::AdService::is_initialized());
    EXPECT_TRUE(platform::AdService::game_id().empty());
    // The container itself must be empty: an entry for "video" that merely says false would not
    // count as a fresh launch.
    EXPECT_TRUE(launch_state().platform.ad_service.ready.empty());
    EXPECT_EQ(platform::AdService::ad_length(), fresh.platform.ad_service.ad_length);
    EXPECT_TRUE(launch_state().platform.ad_service.fail_on_show.empty());
    EXPECT_EQ(platform::Browser::notice_host(), platform::Browser::kDefaultNoticeHost);
    EXPECT_FALSE(launch_state().platform.browser.opener);
    EXPECT_EQ(ws::AudioListener::volume(), ws::AudioListener::kLaunchVolume);
    EXPECT_EQ(Load_Text_Tennis::ReadyTime, 0.0f);
    EXPECT_EQ(PinSetterControl::FinalScore, 0);
    EXPECT_FALSE(Bowling_Controller::goNext || Bowling_Controller::ResetAble);
    // The reference was bound before the reset, so these checks also rely on the reset refilling
    // the same object in place instead of putting another one there.
    EXPECT_EQ(state.running.GM, nullptr);
    EXPECT_EQ(state.boxing.Call, fresh.boxing.Call);
    EXPECT_EQ(state.boxing.noteSpeed, fresh.boxing.noteSpeed);
    EXPECT_EQ(state.boxing.instance, nullptr);
    // Both dwell records were given a set flag and a count, so each has to lose both.
    for (const LaunchState::Vr::Dwell* d : {&state.vr.menu, &state.vr.preview}) {
        EXPECT_FALSE(d->Hover_MB);
        EXPECT_EQ(d->ShotSN, 0);
    }
}

// The classes' statics are the launch state's fields, not copies of them.
TEST(LaunchState, TheClassesNamesAreItsFields) {
    // Addresses are compared, not values: a separate copy could hold an equal value by chance and
    // then drift apart at the next write or reset.
    EXPECT_EQ(&UI_Manager::Test_bool, &launch_state().shell.Test_bool);
    EXPECT_EQ(&Graph_Manager::GolfS, &launch_state().records.GolfS);
    // With the next line this ties three names to one flag, so a write through any of them is seen
    // by the others.
    EXPECT_EQ(&Watch_Controller::WatchC, &ControlMode::WatchC);
    EXPECT_EQ(&Watch_Controller::WatchC, &launch_state().input.WatchC);
    EXPECT_EQ(&AdSettings::current(), &launch_state().ads.settings);
    EXPECT_EQ(&Load_Text_Tennis::ReadyTime, &launch_state().tennis.ReadyTime);
    EXPECT_EQ(&PinSetterControl::FinalScore, &launch_state().bowling.FinalScore);
    EXPECT_EQ(&Bowling_Controller::ResetAble, &launch_state().bowling.ResetAble);
    // The volume is set through a function, so here the link is shown by writing 0.5 and finding
    // it in the launch state's field.
    ws::AudioListener::set_volume(0.5f);
    EXPECT_EQ(launch_state().engine.listener_volume, 0.5f);
    // Undoes the volume change, because the state belongs to the process and would carry over into
    // a later test run in it.
    reset_launch_state();
}

} // namespace
