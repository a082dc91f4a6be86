// The headless program: its options, input scripts and subcommands, run as
// a real process.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "app/input_script.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

using Result = wstest::ProgramResult;

Result run(const std::vector<std::string>& args) { return wstest::run_wristsports(args); }

// The same with the arguments written as one line: words split at spaces,
// '' stands for an empty word (no shell is involved).
Result run_line(const std::string& line) {
    // Runs of spaces make no empty words, so "--seed ''" gives two arguments: "--seed" and an
    // empty string.
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        // The last word has no space after it; find then gives npos, and the minimum turns that
        // into the line's length, which ends the loop.
        const size_t end = std::min(line.find(' ', i), line.size());
        const std::string word = line.substr(i, end - i);
        // Quotes count only as a whole word of two. An argument with a space in it cannot be
        // written this way and has to go through run().
        args.push_back(word == "''" ? std::string() : word);
        i = end;
    }
    return run(args);
}

std::string write_script(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/script.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the program opens the script.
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
    // A good run prints this same text, as the two-second run above checks, so its absence shows
    // that no scene was loaded.
    EXPECT_EQ(r.out.find("Loaded scene"), std::string::npos) << "no frame ran";
}

TEST(Program, ScriptDumpQuitAndMissingClickTarget) {
    const std::string dir = wstest::make_temp_dir();
    // The click at 0.1 has no target, yet the run goes on: the dump at 0.2 still prints the label
    // and the exit status stays 0. The quit at 0.3 comes well before the key at 5.0.
    const std::string script = write_script(
        dir, "0.1 click /Canvas/Nothing\n0.15 click /Canvas/Title\n0.2 dump\n0.3 quit\n5.0 key down Up\n");
    const Result r = run({"--headless", "--scene", "Engine_Demo", "--data-dir", dir, "--log-file", dir + "/log.txt", "--input", script});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("label /Canvas/Title = Wristsports"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("click /Canvas/Nothing: no object at that path"), std::string::npos) << r.out;
    std::ifstream log(dir + "/log.txt");
    // The extra parentheses round the first iterator are needed: without them the line declares a
    // function instead of a string.
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("label /Canvas/Title = Wristsports"), std::string::npos);
}

TEST(Program, SceneTreeListsObjects) {
    // A folder of its own: the user's store may be in use by another run.
    const std::string dir = wstest::make_temp_dir();
    const Result r = run({"scene-tree", "Engine_Demo", "--data-dir", dir});
    EXPECT_EQ(r.status, 0) << r.out;
    // The tabs are part of the expected text, so a change to the separator or the order of the
    // columns fails here.
    EXPECT_NE(r.out.find("/Canvas/Title\tUntagged\t1\tText\t-"), std::string::npos) << r.out;
    EXPECT_NE(run({"scene-tree", "NoSuchScene", "--data-dir", dir}).status, 0);

    // Looking at the records screen banks nothing into the store.
    EXPECT_EQ(run({"scene-tree", "02_Record", "--data-dir", dir}).status, 0);
    // Has to follow the records listing on the same folder: the empty output shows that building
    // that screen's scene stored no key.
    EXPECT_EQ(run({"prefs", "--data-dir", dir}).out, "");
}

TEST(InputScript, ParsesEveryCommandAndReportsTheFirstBadLine) {
    // Twelve commands follow one comment line, which makes no event. Events keep the order of the
    // text, so the watch line is event 5 and the pad line event 10.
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
        "6.5 pad down RT\n"
        "7 quit\n");
    ASSERT_FALSE(ok.error) << ok.error->message;
    // Stops the test on a wrong count, because the checks below index into the list.
    ASSERT_EQ(ok.events.size(), 12u);
    EXPECT_EQ(ok.events[10].pad, ws::PadButton::RightTrigger);
    // A watch line is split in two: the message name goes to text, and the payload with its bars
    // is kept as written in text2.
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
        {"1.0 pad down Z\n", 1, "unknown gamepad button"},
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
    // Both events fall at 0.01, so the single apply_due call at 0.02 plays them together. The
    // touch still ends on the second frame without another call, so a tap brings its own release.
    app::ScriptPlayer player(app::parse_input_script("0.01 tap 100 50\n0.01 key down S\n").events);
    player.apply_due(0.02, hw.world(), {});
    hw.step();
    ASSERT_EQ(hw.input().touch_count(), 1);
    EXPECT_EQ(hw.input().get_touch(0).phase, ws::TouchPhase::Began);
    EXPECT_TRUE(hw.input().get_key_down(ws::KeyCode::S));
    hw.step();
    ASSERT_EQ(hw.input().touch_count(), 1);
    EXPECT_EQ(hw.input().get_touch(0).phase, ws::TouchPhase::Ended);
    // The key-down edge lasts one frame, while the key itself stays held because the script has no
    // line that lets it go.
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
        // The inner block ends the world before the program is started on the same folder, so the
        // listing shows what save() wrote and not values in this process's memory.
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
    // With a key named, the output must be that one line and nothing else, hence the exact
    // comparison.
    EXPECT_EQ(one.out, "Level\tint\t3\n");
    // A key that is not stored gives 1, apart from the 2 of bad usage.
    EXPECT_EQ(run({"prefs", "Missing", "--data-dir", dir}).status, 1);
}

} // namespace

namespace {

// Bad input of every kind the program reads: it stops before the first
// frame with exit status 2 and one short message that says where, and
// never crashes, hangs or reads without end.
TEST(BadInput, EveryBadOptionScriptOrReplayStopsWithExitTwoAndSaysWhere) {
    const std::string dir = wstest::make_temp_dir();
    // Writes the bytes unchanged and returns the full path, which the cases use both as the
    // argument and as the start of the expected message.
    const auto file = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // One line of about 10 MiB. It starts as a proper key command, so the length of the line must
    // be reported and not an unknown key.
    const std::string long_line = file("long_line.txt", "0.5 key down " + std::string(10u << 20, 'A') + "\n");
    // Short enough to pass the line limit, so it gets as far as the command lookup; the message
    // may quote only part of the 4000 letters.
    const std::string long_word = file("long_word.txt", "0.5 " + std::string(4000, 'W') + "\n");
    const std::string nan_time = file("nan_time.txt", "0.1 key down Up\nnan quit\n");
    const std::string nan_tap = file("nan_tap.txt", "0.1 tap nan 10\n");
    // 1e30 is a finite number, so a test for nan or infinity alone would let this tap through.
    const std::string far_tap = file("far_tap.txt", "0.1 tap 10 1e30\n");
    // Both values lie below the largest float, about 3.4e38, so each is finite on its own and must
    // be refused for its size.
    const std::string huge_tilt = file("huge_tilt.txt", "0.1 watch OnTilt 3e38|-3e38|0|0\n");
    static const char kBinaryBytes[] = "0.1 OnTilt 0|1|0|1\n0.2 On\x01\x02Tilt\n";
    const std::string binary = file("binary.txt", std::string(kBinaryBytes, sizeof kBinaryBytes - 1));
    const std::string replay_nan = file("replay_nan.txt", "0.1 OnTilt 0|1|0|1\nnan OnSnap\n");
    // A named pipe with no writer: reading it once blocked the start for ever.
    const std::string fifo = dir + "/fifo";
    ::mkfifo(fifo.c_str(), 0600);
    // The cases are appended to this, so it ends in a space. It already sets --seconds and
    // --data-dir: cases that give those again check that a repeated option is still validated.
    const std::string base = "--headless --seconds 1 --data-dir " + dir + " ";
    struct Case {
        std::string args;
        std::string says;
    };
    // /dev/zero has no end, so reading must stop at a size limit. /dev/full opens normally but
    // refuses each write, so opening the log is not proof enough that it works. The scene name of
    // 100,000 letters stays under Linux's limit of 128 KiB for one argument.
    const Case cases[] = {
        {"--dt nan", "--dt"},
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--width wide", "--width"},
        {"--platform phone", "--platform"},
        {"--no-such-option", "no-such-option"},
        {"--data-dir ''", "--data-dir"},
        {"--log-file ''", "--log-file"},
        {"--log-file /dev/full", "cannot write the log file /dev/full"},
        {"--input /dev/zero", "larger than"},
        {"--input " + long_line, long_line + ":1: the line is longer than"},
        {"--input " + long_word, long_word + ":1: unknown command \"WWWW"},
        {"--input " + nan_time, nan_time + ":2:"},
        {"--input " + nan_tap, nan_tap + ":1: tap needs X and Y"},
        {"--input " + far_tap, far_tap + ":1: tap needs X and Y"},
        {"--input " + huge_tilt, huge_tilt + ":1:"},
        {"--watch replay:/dev/zero", "larger than"},
        {"--watch replay:" + dir + "/missing.txt", "cannot read the watch replay"},
        {"--watch replay:" + binary, binary + ":2:"},
        {"--watch replay:" + replay_nan, replay_nan + ":2:"},
        {"--watch replay:" + long_line, long_line + ":1: the line is longer than"},
        {"--scene " + std::string(100000, 'S'), "no scene named"},
        {"--scene ''", "--scene"},
        {"--seed ''", "--seed"},
        {"--input " + fifo, "not a regular file"},
        {"--watch replay:" + fifo, "not a regular file"},
    };
    for (const Case& c : cases) {
        const Result r = run_line(base + c.args);
        const std::string shown = r.out.substr(0, 300);
        // The checks in this loop are EXPECT, so one failing case does not hide the rest. The
        // shown text is cut because an argument or a message may be very long.
        EXPECT_EQ(r.status, 2) << c.args.substr(0, 80) << "\n" << shown;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args.substr(0, 80) << "\n" << shown;
        // Echoing the 4000-letter command or the 100,000-letter scene name in full would break
        // this bound.
        EXPECT_LT(r.out.size(), 1000u) << "a hostile token is cut in the message: " << shown;
        EXPECT_EQ(r.out.find("Loaded scene"), std::string::npos) << "no frame ran: " << shown;
    }
    std::filesystem::remove_all(dir);
}

TEST(BadInput, HelpTellsTheExitStatusOfBadUsage) {
    const Result r = run_line("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("2 bad usage"), std::string::npos) << r.out;
}

TEST(BadInput, LinesOfOnlyBlanksAreSkippedWhateverTheBlank) {
    // A line of a vertical tab or a form feed once indexed an empty word list.
    for (const char* blank : {"\v", "\f", " \v\f\t\r", "\f# a comment"}) {
        // Vertical tabs and form feeds must also separate words: "\v0.2\fdump" reads as the time
        // 0.2 and the command dump. With the quit line that makes two events, whichever blank line
        // stands between them.
        const app::ParsedScript p = app::parse_input_script(std::string("0.1 quit\n") + blank + "\n\v0.2\fdump\n");
        ASSERT_FALSE(p.error) << p.error->message;
        ASSERT_EQ(p.events.size(), 2u);
        EXPECT_EQ(p.events[1].kind, app::ScriptEvent::Kind::Dump);
    }
    const std::string dir = wstest::make_temp_dir();
    // The same blanks through the real program: two blank lines, then a quit that must still be
    // reached.
    const Result r = run_line("--headless --seconds 0.5 --data-dir " + dir + " --input " +
                         write_script(dir, "\v\n\f\n0.2 quit\n"));
    EXPECT_EQ(r.status, 0) << r.out;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// The listings never claim "nothing stored" over data they cannot read.
TEST(BadStore, ListingsOfAStoreThatCannotBeReadSaySoAndFail) {
    const std::string dir = wstest::make_temp_dir();
    const std::string file = dir + "/prefs.sqlite3";
    // Kept in a variable so that the file can be compared with it byte for byte after the
    // listings.
    const std::string junk(5000, 'q');
    std::ofstream(file, std::ios::binary) << junk;
    for (const char* command : {"prefs", "records", "records --csv", "scene-tree 02_Record"}) {
        const Result r = run_line(std::string(command) + " --data-dir " + dir);
        // Unreadable data gives 1, not the 2 of bad usage: the command line itself was fine.
        EXPECT_EQ(r.status, 1) << command << ": " << r.out;
        EXPECT_NE(r.out.find("cannot read the stored data: " + file + " is damaged"), std::string::npos)
            << command << ": " << r.out;
        EXPECT_EQ(r.out.find("No days recorded"), std::string::npos) << command;
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk) << "a listing moves and writes nothing";

    std::filesystem::remove(file);
    // The file has to be removed first, as a folder cannot be made over it. The message is then
    // checked only up to its common start, since a folder is not a damaged file.
    std::filesystem::create_directory(file); // a folder in the way
    const Result r = run_line("prefs --data-dir " + dir);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("cannot read the stored data"), std::string::npos) << r.out;

    // Nothing stored yet is fine, and creates nothing.
    const std::string empty = wstest::make_temp_dir();
    // A folder without a store counts as no data: status 0 and the plain message. The file check
    // after it shows that a listing does not create the database.
    const Result none = run_line("records --data-dir " + empty);
    EXPECT_EQ(none.status, 0) << none.out;
    EXPECT_NE(none.out.find("No days recorded"), std::string::npos) << none.out;
    EXPECT_FALSE(std::filesystem::exists(empty + "/prefs.sqlite3"));
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(empty);
}

// The game itself sets a damaged store aside, starts afresh and plays on.
TEST(BadStore, TheGameMovesADamagedStoreAsideAndPlaysOn) {
    const std::string dir = wstest::make_temp_dir();
    std::ofstream(dir + "/prefs.sqlite3", std::ios::binary) << std::string(5000, 'q');
    const Result r = run_line("--headless --seconds 1 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.out;
    // The text in brackets is SQLite's own. The match stops at "damaged-" because the rest of the
    // new name is not fixed here.
    EXPECT_NE(r.out.find("is damaged (file is not a database); it was moved aside to " + dir + "/prefs.sqlite3.damaged-"),
              std::string::npos)
        << r.out;
    // The same listing fails with 1 on a damaged store, so a 0 here shows that the game left a
    // readable one, or none, in its place.
    EXPECT_EQ(run_line("prefs --data-dir " + dir).status, 0);
    std::filesystem::remove_all(dir);
}

TEST(BadStore, ARecordThatIsNotANumberShowsAsZeroAndIsReported) {
    const std::string dir = wstest::make_temp_dir();
    {
        app::RunOptions o;
        o.data_dir = dir;
        wstest::HeadlessWorld hw(o);
        // Infinity goes in through the ordinary setter, so the store itself is sound and only this
        // one value is bad.
        ws::Preferences::current().set_float("20240307C", std::numeric_limits<float>::infinity());
        ws::Preferences::current().save();
    }
    const Result r = run_line("records --csv --data-dir " + dir);
    // One bad value does not fail the listing: its row shows 0 after the date and a message names
    // the key.
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("2024-03-07,0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the stored value of 20240307C is not a number"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A long run once grew by every log line and every sound it played: only
// tests read those, so the program keeps neither.
TEST(LongRun, TheProgramKeepsNoLogLinesOrSoundRecordsWhileTestsDo) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Tennis_P3"));
    ws::NullAudioBackend* sounds = ws::AudioSystem::of(hw.world())->recording();
    ASSERT_NE(sounds, nullptr);
    hw.run_for(10);
    // These two checks give the later ones their meaning: this scene does log and play sounds, so
    // empty lists afterwards are not just the result of a quiet scene.
    EXPECT_FALSE(ws::Log::lines().empty()) << "a test keeps the lines";
    EXPECT_GT(sounds->count(), 0u) << "and the sounds";

    // Called in the middle of the run: the lines and sounds gathered in the first 10 seconds must
    // be gone as well, and the next 30 seconds must add none.
    app::keep_no_test_records(hw.world());
    hw.run_for(30);
    EXPECT_TRUE(ws::Log::lines().empty());
    EXPECT_EQ(sounds->count(), 0u);
    // A count of 0 covers only the list of played sounds. Voices are held apart from it, so they
    // need a bound of their own.
    EXPECT_LE(sounds->live_voices(), 16u) << "voices that end are let go";
}

} // namespace
