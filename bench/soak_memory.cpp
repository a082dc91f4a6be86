// Memory soak: tennis and bowling, each played headless for eight simulated
// hours as the program plays them (no log capture, no record of sounds:
// only tests keep those), with a player who keeps swinging and starts a new
// game whenever one ends. Prints the resident memory after the first minute
// (once the scene's pools and caches have filled) and at the end; the two
// should agree within a megabyte.
//
//   build/default/bench/bench_soak_memory                    eight hours each
//   WS_SOAK_HOURS=0.5 build/default/bench/bench_soak_memory  a shorter soak

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "src/platform/LaunchState.h"
#include "src/scenes/scene_list.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFramesPerMinute = 60 * 60;
constexpr double kDefaultHours = 8.0;

double soak_hours() {
    const char* text = std::getenv("WS_SOAK_HOURS");
    const double hours = text ? std::atof(text) : kDefaultHours;
    return hours > 0.0 ? hours : kDefaultHours;
}

// Resident memory of this process in megabytes.
double resident_mb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the player does: a key now and then, and a new game when one ends
// (the scene changes) or has run its course while the game waits on its
// "next" panel.
struct Player {
    ws::KeyCode keys[2];
    int every_frames; // one press this often, alternating the keys
    int game_minutes; // a new game after this long (0: when the scene changes)
};

void soak(benchmark::State& state, const std::string& scene, ws::Platform platform, const Player& player) {
    ws::Log::set_stderr(false);
    const long frames = static_cast<long>(soak_hours() * 60.0 * kFramesPerMinute);
    for (auto _ : state) {
        reset_launch_state();
        app::RunOptions options;
        options.headless = true;
        options.platform = platform;
        options.data_dir = "/tmp/wristsports-soak-" + std::to_string(getpid());
        app::open_storage(options);
        auto world = app::make_headless_world(options);
        app::keep_no_test_records(*world);
        world->load_scene_now(scene);
        ws::Input& input = *ws::Input::of(*world);
        double start_mb = 0.0;
        long games = 0;
        long game_start = 0;
        for (long f = 0; f < frames; ++f) {
            if (f == kFramesPerMinute) start_mb = resident_mb();
            if (f % player.every_frames == 0) {
                const ws::KeyCode key = player.keys[(f / player.every_frames) % 2];
                input.queue_key(key, true);
                input.queue_key(key, false);
            }
            world->step(kDt);
            const bool over = player.game_minutes > 0 && f - game_start >= player.game_minutes * kFramesPerMinute;
            if (world->scene_name() != scene || over) { // another game
                world->load_scene_now(scene);
                game_start = f;
                ++games;
            }
        }
        const double end_mb = resident_mb();
        std::printf("%s: %.2f simulated hours, %ld games; resident %.2f MB after the first minute, %.2f MB at "
                    "the end (%+.2f MB)\n",
                    scene.c_str(), static_cast<double>(frames) / (60.0 * kFramesPerMinute), games, start_mb, end_mb,
                    end_mb - start_mb);
        state.counters["rss_start_mb"] = start_mb;
        state.counters["rss_end_mb"] = end_mb;
        state.counters["growth_mb"] = end_mb - start_mb;
        world.reset();
        app::close_storage();
        std::error_code ec;
        std::filesystem::remove_all(options.data_dir, ec);
    }
}

void BM_SoakMemory_Tennis(benchmark::State& s) {
    soak(s, "Tennis_P3", ws::Platform::Device, {{ws::KeyCode::Left, ws::KeyCode::Right}, 45, 0});
}
void BM_SoakMemory_Bowling(benchmark::State& s) {
    // The development build throws with Down (the power keys stay as set).
    soak(s, "Bowling_P1", ws::Platform::DesktopDev, {{ws::KeyCode::Down, ws::KeyCode::Down}, 240, 12});
}
BENCHMARK(BM_SoakMemory_Tennis)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SoakMemory_Bowling)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
