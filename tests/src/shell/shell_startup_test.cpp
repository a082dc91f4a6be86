// From launch to the home menu: the logo's timer, the title, the scene
// table's names.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/shell/alramStart1.h"
#include "tests/src/shell/shell_fixture.h"
#include "tests/support/program_runner.h"

namespace {

using shelltest::ShellWorld;

TEST(StartUp, TheLogoLoadsTheTitleFiveSecondsIn) {
    ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kLogo));
    // The two waits bracket the five seconds: nothing at 4.9 s, loaded by 5.1 s.
    w.run_for(4.9);
    EXPECT_FALSE(ws::Log::contains("Loaded scene \"title\""));
    w.run_for(0.2);
    EXPECT_TRUE(ws::Log::contains("Loaded scene \"title\""));
    EXPECT_EQ(w.world().scene_requested_name(), "title");
}

TEST(StartUp, TheLogoPlaysItsJingleThenLoopsTheMusicOnTheCamera) {
    ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kLogo));
    w.step(1);
    ws::GameObject* camera = w.world().find_with_tag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform().position(), ws::Vector3::zero());
    ws::AudioSource& source = *camera->get_component<ws::AudioSource>();
    const alramStart1& sound = *w.component<alramStart1>("Logo_Manager");
    ASSERT_TRUE(sound.LogoSong && sound.BGM);
    EXPECT_EQ(source.clip, sound.LogoSong);
    EXPECT_FALSE(source.loop);

    // Waits out the jingle itself plus a small margin, so the test holds for a clip of another
    // length.
    w.run_for(sound.LogoSong->length() + 0.05);
    EXPECT_EQ(source.clip, sound.BGM);
    EXPECT_TRUE(source.loop);
    EXPECT_TRUE(source.is_playing());
    // The source's clip shows only what is set on it; the recording backend shows that the music
    // was really started, and at what volume.
    const ws::AudioPlayRecord* music = ws::AudioSystem::of(w.world())->recording()->last(sound.BGM->name());
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

// Runs the built program as a separate process, so the launch options and the log file are tested
// along with the timer.
TEST(StartUp, TheProgramFromTheLogoReachesTheTitle) {
    const std::string dir = wstest::make_temp_dir("shell-run");
    const std::string log = dir + "/run.log";
    // The 5.5 seconds leave half a second after the expected load. Data and log go into the
    // temporary directory, apart from those of other runs.
    const wstest::ProgramResult run = wstest::run_wristsports(
        {"--headless", "--scene", "00_Logo", "--seconds", "5.5", "--data-dir", dir + "/d", "--log-file", log});
    EXPECT_EQ(run.status, 0) << run.out;

    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string out = text.str();
    const size_t at = out.find("Loaded scene \"title\"");
    ASSERT_NE(at, std::string::npos) << out;
    // The line's clock prefix ("[    5.017] ...") says about five seconds.
    const size_t line_start = out.rfind('\n', at) == std::string::npos ? 0 : out.rfind('\n', at) + 1;
    double clock = -1.0;
    // The %lf skips the padding after the bracket, so "[    5.017]" reads as 5.017. A result other
    // than 1 means the line has no clock prefix.
    ASSERT_EQ(std::sscanf(out.c_str() + line_start, "[%lf]", &clock), 1) << out.substr(line_start, 80);
    EXPECT_NEAR(clock, 5.0, 0.1);
    // Reached only if no ASSERT above failed; after such a failure the directory and its log
    // remain to be looked at.
    std::filesystem::remove_all(dir);
}

TEST(StartUp, StartOnTheTitleOpensTheHomeMenu) {
    ShellWorld w;
    ASSERT_TRUE(w.load("title"));
    w.step(2);
    ASSERT_TRUE(w.click("/Canvas/Btn_Start"));
    // The click only asks for the scene; the step carries out the change.
    w.step(1);
    EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu);
}

TEST(StartUp, ReturnOrSpaceOnTheTitleOpensTheHomeMenu) {
    for (const ws::KeyCode key : {ws::KeyCode::Return, ws::KeyCode::Space}) {
        // A fresh world for each key, because the first key already leaves the title.
        ShellWorld w;
        ASSERT_TRUE(w.load("title"));
        w.step(2);
        w.press(key);
        w.step(1);
        EXPECT_EQ(w.world().scene_name(), scene_names::kHomeMenu) << ws::key_name(key);
    }
}

TEST(StartUp, BothTitleNamesBuildTheOneTitleScene) {
    ShellWorld w;
    ASSERT_TRUE(w.load(scene_names::kHomeMenu));
    w.step(1);
    w.component<UI_Manager>("UI_Manager")->Main_Title();
    w.step(1);
    EXPECT_EQ(w.world().scene_name(), "title");
    // scene_name() gives the scene that was built, scene_requested_name() the name it was asked
    // for by. Here they differ, which shows that "0_Title" is a second name for "title".
    EXPECT_EQ(w.world().scene_requested_name(), "0_Title");
    EXPECT_NE(w.find("/Canvas/Btn_Start"), nullptr);
}

} // namespace
