// wristsports: the game, its headless run and its subcommands.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "app/commands.h"
#include "app/options.h"
#include "app/run.h"
#include "app/version_text.h"
#include "src/platform/GestureService.h"

namespace {

// Range checks alone let NaN through (every comparison with it is false), so
// a frame time of nan would never end a run.
CLI::Validator finite_in(double lo, double hi) {
    // %g keeps the help text short: 0.0001 and 1.0 show as "0.0001 to 1", and 1e9 as "1e+09".
    const auto shown = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return std::string(text);
    };
    const std::string range = shown(lo) + " to " + shown(hi);
    // The limits and the range text are captured by value because the validator is used during
    // parsing, long after this function has returned. An empty result accepts the value; any other
    // text is the error shown.
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < lo || value > hi) {
                return "Value " + text + " is not a number from " + range;
            }
            return {};
        },
        "NUMBER from " + range);
}

// An option given with an empty value is a mistake, not a wish for the
// default ("--data-dir $UNSET_VARIABLE").
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "The value must not be empty" : std::string(); },
    "NOT EMPTY");

} // namespace

// Collects the command line into one RunOptions and hands it to a single subcommand or to the
// game, whose result becomes the exit status. The options are bound to local variables by
// reference, so these must stay alive, and keep their defaults, until parse has run.
int main(int argc, char** argv) {
    app::RunOptions o;
    o.record_sounds = false; // only tests read what played
    CLI::App cli{"Wristsports: six sports played by touch, keys or a smartwatch.\n"
                 "Without a subcommand, plays the game in a window (or headless)."};
    cli.set_help_all_flag("--help-all", "Help for every subcommand");
    cli.footer("Exit status: 0 done; 1 failed (no window could be opened, the stored data cannot be read,\n"
               "the preference asked for is not stored); " + std::to_string(app::kExitBadUsage) +
               " bad usage (a bad option, input script or replay file).");
    cli.set_version_flag("--version", app::version_text, "Print the version and the libraries it runs on");

    std::string platform = "desktop";
    // Adds the same option to the program and to each subcommand, all writing to o.data_dir, so
    // the folder may be named before or after the subcommand.
    auto add_data_dir = [&](CLI::App* a) {
        a->add_option("--data-dir", o.data_dir,
                      "Folder of the saved preferences and records\n"
                      "(default: $XDG_DATA_HOME/wristsports, else ~/.local/share/wristsports)")
            ->check(kNotEmpty);
    };
    add_data_dir(&cli);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device, at a fixed frame time");
    cli.add_option("--scene", o.scene, "Open this scene first instead of the logo")->check(kNotEmpty);
    cli.add_option("--input", o.input_file, "Play a timed input script (see docs/input-script.md)")
        ->check(kNotEmpty)
        ->check(CLI::ExistingFile);
    // 0 is allowed and still plays one frame in a headless run, because the limit is tested after
    // the step. Left out, the value stays at -1, which means no limit.
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of the frame clock")
        ->check(finite_in(0.0, 1e9));
    // The lower bound is above zero because the headless clock advances by this amount each frame;
    // at 0 it would stand still and --seconds would never be reached.
    cli.add_option("--dt", o.dt, "Frame time of a headless run in seconds (default 1/60)")
        ->check(finite_in(0.0001, 1.0));
    cli.add_flag("--realtime", o.realtime, "Pace a headless run to the wall clock (for live devices)");
    cli.add_flag("--audio-device", o.audio_device,
                 "Play a headless run's sound on the audio device (with --realtime; SDL_AUDIODRIVER=disk writes the mix to a file)");
    cli.add_option("--seed", o.seed, "Seed of the random source (default 1)")->check(kNotEmpty);
    cli.add_option("--width", o.width, "Window or screen width in pixels (default 1280)")->check(CLI::Range(64, 16384));
    cli.add_option("--height", o.height, "Window or screen height in pixels (default 720)")->check(CLI::Range(64, 16384));
    cli.add_flag("--viewer", o.viewer, "A head-mounted viewer is active: both eyes, gaze pointer at the centre");
    cli.add_option("--platform", platform,
                   "desktop (default): sport keys and the back key; device: the phone build (back key, no sport keys); "
                   "desktop-dev: the desktop development build (sport keys, no back key)")
        ->check(CLI::IsMember({"desktop", "device", "desktop-dev"}));
    // Not checked by the parser: run_game tries the choice before the first frame and ends with
    // the bad usage status if it is refused. The notice host below is handled likewise.
    cli.add_option("--watch", o.watch, "Watch gesture source: off, sim, udp[:PORT], replay:FILE or phone[:[ADDRESS:]PORT] (default off)");
    std::string watch_record;
    cli.add_option("--watch-record", watch_record, "Write every live watch callback to FILE, for --watch replay:FILE")
        ->check(kNotEmpty);
    cli.add_option("--log-file", o.log_file, "Also write the engine log to this file")->check(kNotEmpty);
    cli.add_option("--notice-host", o.notice_host, "Host of the maker's notice page opened from the options");

    auto* tree = cli.add_subcommand("scene-tree", "Build a scene headless and print its objects");
    std::string tree_scene;
    tree->add_option("NAME", tree_scene, "Scene name")->required();
    add_data_dir(tree);

    auto* prefs = cli.add_subcommand("prefs", "List stored preferences as KEY<TAB>TYPE<TAB>VALUE");
    std::string prefs_key;
    // Optional, unlike the scene name above: without it the key stays empty.
    prefs->add_option("KEY", prefs_key, "Only this key");
    add_data_dir(prefs);

    auto* records = cli.add_subcommand("records", "Print the banked day totals, oldest first");
    bool records_csv = false;
    records->add_flag("--csv", records_csv, "CSV with a header line instead of a table");
    add_data_dir(records);

    // CLI11 reports help and version requests as exceptions too, so they arrive here along with
    // the real errors.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every other parse error is bad usage,
        // with one exit status for all of them.
        const int printed = cli.exit(e);
        return printed == 0 ? 0 : app::kExitBadUsage;
    }
    // Must come before run_game, which checks the recording file. The name is empty when the
    // option was not given.
    platform::record_watch_to(watch_record);
    // IsMember has let only three names through, so the last branch is reached by "desktop" alone.
    o.platform = platform == "desktop-dev" ? ws::Platform::DesktopDev
                 : platform == "device"    ? ws::Platform::Device
                                           : ws::Platform::Desktop;

    // A subcommand tests true when it was given on the command line. Should more than one be
    // given, the order of these tests decides which runs.
    if (*records) {
        return app::print_records(records_csv, o);
    }
    if (*prefs) {
        return app::print_prefs(prefs_key, o);
    }
    if (*tree) {
        return app::print_scene_tree(tree_scene, o);
    }
    // No subcommand was given, so the game itself runs, in a window or headless as the options
    // say.
    return app::run_game(o);
}
