// Play balance of "Tennis_P3": scripted players play whole matches headless
// at levels 1, 3 and 6, by keys, touch swipes and the watch, and the table
// gives the share of points each won.
//
//   mash   a stroke every 0.05 s whatever the ball does (a key press, a
//          swipe, or a sharp turn of the wrist), the careless player
//   beat   the same every quarter second
//   timed  reads the ball's position and the player's zones and strokes
//          once per ball, when the ball will meet the racket
//
// A stroke asked for while no ball is in reach is swung at the air and the
// player is committed to it for the whole swing, so mashing is mostly
// mid-swing when the ball comes.
//
//   build/default/bench/bench_tennis_bots                 8 matches a cell
//   build/default/bench/bench_tennis_bots --matches 20    more matches
//   build/default/bench/bench_tennis_bots --write-timed FILE
//        writes the timed player's presses of one level-1 match (seed 1,
//        from the scene's start) as an input script for the program
//   build/default/bench/bench_tennis_bots --write-timed-watch PATH REPLAY
//        the same with the watch, reaching the court by the input script
//        PATH, written as a watch replay (--watch replay:REPLAY)
//
// Each match runs under its own seed, the level stored before it starts.
// It reports figures; it never fails on one (docs/tennis.md has the targets).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "app/input_script.h"
#include "app/script_hooks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences.h"
#include "src/platform/LaunchState.h"
#include "src/scenes/scene_list.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "tests/support/tennis_bot.h"
#include "src/input/Watch_Controller.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kMatchLimit = 600.0; // seconds of game time: a match that runs longer is reported unfinished
constexpr double kBeatSeconds = 0.25;
constexpr double kMashSeconds = 0.05;
// The timed player presses when the ball will reach the racket's front in
// about this many seconds: a little ahead, as a player sees it come.
constexpr float kTimedLead = 0.05f;
constexpr int kLevels[] = {1, 3, 6};
constexpr const char* kBridge = "(singleton) Velto.VeltoBridge";

enum class Bot { Mash, Beat, Timed };
enum class Way { Keys, Touch, Watch };

const char* bot_name(Bot b) { return b == Bot::Mash ? "mash" : (b == Bot::Beat ? "beat" : "timed"); }
const char* way_name(Way w) { return w == Way::Keys ? "keys" : (w == Way::Touch ? "touch" : "watch"); }

struct Tally {
    int won = 0;
    int lost = 0;
    int unfinished = 0;
};

std::string make_data_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wsbots-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

// The timed player: one press per ball, when the ball is in the zone that
// takes input and will reach the racket's front within kTimedLead (the
// tests' and the tour bench's player).
class TimedPlayer : public wstest::TimedTennisPlayer {
public:
    TimedPlayer() : wstest::TimedTennisPlayer(kTimedLead, kDt) {}
};

// A stroke by one of the three ways. A swipe and a wrist turn take more
// than one frame: `pending` carries what is left of the one under way.
struct Stroker {
    Way way = Way::Keys;
    int pending = 0; // frames of the gesture still to come

    void begin(ws::World& world, ws::Input& input) {
        switch (way) {
        case Way::Keys:
            input.queue_key(ws::KeyCode::Left, true);
            input.queue_key(ws::KeyCode::Left, false);
            break;
        case Way::Touch:
            input.queue_touch(0, ws::TouchPhase::Began, {640.0f, 300.0f});
            pending = 2;
            break;
        case Way::Watch:
            world.send_message_to(kBridge, "OnTilt", "0|0|0|5.5"); // |Y| > 4: a stroke
            pending = 1;
            break;
        }
    }
    // The rest of the gesture, one frame at a time.
    void go_on(ws::World& world, ws::Input& input) {
        if (pending == 0) return;
        --pending;
        if (way == Way::Touch) {
            input.queue_touch(0, pending == 1 ? ws::TouchPhase::Moved : ws::TouchPhase::Ended, {680.0f, 300.0f});
        } else if (way == Way::Watch) {
            world.send_message_to(kBridge, "OnTilt", "0|0|5.5|5.45"); // a change under the swing threshold
        }
    }
};

// One match at `level` under `seed`; the presses are written to `script`
// as input-script lines when it is given (keys only).
void play_match(Bot bot, Way way, int level, uint64_t seed, Tally& tally, std::FILE* script = nullptr) {
    app::RunOptions options;
    options.headless = true;
    options.seed = seed;
    options.data_dir = make_data_dir();
    reset_launch_state();
    Watch_Controller::WatchC = way == Way::Watch;
    app::open_storage(options);
    ws::Preferences::current().set_int(Tennis_Controller::kLevelKey, level);
    auto world = app::make_headless_world(options);
    app::keep_no_test_records(*world);
    if (!world->load_scene_now("Tennis_P3")) {
        std::fprintf(stderr, "bench_tennis_bots: no scene Tennis_P3\n");
        std::exit(2);
    }
    ws::Input& input = *ws::Input::of(*world);

    TimedPlayer timed;
    Stroker stroker{way};
    double next_beat = 0.0;
    const double every = bot == Bot::Mash ? kMashSeconds : kBeatSeconds;
    bool done = false;
    while (!done && world->time().unscaled_time < kMatchLimit) {
        const double next_clock = world->time().unscaled_time + kDt;
        const Tennis_Controller* tc = world->find_component_with_tag<Tennis_Controller>("Control");
        if (!tc) break;
        bool press = false;
        if (bot != Bot::Timed) {
            if (next_clock + 1e-9 >= next_beat) {
                press = true;
                next_beat += every;
            }
        } else {
            press = timed.wants_press(*world, *tc);
        }
        if (stroker.pending > 0) {
            stroker.go_on(*world, input);
        } else if (press) {
            stroker.begin(*world, input);
            if (script) {
                // Rounded down: the script applies an event in the first frame whose clock reaches it.
                const double at = std::floor(next_clock * 1e4) / 1e4;
                std::fprintf(script, "%.4f key down Left\n%.4f key up Left\n", at, at);
            }
        }
        world->step(kDt);
        if (tc->match_over()) {
            tally.won += tc->Count;
            tally.lost += tc->Miss;
            done = true;
        }
    }
    if (!done) ++tally.unfinished;
    world.reset();
    app::close_storage();
    std::filesystem::remove_all(options.data_dir);
}

// The timed player with the watch, along the way a player takes to the
// court: watch control chosen on the options screen, then the home menu's
// Tennis button, by the clicks of `path_script`. Each swing is a sharp turn
// of the wrist (a stroke) and a quiet report a frame later; the reports are
// written as a watch replay, timed from the gesture service's launch.
int write_timed_watch(const char* path_script, const char* out_file) {
    app::ScriptPlayer path;
    {
        std::FILE* in = std::fopen(path_script, "r");
        if (!in) {
            std::fprintf(stderr, "bench_tennis_bots: cannot read %s\n", path_script);
            return 1;
        }
        std::string text;
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
        std::fclose(in);
        app::ParsedScript parsed = app::parse_input_script(text);
        if (parsed.error) {
            std::fprintf(stderr, "bench_tennis_bots: %s:%d: %s\n", path_script, parsed.error->line,
                         parsed.error->message.c_str());
            return 1;
        }
        path = app::ScriptPlayer(std::move(parsed.events));
    }
    std::FILE* out = std::fopen(out_file, "w");
    if (!out) {
        std::fprintf(stderr, "bench_tennis_bots: cannot write %s\n", out_file);
        return 1;
    }
    app::RunOptions options;
    options.headless = true;
    options.data_dir = make_data_dir();
    reset_launch_state();
    app::open_storage(options);
    auto world = app::make_headless_world(options);
    app::keep_no_test_records(*world);
    world->load_scene_now("01_Home_Option");
    const app::ScriptHooks hooks = app::make_script_hooks(*world);
    TimedPlayer timed;
    double launch = -1.0;
    bool settle = false;
    int won = 0, lost = 0;
    auto report = [&](double at, const char* text) {
        world->send_message_to(kBridge, "OnTilt", text);
        std::fprintf(out, "%.4f OnTilt %s\n", std::floor((at - launch) * 1e4) / 1e4, text);
    };
    while (world->time().unscaled_time < kMatchLimit) {
        const double next_clock = world->time().unscaled_time + kDt;
        path.apply_due(next_clock, *world, hooks);
        const Tennis_Controller* tc = world->find_component_with_tag<Tennis_Controller>("Control");
        if (launch < 0.0 && world->find(kBridge)) launch = world->time().unscaled_time;
        if (tc && launch >= 0.0) {
            if (settle) {
                report(next_clock, "0|0|5.5|5.45"); // a change under the swing threshold
                settle = false;
            } else if (timed.wants_press(*world, *tc)) {
                report(next_clock, "0|0|0|5.5"); // |Y| > 4: a stroke
                settle = true;
            }
        }
        world->step(kDt);
        if (tc && tc->match_over()) {
            won = tc->Count;
            lost = tc->Miss;
            break;
        }
    }
    std::fclose(out);
    world.reset();
    app::close_storage();
    std::filesystem::remove_all(options.data_dir);
    std::printf("watch, level 1: %d - %d\n", won, lost);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    int matches = 8;
    const char* write_timed = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--matches") == 0 && i + 1 < argc) {
            matches = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--write-timed") == 0 && i + 1 < argc) {
            write_timed = argv[++i];
        } else if (std::strcmp(argv[i], "--write-timed-watch") == 0 && i + 2 < argc) {
            return write_timed_watch(argv[i + 1], argv[i + 2]);
        } else {
            std::fprintf(stderr, "usage: bench_tennis_bots [--matches N] [--write-timed FILE]\n"
                                 "       bench_tennis_bots --write-timed-watch PATH_SCRIPT REPLAY_FILE\n");
            return 2;
        }
    }
    if (write_timed) {
        std::FILE* out = std::fopen(write_timed, "w");
        if (!out) {
            std::fprintf(stderr, "bench_tennis_bots: cannot write %s\n", write_timed);
            return 1;
        }
        Tally t;
        play_match(Bot::Timed, Way::Keys, 1, 1, t, out);
        std::fclose(out);
        std::printf("level 1, seed 1: %d - %d\n", t.won, t.lost);
        return 0;
    }

    std::printf("%-6s %-6s %6s %8s %8s %8s %10s\n", "input", "bot", "level", "matches", "won", "lost", "points %");
    for (const Way way : {Way::Keys, Way::Touch, Way::Watch}) {
        for (const Bot bot : {Bot::Mash, Bot::Beat, Bot::Timed}) {
            for (const int level : kLevels) {
                Tally t;
                for (int m = 0; m < matches; ++m) play_match(bot, way, level, 1000 + static_cast<uint64_t>(m), t);
                const int points = t.won + t.lost;
                const double share = points > 0 ? 100.0 * t.won / points : 0.0;
                std::printf("%-6s %-6s %6d %8d %8d %8d %9.1f%%", way_name(way), bot_name(bot), level, matches, t.won,
                            t.lost, share);
                if (t.unfinished > 0) std::printf("  (%d unfinished)", t.unfinished);
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
