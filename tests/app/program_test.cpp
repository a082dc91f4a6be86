// The headless program: its options, input scripts and subcommands, run as
// a real process.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/storage/preferences.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

using Result = wstest::ProgramResult;

Result run(const std::vector<std::string>& args) { return wstest::run_wristsports(args); }

std::string write_script(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << text;
    return path;
}

TEST(Program, HeadlessRunForTwoSecondsExitsZero) {
    const std::string dir = wstest::make_temp_dir();
    const Result r = run({"--headless", "--seconds", "2", "--data-dir", dir});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Loaded scene"), std::string::npos);
}

TEST(Program, HelpExplainsEveryOption) {
    const Result r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--data-dir", "--scene", "--input", "--seconds", "--dt", "--realtime",
                            "--seed", "--width", "--height", "--viewer", "--platform", "--watch", "--log-file",
                            "scene-tree"}) {
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
    }
}

TEST(Program, BadScriptLineStopsBeforeTheFirstFrameWithExitTwo) {
    const std::string dir = wstest::make_temp_dir();
    const std::string script = write_script(dir, "# fine\n0.5 key down Up\n1.0 key sideways Up\n");
    const Result r = run({"--headless", "--seconds", "1", "--data-dir", dir, "--input", script});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(script + ":3:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("down or up"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Loaded scene"), std::string::npos) << "no frame ran";
}

TEST(Program, ScriptDumpQuitAndMissingClickTarget) {
    const std::string dir = wstest::make_temp_dir();
    const std::string script = write_script(
        dir, "0.1 click /Canvas/Nothing\n0.15 click /Canvas/Title\n0.2 dump\n0.3 quit\n5.0 key down Up\n");
    const Result r = run({"--headless", "--scene", "Engine_Demo", "--data-dir", dir, "--log-file", dir + "/log.txt", "--input", script});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("label /Canvas/Title = Wristsports"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("click /Canvas/Nothing: no object at that path"), std::string::npos) << r.out;
    std::ifstream log(dir + "/log.txt");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("label /Canvas/Title = Wristsports"), std::string::npos);
}

TEST(Program, SceneTreeListsObjects) {
    const Result r = run({"scene-tree", "Engine_Demo"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("/Canvas/Title\tUntagged\t1\tText\t-"), std::string::npos) << r.out;
    EXPECT_NE(run({"scene-tree", "NoSuchScene"}).status, 0);

    // Looking at the records screen banks nothing into the store.
    const std::string dir = wstest::make_temp_dir();
    EXPECT_EQ(run({"scene-tree", "02_Record", "--data-dir", dir}).status, 0);
    EXPECT_EQ(run({"prefs", "--data-dir", dir}).out, "");
}

TEST(InputScript, ParsesEveryCommandAndReportsTheFirstBadLine) {
    const app::ParsedScript ok = app::parse_input_script(
        "# comment\n"
        "0.5 key down Up   # trailing comment\n"
        "1.0 touch begin 0 320 200\n"
        "1.2 tap 320 200\n"
        "2.0 click /Canvas/Game/Btn_Tennis\n"
        "3.0 gaze none\n"
        "4.0 watch OnTilt 0|5.5|0|5.5\n"
        "5.0 pause\n5.1 resume\n5.2 dump\n"
        "6.0 screenshot shot.png\n"
        "7 quit\n");
    ASSERT_FALSE(ok.error) << ok.error->message;
    ASSERT_EQ(ok.events.size(), 11u);
    EXPECT_EQ(ok.events[5].text, "OnTilt");
    EXPECT_EQ(ok.events[5].text2, "0|5.5|0|5.5");

    struct Bad {
        const char* text;
        int line;
        const char* says;
    };
    const Bad bad[] = {
        {"soon key down Up\n", 1, "time"},
        {"1.0 jump\n", 1, "unknown command"},
        {"\n1.0 key down Banana\n", 2, "unknown key"},
        {"1.0 touch begin x 1 2\n", 1, "touch id"},
        {"1.0 tap 1\n", 1, "tap X Y"},
        {"1.0 quit now\n", 1, "takes nothing"},
        {"-1 quit\n", 1, "time"},
    };
    for (const Bad& b : bad) {
        const app::ParsedScript p = app::parse_input_script(b.text);
        ASSERT_TRUE(p.error) << b.text;
        EXPECT_EQ(p.error->line, b.line) << b.text;
        EXPECT_NE(p.error->message.find(b.says), std::string::npos) << p.error->message;
    }
}

TEST(InputScript, TapIsDownOneFrameAndUpTheNext) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    app::ScriptPlayer player(app::parse_input_script("0.01 tap 100 50\n0.01 key down S\n").events);
    player.apply_due(0.02, hw.world(), {});
    hw.step();
    ASSERT_EQ(hw.input().touch_count(), 1);
    EXPECT_EQ(hw.input().get_touch(0).phase, ws::TouchPhase::Began);
    EXPECT_TRUE(hw.input().get_key_down(ws::KeyCode::S));
    hw.step();
    ASSERT_EQ(hw.input().touch_count(), 1);
    EXPECT_EQ(hw.input().get_touch(0).phase, ws::TouchPhase::Ended);
    EXPECT_FALSE(hw.input().get_key_down(ws::KeyCode::S));
    EXPECT_TRUE(hw.input().get_key(ws::KeyCode::S));
    hw.step();
    EXPECT_EQ(hw.input().touch_count(), 0);
}

} // namespace

namespace {

TEST(Program, PrefsListsWhatTheGameCommitted) {
    const std::string dir = wstest::make_temp_dir();
    {
        app::RunOptions o;
        o.data_dir = dir;
        wstest::HeadlessWorld hw(o);
        ws::Preferences::current().set_int("Level", 3);
        ws::Preferences::current().set_float("20261223C", 1.5f);
        ws::Preferences::current().save();
    }
    Result all = run({"prefs", "--data-dir", dir});
    EXPECT_EQ(all.status, 0) << all.out;
    EXPECT_NE(all.out.find("20261223C\tfloat\t1.5\n"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("Level\tint\t3\n"), std::string::npos) << all.out;
    Result one = run({"prefs", "Level", "--data-dir", dir});
    EXPECT_EQ(one.out, "Level\tint\t3\n");
    EXPECT_EQ(run({"prefs", "Missing", "--data-dir", dir}).status, 1);
}

} // namespace
