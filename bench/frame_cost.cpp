// Frame cost of the game's scenes as the headless program runs them (every
// engine system, the null renderer): per scene, over a scripted game, the
// p50 / p99 / max / mean wall time of a frame, the heap allocations per
// frame, and how many times faster than real time the scene plays.
//
//   build/relbench/bench/bench_frame_cost                 every scene below
//   build/relbench/bench/bench_frame_cost Tennis_P3 02_Record   just these
//
// A scene is added to the bench by one line in kScenes. It reports figures;
// it never fails on one (docs/performance.md has the targets).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "src/platform/LaunchState.h"
#include "app/input_script.h"
#include "app/script_hooks.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_synth.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "src/scenes/scene_list.h"
#include "tests/support/alloc_counter.h"

namespace {

struct BenchScene {
    const char* name;
    const char* script;   // under bench/scripts; nullptr plays the scene untouched
    double seconds;       // frame clock of the scripted game
};

// The scripted game of each scene. The first seconds (kWarmUp) are the
// scene's start-up and are not counted.
constexpr BenchScene kScenes[] = {
    {"Tennis_P3", "tennis_rally.txt", 60.0},
    {"Bowling_P1", "bowling_frames.txt", 60.0},
    {"Golf_P1", "golf_round.txt", 60.0},
    {"Baseball_P1", "baseball_stage.txt", 60.0},
    {"Running_P3", "running_swipes.txt", 60.0},
    {"Boxing_P2", "boxing_round.txt", 60.0},
    {"Running_Result", nullptr, 20.0},
    {"01_Home_Menu", nullptr, 20.0},
    {"02_Record", nullptr, 20.0},
};
constexpr double kWarmUp = 2.0;
constexpr float kDt = 1.0f / 60.0f;

struct Figures {
    std::string scene;
    size_t frames = 0;
    double p50 = 0, p99 = 0, max = 0, mean = 0; // microseconds
    double allocs_mean = 0;
    uint64_t allocs_max = 0;
    size_t frames_allocating = 0;
    double times_real_time = 0;
};

std::string make_data_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wsbench-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

std::string script_dir() {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    return (here / "scripts").string();
}

bool load_script(const std::string& file, app::ScriptPlayer& out) {
    std::ifstream in(script_dir() + "/" + file);
    if (!in) {
        std::fprintf(stderr, "bench_frame_cost: cannot read the script %s\n", file.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    app::ParsedScript parsed = app::parse_input_script(text.str());
    if (parsed.error) {
        std::fprintf(stderr, "bench_frame_cost: %s:%d: %s\n", file.c_str(), parsed.error->line,
                     parsed.error->message.c_str());
        return false;
    }
    out = app::ScriptPlayer(std::move(parsed.events));
    return true;
}

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[i];
}

bool run_scene(const BenchScene& def, Figures& out) {
    app::ScriptPlayer script;
    if (def.script && !load_script(def.script, script)) return false;
    app::RunOptions options;
    options.headless = true;
    options.data_dir = make_data_dir();
    reset_launch_state();
    auto world = app::make_headless_world(options);
    // The product's headless sound: nothing recorded, nothing kept.
    ws::AudioSystem::of(*world)->set_backend(std::make_unique<ws::SilentAudioBackend>());
    app::open_storage(options);
    if (!world->load_scene_now(def.name)) {
        app::close_storage();
        return false;
    }
    const app::ScriptHooks hooks = app::make_script_hooks(*world);
    std::vector<double> times;
    std::vector<uint64_t> allocs;
    times.reserve(static_cast<size_t>(def.seconds / kDt) + 2);
    allocs.reserve(times.capacity());
    double total = 0;
    while (world->time().unscaled_time + 1e-9 < def.seconds && !world->has_quit()) {
        const double next_clock = world->time().unscaled_time + kDt;
        script.apply_due(next_clock, *world, hooks);
        const wstest::AllocCounter counter;
        const auto t0 = std::chrono::steady_clock::now();
        world->step(kDt);
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t n = counter.allocations();
        ws::Log::clear_captured();
        if (next_clock <= kWarmUp) continue;
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        times.push_back(us);
        allocs.push_back(n);
        total += us;
    }
    world.reset();
    app::close_storage();
    std::filesystem::remove_all(options.data_dir);

    out.scene = def.name;
    out.frames = times.size();
    if (times.empty()) return true;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    out.p50 = percentile(sorted, 0.50);
    out.p99 = percentile(sorted, 0.99);
    out.max = sorted.back();
    out.mean = total / static_cast<double>(times.size());
    uint64_t sum = 0;
    for (uint64_t n : allocs) {
        sum += n;
        out.allocs_max = std::max(out.allocs_max, n);
        if (n > 0) ++out.frames_allocating;
    }
    out.allocs_mean = static_cast<double>(sum) / static_cast<double>(allocs.size());
    out.times_real_time = (static_cast<double>(times.size()) * kDt * 1e6) / total;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    // A game made its sounds in the background within its first second;
    // this runs hundreds of times faster than that, so it makes them first
    // (a first play would otherwise synthesise inside a measured frame).
    for (const std::string& name : ws::synth_clip_names()) ws::cached_synth_clip(name)->samples();
    std::vector<BenchScene> chosen;
    for (int i = 1; i < argc; ++i) {
        const auto known = std::find_if(std::begin(kScenes), std::end(kScenes),
                                        [&](const BenchScene& s) { return std::strcmp(s.name, argv[i]) == 0; });
        // A scene not in the table is played untouched for 20 s.
        chosen.push_back(known != std::end(kScenes) ? *known : BenchScene{argv[i], nullptr, 20.0});
    }
    if (chosen.empty()) chosen.assign(std::begin(kScenes), std::end(kScenes));

    std::printf("%-14s %7s %9s %9s %9s %9s %12s %10s %10s\n", "scene", "frames", "p50 us", "p99 us", "max us",
                "mean us", "allocs/frm", "alloc frm", "x realtime");
    int status = 0;
    for (const BenchScene& def : chosen) {
        Figures f;
        if (!run_scene(def, f)) {
            std::printf("%-14s (no such scene)\n", def.name);
            status = 2;
            continue;
        }
        std::printf("%-14s %7zu %9.1f %9.1f %9.1f %9.1f %12.2f %10zu %10.0f\n", f.scene.c_str(), f.frames, f.p50,
                    f.p99, f.max, f.mean, f.allocs_mean, f.frames_allocating, f.times_real_time);
    }
    return status;
}
