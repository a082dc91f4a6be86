#pragma once
// The frame of a sport's play-balance bench: a careless and a timed bot,
// each under touch, keys and watch, at levels 1 to 5, one scene visit a
// seed in a fresh data folder; a table of one figure a cell.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"

namespace sport_bots {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr int kLevels = 5;

enum class Bot { Careless, Timed };
enum class Control { Touch, Keys, Watch };

inline const char* bot_name(Bot b) { return b == Bot::Careless ? "careless" : "timed"; }
inline const char* control_name(Control c) {
    switch (c) {
    case Control::Touch: return "touch";
    case Control::Keys: return "keys";
    case Control::Watch: return "watch";
    }
    return "";
}

// One scene visit on the desktop platform under `seed`, watch control on
// for the watch; the data folder goes with it.
class Visit {
public:
    Visit(const char* scene, Control control, std::uint64_t seed) {
        options_.headless = true;
        options_.seed = seed;
        options_.platform = ws::Platform::Desktop;
        std::string tmpl = (std::filesystem::temp_directory_path() / "wsbots-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        options_.data_dir = made ? std::string(made) : std::string();
        reset_launch_state();
        app::open_storage(options_);
        world_ = app::make_headless_world(options_);
        app::keep_no_test_records(*world_);
        Watch_Controller::WatchC = control == Control::Watch;
        if (!world_->load_scene_now(scene)) {
            std::fprintf(stderr, "no scene %s\n", scene);
            std::exit(2);
        }
        world_->step(kDt);
    }
    ~Visit() {
        world_.reset();
        app::close_storage();
        std::filesystem::remove_all(options_.data_dir);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    ws::World& world() { return *world_; }

private:
    app::RunOptions options_;
    std::unique_ptr<ws::World> world_;
};

// `NAME N` from the command line into `count` (left as it is without it);
// false on any other argument.
inline bool count_option(int argc, char** argv, const char* name, int& count) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
            count = std::atoi(argv[++i]);
        } else {
            return false;
        }
    }
    return true;
}

// The table: a row per control and bot, a column per level; `cell` prints
// one cell (its runs under seeds 1 to `runs`).
inline void print_table(int runs, const std::function<void(Bot, Control, int level, int runs)>& cell) {
    std::printf("%-7s %-9s", "control", "bot");
    for (int level = 1; level <= kLevels; ++level) std::printf("   level %d   ", level);
    std::printf("\n");
    for (const Control control : {Control::Touch, Control::Keys, Control::Watch}) {
        for (const Bot bot : {Bot::Careless, Bot::Timed}) {
            std::printf("%-7s %-9s", control_name(control), bot_name(bot));
            for (int level = 1; level <= kLevels; ++level) cell(bot, control, level, runs);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
}

} // namespace sport_bots
