// Play balance of the arcade tour: scripted players play whole tour
// matches headless ("Tennis_Tour_Match", first to four) and the table gives
// the share of matches each won.
//
//   timed  strokes when the ball will meet the racket (tests/support/tennis_bot.h)
//   beat   a stroke key every quarter second, whatever the ball does
//
//   build/default/bench/bench_arcade_tennis_bots               6 matches a cell
//   build/default/bench/bench_arcade_tennis_bots --matches 20  more
//
// Rows: the timed player in every round of every tournament with the
// starter; the beat player in the first quarter-final with every character
// (no trait may make it win); the timed player in the last final with every
// character. It reports figures; it never fails on one
// (docs/arcade-tennis.md has the targets).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "src/platform/LaunchState.h"
#include "src/sports/arcade_tennis/ArcadeTennisScene.h"
#include "src/sports/arcade_tennis/TourBook.h"
#include "src/sports/arcade_tennis/TourSave.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "tests/support/tennis_bot.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kMatchLimit = 400.0;
constexpr double kBeatSeconds = 0.25;

enum class Bot { Beat, Timed };

struct Outcome {
    bool finished = false;
    bool won = false;
};

Outcome play(Bot bot, int tournament, int round, const char* character, uint64_t seed) {
    app::RunOptions options;
    options.headless = true;
    options.seed = seed;
    std::string tmpl = (std::filesystem::temp_directory_path() / "wsarcade-XXXXXX").string();
    options.data_dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
    reset_launch_state();
    app::open_storage(options);
    tour::TourProgress p = tour::fresh_progress();
    p.tournament = tournament;
    p.round = round;
    p.owned.push_back(character);
    p.equipped = character;
    tour::TourSave::save(p);
    auto world = app::make_headless_world(options);
    app::keep_no_test_records(*world);
    Outcome out;
    if (world->load_scene_now(scenes::ArcadeTennisScene::kMatch)) {
        ws::Input& input = *ws::Input::of(*world);
        wstest::TimedTennisPlayer timed;
        double next_beat = 0.0;
        while (world->time().unscaled_time < kMatchLimit) {
            const auto* tc = world->find_component_with_tag<Tennis_Controller>("Control");
            if (!tc) break;
            bool press = false;
            if (bot == Bot::Beat) {
                if (world->time().unscaled_time + kDt >= next_beat) {
                    press = true;
                    next_beat += kBeatSeconds;
                }
            } else {
                press = timed.wants_press(*world, *tc);
            }
            if (press) {
                input.queue_key(ws::KeyCode::Left, true);
                input.queue_key(ws::KeyCode::Left, false);
            }
            world->step(kDt);
            if (tc->match_over()) {
                out.finished = true;
                out.won = tc->Count > tc->Miss;
                break;
            }
        }
    }
    world.reset();
    app::close_storage();
    std::filesystem::remove_all(options.data_dir);
    return out;
}

void row(Bot bot, int t, int r, const char* character, int matches) {
    int won = 0;
    int unfinished = 0;
    for (int m = 0; m < matches; ++m) {
        const Outcome o = play(bot, t, r, character, 1000u + static_cast<uint64_t>(m));
        won += o.won ? 1 : 0;
        unfinished += o.finished ? 0 : 1;
    }
    const tour::Seat opp = tour::opponent(t, r);
    std::printf("%-6s %-18s %-13s %-12s %-7s %2d  %5.1f %%%s\n", bot == Bot::Beat ? "beat" : "timed",
                tour::tournaments()[static_cast<size_t>(t)].name, tour::round_name(r), opp.name.c_str(), character,
                opp.strength, 100.0 * won / matches, unfinished ? "  (some unfinished)" : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int matches = 6;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--matches") == 0 && i + 1 < argc) matches = std::max(1, std::atoi(argv[++i]));
    }
    ws::Log::set_stderr(false);
    std::printf("bot    tournament         round         opponent     player  str  matches won (%d a cell)\n", matches);
    const int last = static_cast<int>(tour::tournaments().size()) - 1;
    for (int t = 0; t <= last; ++t) {
        for (int r = 0; r < tour::kRounds; ++r) row(Bot::Timed, t, r, tour::kStarter, matches);
    }
    for (const tour::Character& c : tour::characters()) row(Bot::Beat, 0, 0, c.id, matches);
    for (const tour::Character& c : tour::characters()) row(Bot::Timed, last, tour::kRounds - 1, c.id, matches);
    return 0;
}
