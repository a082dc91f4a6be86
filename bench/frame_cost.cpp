// Cost of one headless frame of the game's scenes, as the program runs them
// (every engine system, the null renderer), and a soak of many frames that
// shows whether a scene's cost drifts as it runs.

#include <benchmark/benchmark.h>

#include <string>

#include "app/engine_setup.h"
#include "src/platform/LaunchState.h"
#include "engine/core/log.h"
#include "src/scenes/scene_list.h"
#include "src/shell/SceneNames.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void frame_of(benchmark::State& state, const std::string& scene) {
    ws::Log::set_stderr(false);
    reset_launch_state();
    app::RunOptions options;
    options.headless = true;
    auto world = app::make_headless_world(options);
    world->load_scene_now(scene);
    for (int i = 0; i < 120; ++i) world->step(kDt); // past the start-up
    for (auto _ : state) {
        world->step(kDt);
    }
    state.SetLabel(scene);
}

void BM_Frame_HomeMenu(benchmark::State& s) { frame_of(s, scene_names::kHomeMenu); }
void BM_Frame_Records(benchmark::State& s) { frame_of(s, scene_names::kRecord); }
void BM_Frame_Bowling(benchmark::State& s) { frame_of(s, scene_names::kBowling); }
BENCHMARK(BM_Frame_HomeMenu);
BENCHMARK(BM_Frame_Records);
BENCHMARK(BM_Frame_Bowling);

// Ten minutes of the lane in one run: the time per frame should stay flat.
void BM_Soak_Bowling_TenMinutes(benchmark::State& state) {
    ws::Log::set_stderr(false);
    for (auto _ : state) {
        reset_launch_state();
        app::RunOptions options;
        options.headless = true;
        auto world = app::make_headless_world(options);
        world->load_scene_now(scene_names::kBowling);
        for (int i = 0; i < 60 * 600; ++i) world->step(kDt);
        ws::Log::clear_captured();
    }
}
BENCHMARK(BM_Soak_Bowling_TenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
