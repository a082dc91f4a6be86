#pragma once
// What the play-balance benches of golf and running share: a headless world
// in a data folder of its own for each game a bot plays (fresh launch state,
// the control mode set before the scene loads), the three controls, and the
// one count option of their command lines.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"

namespace bench_bots {

enum class Control { Touch, Keys, Watch };
inline constexpr Control kControls[] = {Control::Touch, Control::Keys, Control::Watch};

inline const char* control_name(Control c) {
    return c == Control::Touch ? "touch" : c == Control::Keys ? "keys" : "watch";
}

// One game's world: made with the scene loaded, torn down with its folder.
class BotWorld {
public:
    BotWorld(const char* program, const char* scene, Control control, uint64_t seed) {
        options_.headless = true;
        options_.seed = seed;
        std::string tmpl = (std::filesystem::temp_directory_path() / "wsbots-XXXXXX").string();
        const char* made = mkdtemp(tmpl.data());
        options_.data_dir = made ? std::string(made) : std::string();
        reset_launch_state();
        Watch_Controller::WatchC = control == Control::Watch;
        app::open_storage(options_);
        world_ = app::make_headless_world(options_);
        app::keep_no_test_records(*world_);
        if (!world_->load_scene_now(scene)) {
            std::fprintf(stderr, "%s: no scene %s\n", program, scene);
            std::exit(2);
        }
    }
    ~BotWorld() {
        world_.reset();
        app::close_storage();
        std::error_code ec;
        std::filesystem::remove_all(options_.data_dir, ec);
    }
    BotWorld(const BotWorld&) = delete;
    BotWorld& operator=(const BotWorld&) = delete;

    ws::World& world() { return *world_; }

private:
    app::RunOptions options_;
    std::unique_ptr<ws::World> world_;
};

// "--NAME N" (at least 1), else `fallback`; false after the usage line on
// anything else.
inline bool parse_count(int argc, char** argv, const char* program, const char* flag, int& count) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0 && i + 1 < argc) {
            count = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [%s N]\n", program, flag);
            return false;
        }
    }
    return true;
}

} // namespace bench_bots
