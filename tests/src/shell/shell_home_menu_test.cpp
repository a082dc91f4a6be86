// The home menu: the stored tennis level, the counters, the sport buttons
// and their transition, quitting, and the back key.

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "src/shell/HomeMenu.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/platform/SceneTransition.h"
#include "tests/src/shell/shell_fixture.h"

namespace {

using shelltest::ShellWorld;

int stored_level() { return ws::Preferences::current().get_int("Level"); }

class HomeMenuTest : public ::testing::Test {
protected:
    void open_home() {
        ASSERT_TRUE(w.load(scene_names::kHomeMenu));
        w.step(2);
    }
    UI_Manager& manager() { return *w.component<UI_Manager>("UI_Manager"); }
    HomeMenu& home() { return *w.component<HomeMenu>("HomeMenu"); }
    // A stand-in for a sport scene that does not exist yet.
    void add_stub_scene(const char* name) {
        w.world().scenes().add(name, [name](ws::World& world) { world.create_object(std::string(name) + "_Stub"); });
    }

    ShellWorld w;
};

TEST_F(HomeMenuTest, EveryVisitLeavesTheTennisLevelAtOne) {
    ws::Preferences::current().set_int("Level", 7);
    open_home();
    EXPECT_EQ(stored_level(), 1);

    // Options and back: the second visit resets it again.
    ws::Preferences::current().set_int("Level", 5);
    ASSERT_TRUE(w.click("/Canvas/Game/Bar/Btn_Option"));
    w.step(2);
    ASSERT_EQ(w.world().scene_name(), scene_names::kHomeOption);
    EXPECT_EQ(stored_level(), 5);
    ASSERT_TRUE(w.click("/Canvas/Bar/Btn_Menu"));
    w.step(2);
    ASSERT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    EXPECT_EQ(stored_level(), 1);
}

// The advertisement counters are a tester's figures: hidden outside test
// mode, named for what they count in it.
TEST_F(HomeMenuTest, TheCounterLabelsShowOnlyInTestModeAndFollowTheCountersEveryFrame) {
    open_home();
    EXPECT_EQ(w.find("/Canvas/Counters"), nullptr) << "hidden outside test mode";
    UI_Manager::Test_bool = true;
    open_home();
    EXPECT_EQ(w.label("/Canvas/Counters/PlayCaption"), "Ad count: games");
    EXPECT_EQ(w.label("/Canvas/Counters/RewardCaption"), "Ad count: rewarded");
    EXPECT_EQ(w.label("m_OnCountPlay"), "0");
    UI_Manager::AdPlayCount = 3;
    manager().AddRewardCount();
    manager().AddRewardCount();
    w.step(1);
    EXPECT_EQ(w.label("m_OnCountPlay"), "3");
    EXPECT_EQ(w.label("m_OnCountRewarded"), "2");
}

TEST_F(HomeMenuTest, EachSportButtonIsBoundToItsHandlerAndItsScene) {
    const struct {
        const char* button;
        const char* scene;
    } sports[] = {{"Btn_Running", "Running_P3"}, {"Btn_Tennis", "Tennis_P3"},     {"Btn_Boxing", "Boxing_P2"},
                  {"Btn_Baseball", "Baseball_P1"}, {"Btn_Bowling", "Bowling_P1"}, {"Btn_Golf", "Golf_P1"}};
    for (const auto& s : sports) {
        if (!w.world().scenes().find(s.scene)) add_stub_scene(s.scene);
    }
    for (const auto& s : sports) {
        SCOPED_TRACE(s.button);
        open_home();
        const std::string path = std::string("/Canvas/Game/Sports/") + s.button;
        ws::Button* b = w.component<ws::Button>(path);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->listeners().size(), 1u);
        EXPECT_EQ(b->listeners()[0].handler, std::string("UI_Manager.") + s.button);
        ASSERT_TRUE(w.click(path));
        w.run_for(1.5);
        EXPECT_EQ(w.world().scene_name(), s.scene);
    }
}

TEST_F(HomeMenuTest, ASecondSportTapDuringTheTransitionStartsNoSecondLoad) {
    add_stub_scene("Tennis_P3");
    add_stub_scene("Golf_P1");
    open_home();
    ws::Log::clear_captured();
    ASSERT_TRUE(w.click("/Canvas/Game/Sports/Btn_Tennis"));
    w.run_for(0.2);
    // The cover takes the second tap; a handler called anyway is ignored.
    EXPECT_FALSE(w.click("/Canvas/Game/Sports/Btn_Golf"));
    manager().Btn_Golf();
    manager().Btn_Tennis();
    w.run_for(1.5);
    EXPECT_EQ(w.world().scene_name(), "Tennis_P3");
    EXPECT_EQ(ws::Log::count("Loaded scene \"Tennis_P3\""), 1u);
    EXPECT_EQ(ws::Log::count("Loaded scene \"Golf_P1\""), 0u);
    EXPECT_EQ(platform::SceneTransition::find(w.world())->started_count(), 1);
}

TEST_F(HomeMenuTest, ASportWithoutItsSceneLoadsNothing) {
    if (w.world().scenes().find("Baseball_P1")) GTEST_SKIP() << "the baseball scene exists";
    open_home();
    ASSERT_TRUE(w.click("/Canvas/Game/Sports/Btn_Baseball"));
    w.run_for(1.5);
    EXPECT_TRUE(ws::Log::contains("Scene \"Baseball_P1\" cannot be loaded"));
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
    EXPECT_FALSE(platform::SceneTransition::in_progress(w.world()));
}

TEST_F(HomeMenuTest, QuitEndsTheProgramAtOnceWithoutWaitingForTheClick) {
    open_home();
    ASSERT_TRUE(w.click("/Canvas/Game/Bar/Btn_Quit"));
    w.run_for(0.5); // the confirmation slides in
    ASSERT_EQ(w.panel_state("/Canvas/QuitMenu"), "Open");
    ASSERT_TRUE(w.click("/Canvas/QuitMenu/Card/Btn_Leave"));
    w.step(1);
    EXPECT_TRUE(w.world().has_quit());
    if (manager().SFXBtnClick) {
        const ws::NullAudioBackend* audio = ws::AudioSystem::of(w.world())->recording();
        ASSERT_NE(audio, nullptr);
        const ws::AudioPlayRecord* click = audio->last(manager().SFXBtnClick->name());
        ASSERT_NE(click, nullptr);
        EXPECT_GT(click->time + manager().SFXBtnClick->length(), w.world().time().unscaled_time);
    }
}

TEST_F(HomeMenuTest, StayClosesTheConfirmationAndReopensTheMenu) {
    open_home();
    ASSERT_TRUE(w.click("/Canvas/Game/Bar/Btn_Quit"));
    EXPECT_TRUE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_FALSE(w.panel_open("/Canvas/Game"));
    w.run_for(0.5);
    ASSERT_TRUE(w.click("/Canvas/QuitMenu/Card/Btn_Stay"));
    EXPECT_FALSE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_TRUE(w.panel_open("/Canvas/Game"));
    w.run_for(0.5);
    EXPECT_FALSE(w.world().has_quit());
    // The menu takes touches again once it is open.
    EXPECT_TRUE(w.click("/Canvas/Game/Bar/Btn_Quit"));
}

TEST(HomeMenuBackKey, HoldingItOnTheDeviceKeepsTheQuitPanelOpen) {
    ShellWorld w(shelltest::on(ws::Platform::Device));
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    HomeMenu& home = *w.component<HomeMenu>("HomeMenu");

    w.key_down(ws::KeyCode::Escape);
    w.step(3);
    EXPECT_TRUE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_FALSE(w.panel_open("/Canvas/Game"));
    // While the key is held, a button that closes the panel is undone next frame.
    home.ReGameMenu();
    w.step(1);
    EXPECT_TRUE(w.panel_open("/Canvas/QuitMenu"));

    // Released, the panel stays open until a button closes it.
    w.key_up(ws::KeyCode::Escape);
    w.run_for(1.0);
    EXPECT_TRUE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_EQ(w.panel_state("/Canvas/QuitMenu"), "Open");
    ASSERT_TRUE(w.click("/Canvas/QuitMenu/Card/Btn_Stay"));
    w.step(1);
    EXPECT_FALSE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_TRUE(w.panel_open("/Canvas/Game"));
}

TEST(HomeMenuBackKey, TheDesktopBuildIgnoresIt) {
    ShellWorld w(shelltest::on(ws::Platform::DesktopDev));
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(2);
    w.key_down(ws::KeyCode::Escape);
    w.step(10);
    EXPECT_FALSE(w.panel_open("/Canvas/QuitMenu"));
    EXPECT_TRUE(w.panel_open("/Canvas/Game"));
}

// One short press of the back key leaves the options or records screen; the
// menu that loads while the key is still down must not take the same press
// as a wish to leave the app. A new press does.
TEST(HomeMenuBackKey, ThePressThatLeftAScreenDoesNothingInTheMenu) {
    for (const char* from : {scene_names::kHomeOption, scene_names::kRecord}) {
        SCOPED_TRACE(from);
        ShellWorld w(shelltest::on(ws::Platform::Device));
        ASSERT_TRUE(w.load(from));
        w.step(2);
        w.key_down(ws::KeyCode::Escape);
        w.step(6); // a short press lasts about a tenth of a second
        w.key_up(ws::KeyCode::Escape);
        w.run_for(1.0);
        ASSERT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
        EXPECT_FALSE(w.panel_open("/Canvas/QuitMenu"));
        EXPECT_TRUE(w.panel_open("/Canvas/Game"));

        w.key_down(ws::KeyCode::Escape);
        w.step(2);
        EXPECT_TRUE(w.panel_open("/Canvas/QuitMenu")) << "a new press asks";
    }
}

} // namespace
