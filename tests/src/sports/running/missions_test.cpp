// Missions and the run menu: the texts, the progress over runs, rewards,
// the runner choice and price, the rewarded-advertisement counter, and the
// manager that lives across scenes.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneTransition.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/running/CoinSingleRun.h"
#include "src/sports/running/MenuMenu.h"
#include "src/sports/running/SingleRun.h"
#include "src/sports/running/TotalMeter.h"
#include "tests/src/sports/running/run_fixture.h"

namespace {

using running_test::RunScene;

// A mission of kind T with its target set, made in `world`.
template <class T>
T& mission(ws::World& world, int max, int reward = 100) {
    ws::GameObject& o = world.create_object("TestMission");
    T& m = o.add_component<T>();
    // Created draws a target and a reward of its own, so the fixed values have to be written after
    // it. In the other order the draw would overwrite them and the texts and sums checked below
    // would vary.
    m.Created();
    m.max = max;
    m.reward = reward;
    return m;
}

// Puts `m` in the manager's slot 0, in place of the drawn one.
void use_as_mission0(MissionBase& m) {
    // The manager stays alive across scene loads, and as its child the mission does too. The tests
    // rely on this when they read the same mission after loading the next scene.
    m.game_object().transform().set_parent(&Game_Manager::GM->transform());
    Game_Manager::GM->missions[0] = &m;
}

// Looked up afresh after a load, since each load of the menu scene builds its own MenuMenu.
MenuMenu* menu(wstest::HeadlessWorld& hw) { return hw.component<MenuMenu>(scenes::kMenuName); }

TEST(Missions, TextsWithGroupedNumbers) {
    wstest::HeadlessWorld hw;
    hw.load(scene_names::kRunningResult);
    ws::World& w = hw.world();
    EXPECT_EQ(mission<SingleRun>(w, 2000).GetMissionDescription(), " Run 2,000 m at a time.");
    EXPECT_EQ(mission<SingleRun>(w, 2000).GetMissionRun(), "2,000m\n one time.");
    EXPECT_EQ(mission<TotalMeter>(w, 10000).GetMissionDescription(), " Total 10,000 m run.");
    EXPECT_EQ(mission<TotalMeter>(w, 10000).GetMissionRun(), "10,000m\n total run.");
    EXPECT_EQ(mission<CoinSingleRun>(w, 300).GetMissionDescription(), " Collect 300 coins in one race.");
    EXPECT_EQ(mission<CoinSingleRun>(w, 300).GetMissionRun(), "300coins\nCollect");
    SingleRun& s = mission<SingleRun>(w, 2000);
    // Called for its side effect: it leaves the formatted target in maxString, which the next
    // check reads.
    s.GetMissionRun();
    EXPECT_EQ(s.maxString, "2,000") << "as last formatted";
}

TEST(Missions, TablesDrawOneRowForTargetAndReward) {
    wstest::HeadlessWorld hw;
    hw.load(scene_names::kRunningResult);
    // The draw is random, so it is repeated to make a target paired with the wrong reward likely
    // to show up.
    for (int i = 0; i < 40; ++i) {
        SingleRun& s = mission<SingleRun>(hw.world(), 0);
        // The helper has just put 0 and 100 over the first draw, so a second one is needed to get
        // a matching pair. The ratio tells whether both came from one row: a single run pays a
        // tenth of its metres, a total a twentieth, and a coin mission its own target.
        s.Created();
        EXPECT_EQ(s.reward * 10, s.max);
        TotalMeter& t = mission<TotalMeter>(hw.world(), 0);
        t.Created();
        EXPECT_EQ(t.reward * 20, t.max);
        CoinSingleRun& c = mission<CoinSingleRun>(hw.world(), 0);
        c.Created();
        EXPECT_EQ(c.reward, c.max);
        EXPECT_TRUE(c.max >= 100 && c.max <= 500 && c.max % 100 == 0) << c.max;
    }
}

TEST(Missions, TotalMeterAddsUpRunsAndTheMenuShowsTheSum) {
    RunScene run;
    TotalMeter& m = mission<TotalMeter>(run.hw.world(), 10000);
    use_as_mission0(m);
    // The run scene was already up when this mission took the slot, so the start of the run is
    // passed on by hand. The loads further down do it themselves.
    m.RunStart();
    run.runner->score = 1200.7f;
    run.hw.step();
    EXPECT_EQ(m.currentProgress, 1200);

    run.hw.load(scene_names::kRunningAlias); // the next run, by the menu's name for it
    run.hw.step();
    auto* runner = run.hw.component<Running_Controller>(scenes::kRunnerPath);
    runner->score = 900.2f;
    run.hw.step();
    // The start of the second run moves the first run's 1200 m into progress, and currentProgress
    // counts from zero again. Both drop the fraction, 1200.7 to 1200 and 900.2 to 900, before they
    // are added.
    EXPECT_EQ(m.progress, 1200);
    EXPECT_EQ(m.currentProgress, 900);
    EXPECT_EQ(Game_Manager::GM->GetMission(0), &m) << "the run scene's own manager removed itself";

    run.hw.load(scene_names::kRunningResult);
    run.hw.step();
    EXPECT_EQ(m.currentProgress, 900) << "the values stay once the run is gone";
    // 1200 from the first run plus 900 from the second. The sum is shown plain and the target
    // grouped.
    EXPECT_EQ(run.hw.label(scenes::kMenuProgressPath), "2100 / 10,000");
}

TEST(Missions, ASingleRunDoneButNotCollectedStartsAgainNextRun) {
    RunScene run;
    SingleRun& m = mission<SingleRun>(run.hw.world(), 1000);
    use_as_mission0(m);
    m.RunStart();
    // Exactly the target, which already counts as complete.
    run.runner->score = 1000.0f;
    run.hw.step();
    EXPECT_TRUE(m.GetMissionComplete());
    run.hw.load(scene_names::kRunning);
    run.hw.step();
    // Unlike a total, a single run carries nothing over: starting the next run clears the
    // progress, and with it a completion whose reward was not collected.
    EXPECT_EQ(m.progress, 0);
    EXPECT_FALSE(m.GetMissionComplete());
}

TEST(Missions, UnderWatchControlBothCollectCoins) {
    wstest::HeadlessWorld hw;
    // Set before the load, because the manager picks the kinds of its missions while the scene
    // comes up.
    Watch_Controller::WatchC = true;
    hw.load(scene_names::kRunning);
    for (int i = 0; i < Game_Manager::kMissions; ++i) {
        EXPECT_EQ(Game_Manager::GM->GetMission(i)->missionType, MissionType::CoinSingleRun);
        EXPECT_EQ(Game_Manager::GM->GetMission(i)->game_object().name(), "Mission" + std::to_string(i));
    }
}

// The menu with a saved purse and runner, and mission 0 of the given
// reward, complete or not.
struct Menu {
    // Loads the menu twice. The first load brings up the manager, so that there is a slot to put
    // the mission in; the second opens a menu that reads the counter, the mission and the saved
    // record prepared in between. Values set after the constructor need reopen() to be seen.
    Menu(int purse, int runner, int reward, bool complete, int adRewarded = 0) {
        hw.load(scene_names::kRunningResult);
        UI_Manager::AdRewardedCount = adRewarded;
        SingleRun& m = mission<SingleRun>(hw.world(), 1000, reward);
        use_as_mission0(m);
        m.progress = complete ? 1000 : 10;
        GameData d;
        d.totalCoins = purse;
        d.chrIndex = runner;
        SaveSystem::SavePlayer(d);
        hw.load(scene_names::kRunningResult);
        hw.step();
        mm = menu(hw);
    }
    // The menu opened again (the missions live on in the manager).
    void reopen() {
        hw.load(scene_names::kRunningResult);
        hw.step();
        // The old pointer belonged to the scene just replaced and must not be used after the load.
        mm = menu(hw);
    }
    wstest::HeadlessWorld hw;
    MenuMenu* mm = nullptr;
};

TEST(RunMenu, RunnerOneDoublesTheReward) {
    Menu menu(1000, 1, 300, false);
    EXPECT_EQ(menu.hw.label(scenes::kMenuRewardPath), "Reward :600");
    EXPECT_EQ(menu.hw.label(scenes::kMenuChrCostPath), "- 100");
    EXPECT_EQ(menu.hw.find(scenes::kMenuRewardButtonPath), nullptr) << "nothing to collect yet";
}

TEST(RunMenu, ACompletedMissionPaysDoubleForRunnerOneAndIsReplaced) {
    Menu menu(1000, 1, 300, true, 1);
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0) << "a completed mission resets the counter when shown";
    ASSERT_NE(menu.hw.find(scenes::kMenuRewardButtonPath), nullptr);
    EXPECT_EQ(menu.hw.label(scenes::kMenuButtonRewardPath), "600");
    EXPECT_EQ(menu.hw.label(scenes::kMenuRewardPath), "");
    EXPECT_NE(menu.hw.world().find_with_tag(scenes::kCelebrationTag), nullptr);

    MissionBase* before = Game_Manager::GM->GetMission(0);
    menu.mm->GetReward(0);
    // The record gets the whole sum at once, 1000 + 2 x 300, while the label takes time to count
    // up to it. That is why the label is read after a second has run.
    EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 1600);
    menu.hw.run_for(1.0); // the purse counts up in 1 / animationTime s
    EXPECT_EQ(menu.hw.label(scenes::kMenuPursePath), "1,600");
    EXPECT_EQ(menu.hw.find(scenes::kMenuRewardButtonPath), nullptr);
    EXPECT_NE(Game_Manager::GM->GetMission(0), before) << "a new mission";
    EXPECT_EQ(menu.hw.world().find_with_tag(scenes::kCelebrationTag), nullptr);
}

TEST(RunMenu, ChangeCharacterWrapsAndShowsThePrice) {
    Menu menu(0, 1, 100, false);
    // There are two runners, so 1 + 1 wraps to 0, and further down 0 - 1 wraps to 1. Runner 0 is
    // free and shows neither price nor coin.
    menu.mm->ChangeCharacter(1);
    EXPECT_EQ(menu.mm->characterIndex, 0) << "past the last runner to the first";
    EXPECT_EQ(menu.hw.label(scenes::kMenuChrCostPath), "");
    EXPECT_EQ(menu.hw.find(scenes::kMenuCoinImagePath), nullptr);
    EXPECT_NE(menu.hw.find(scenes::kMenuCharacterPaths[0]), nullptr);
    EXPECT_EQ(menu.hw.find(scenes::kMenuCharacterPaths[1]), nullptr);
    menu.mm->ChangeCharacter(-1);
    EXPECT_EQ(menu.mm->characterIndex, 1) << "below the first to the last";
    EXPECT_EQ(menu.hw.label(scenes::kMenuChrCostPath), "- 100");
    menu.mm->StartRun(); // too few coins: the choice is not written
    EXPECT_EQ(SaveSystem::LoadPlayer().chrIndex, 1) << "as the fixture saved it";
}

// With the rewarded card due, "Run!" neither charges nor runs: it says what
// the card gives and offers it again; skipped, the next press does the same
// (never nothing); watched to the end, the next press runs.
TEST(RunMenu, WithTheRewardedCardDueRunSaysWhyAndOffersItUntilWatched) {
    // The service has to be ready before the menu opens, because with the counter at 2 the card
    // comes up by itself within the first frames.
    platform::AdService::set_ready(AdSettings::current().rewardedVideoPlacementId, true);
    platform::AdService::set_ad_length(1.0f);
    platform::AdService::set_skip_after(0.2f);
    Menu menu(150, 1, 100, false, 2);
    menu.hw.step(2);
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(platform::AdService::is_showing()) << press;
        // Past the 0.2 s after which the card can be skipped, but short of its full second, so
        // this is a skip and not a finished view.
        menu.hw.run_for(0.3);
        menu.hw.component<ws::Button>(std::string(platform::AdService::kSkipPath))->click();
        menu.hw.step(2);
        ASSERT_FALSE(platform::AdService::is_showing()) << "skipped";
        // The purse of 150 covers the price of 100, so the card still due is what holds the run
        // back here.
        menu.mm->StartRun();
        EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 150) << "not charged for a run that does not start";
        EXPECT_EQ(UI_Manager::AdRewardedCount, 2) << press;
        EXPECT_EQ(menu.hw.label("/Canvas/RunNote"), MenuMenu::kWatchAdNote);
        EXPECT_FALSE(platform::SceneTransition::in_progress(menu.hw.world()));
        // The press asks for the card and it is up a frame later, which is also what the next pass
        // of the loop expects to find.
        menu.hw.step();
        EXPECT_TRUE(platform::AdService::is_showing()) << "the card again, press " << press;
    }
    // The card on screen is the one offered by the second press. Running past its full length
    // before closing it is what clears the counter, which both skips left at 2.
    menu.hw.run_for(platform::AdService::ad_length() + 0.1); // watched to the end
    ws::Button* close = menu.hw.component<ws::Button>(std::string(platform::AdService::kClosePath));
    ASSERT_NE(close, nullptr);
    close->click();
    menu.hw.step(2);
    EXPECT_FALSE(platform::AdService::is_showing());
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
    menu.mm->StartRun();
    EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 50) << "charged once the run starts";
    EXPECT_TRUE(platform::SceneTransition::in_progress(menu.hw.world()));
    // The scene changes at the end of a transition, so the new name can be read after it has had
    // time to finish.
    menu.hw.run_for(2.0);
    EXPECT_EQ(menu.hw.world().scene_name(), scene_names::kRunning);
}

TEST(RunMenu, TooFewCoinsSaysWhy) {
    Menu menu(50, 1, 100, false);
    UI_Manager::AdRewardedCount = 0;
    menu.mm->StartRun();
    EXPECT_EQ(UI_Manager::AdRewardedCount, 0);
    EXPECT_FALSE(platform::SceneTransition::in_progress(menu.hw.world()));
    EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 50);
    EXPECT_EQ(menu.hw.label("/Canvas/RunNote"), "Not enough coins: this runner costs 100, the purse holds 50");
}

// The paid runner is paid on every path into a run: chosen here and left by
// Home, it is not in the save file; a paid run spends it as it starts.
TEST(RunMenu, ThePaidRunnerIsPaidOnEveryPathIntoARun) {
    {
        Menu menu(500, 0, 100, false);
        menu.mm->ChangeCharacter(1);
        // Saving the record here must leave out the runner chosen on screen, or leaving by Home
        // would keep a paid runner without the price being taken.
        menu.mm->Reload(0); // "New" saves the record
        EXPECT_EQ(SaveSystem::LoadPlayer().chrIndex, 0) << "chosen, not paid";
        menu.mm->EndRun();
        menu.hw.step();
    }
    {
        Menu menu(500, 0, 100, false);
        menu.mm->ChangeCharacter(1);
        menu.mm->StartRun();
        // Price and choice are written together when the run is accepted: 500 - 100 leaves 400,
        // and the file names runner 1 until the run scene takes it over.
        EXPECT_EQ(SaveSystem::LoadPlayer().chrIndex, 1);
        EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 400);
        menu.hw.run_for(2.0);
        ASSERT_EQ(menu.hw.world().scene_name(), scene_names::kRunning);
        menu.hw.step(2);
        // The run keeps runner 1 in its own copy of the record while the file goes back to 0, so
        // the following run has to be paid for again.
        EXPECT_EQ(SaveSystem::LoadPlayer().chrIndex, 0) << "spent as the run starts";
        EXPECT_EQ(menu.hw.component<Running_Controller>(scenes::kRunnerPath)->gameData.chrIndex, 1)
            << "this run has it";
    }
}

// A completed mission pays the bonus of the runner that ran it, once:
// switching runner before Collect changes nothing.
TEST(RunMenu, SwitchingRunnerBeforeCollectDoesNotDoubleTheReward) {
    Menu menu(1000, 0, 300, true);
    // The bonus follows the runner of the last run, here runner 0, so the reward stays at 300.
    // Where no last run is recorded, as in the test that pays 600, the saved runner decides.
    launch_state().running.hasLastRun = true;
    launch_state().running.lastRunner = 0;
    menu.reopen();
    EXPECT_EQ(menu.hw.label(scenes::kMenuButtonRewardPath), "300");
    menu.mm->ChangeCharacter(1);
    EXPECT_EQ(menu.hw.label(scenes::kMenuButtonRewardPath), "300");
    menu.mm->GetReward(0);
    EXPECT_EQ(SaveSystem::LoadPlayer().totalCoins, 1300);
}

TEST(RunMenu, ShowsTheLastRunBesideTheTotals) {
    {
        Menu menu(10, 0, 100, false);
        EXPECT_EQ(menu.hw.label("/Canvas/Distance/LastRun"), "Last run: none yet");
    }
    Menu menu(10, 0, 100, false);
    launch_state().running.hasLastRun = true;
    // The fraction is cut off, not rounded: 1523.9 shows as 1,523.
    launch_state().running.lastRunMetres = 1523.9f;
    launch_state().running.lastRunCoins = 12;
    menu.reopen();
    EXPECT_EQ(menu.hw.label("/Canvas/Distance/LastRun"), "Last run: 1,523 m");
    EXPECT_EQ(menu.hw.label("/Canvas/Purse/LastCoins"), "Last run: +12");
}

TEST(RunMenu, ShowsTheTotalDistanceRoundedDownAndGoesHome) {
    wstest::HeadlessWorld hw;
    GameData d;
    d.totalScore = 12345.9f;
    // Saved once the world exists, since its data folder holds the record, and before the load in
    // which the menu reads it.
    SaveSystem::SavePlayer(d);
    hw.load(scene_names::kRunningResult);
    hw.step();
    EXPECT_EQ(hw.label(scenes::kMenuRunTextPath), "12,345 m ");
    menu(hw)->EndRun();
    hw.step();
    EXPECT_EQ(hw.world().scene_name(), scene_names::kHomeMenu);
    EXPECT_NE(Game_Manager::GM, nullptr) << "the manager outlives the menu";
}

} // namespace
