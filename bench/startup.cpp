// Launch to the first title frame: the real program started headless with a
// frame time of 0.25 s, run until the first frame of the title scene, timed
// from the spawn to its exit (median of kRuns); then the same path in this
// process, split into its parts.
//
//   build/relbench/bench/bench_startup [path/to/wristsports]
//
// It reports; it never fails on a figure (docs/performance.md has the target).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/engine_setup.h"
#include "src/platform/LaunchState.h"
#include "engine/core/log.h"
#include "src/scenes/scene_list.h"

namespace {

constexpr int kRuns = 9;
constexpr float kDt = 0.25f;
constexpr const char* kTitle = "title";

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

std::string make_data_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wsbench-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

// The frame clock at the end of the first title frame, and the in-process
// times of the parts on the way there.
struct InProcess {
    double world_ms = 0, first_scene_ms = 0, to_title_ms = 0, total_ms = 0;
    double title_clock = -1;
};

InProcess run_in_process() {
    InProcess out;
    const std::string dir = make_data_dir();
    const auto t0 = Clock::now();
    reset_launch_state();
    app::RunOptions options;
    options.headless = true;
    options.dt = kDt;
    options.data_dir = dir;
    auto world = app::make_headless_world(options);
    app::open_storage(options);
    out.world_ms = ms_since(t0);
    const auto t1 = Clock::now();
    world->load_scene_now(scenes::first_scene());
    out.first_scene_ms = ms_since(t1);
    const auto t2 = Clock::now();
    while (world->scene_name() != kTitle && world->time().unscaled_time < 60.0) world->step(kDt);
    world->step(kDt); // the title's first frame
    out.to_title_ms = ms_since(t2);
    out.total_ms = ms_since(t0);
    out.title_clock = world->time().unscaled_time;
    world.reset();
    app::close_storage();
    std::filesystem::remove_all(dir);
    return out;
}

double spawn_once(const std::string& binary, double seconds) {
    const std::string dir = make_data_dir();
    const std::string dt = std::to_string(kDt);
    const std::string secs = std::to_string(seconds);
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        execl(binary.c_str(), binary.c_str(), "--headless", "--dt", dt.c_str(), "--seconds", secs.c_str(),
              "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = ms_since(t0);
    std::filesystem::remove_all(dir);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string binary = argc > 1 ? argv[1] : (self.parent_path().parent_path() / "wristsports").string();

    // The first run in this process is the launch; later ones find caches
    // of the process (fonts, clips) warm and show the floor.
    std::vector<InProcess> runs;
    for (int i = 0; i < kRuns; ++i) runs.push_back(run_in_process());
    const InProcess cold = runs.front();
    std::sort(runs.begin(), runs.end(), [](const InProcess& a, const InProcess& b) { return a.total_ms < b.total_ms; });
    const InProcess& mid = runs[runs.size() / 2];
    if (mid.title_clock < 0) {
        std::printf("the title scene was never reached\n");
        return 2;
    }

    std::vector<double> spawned;
    for (int i = 0; i < kRuns; ++i) spawned.push_back(spawn_once(binary, mid.title_clock));
    std::sort(spawned.begin(), spawned.end());
    const double process_ms = spawned[spawned.size() / 2];

    std::printf("launch to the first title frame (headless, --dt %.2f, median of %d)\n", kDt, kRuns);
    if (process_ms >= 0) {
        std::printf("  whole process (%s)  %8.1f ms\n", binary.c_str(), process_ms);
    } else {
        std::printf("  whole process: %s did not run\n", binary.c_str());
    }
    std::printf("  in process                         first   median\n");
    std::printf("    world and scene table         %7.1f  %7.1f ms\n", cold.world_ms, mid.world_ms);
    std::printf("    first scene built             %7.1f  %7.1f ms\n", cold.first_scene_ms, mid.first_scene_ms);
    std::printf("    frames to the title           %7.1f  %7.1f ms\n", cold.to_title_ms, mid.to_title_ms);
    std::printf("    total                         %7.1f  %7.1f ms\n", cold.total_ms, mid.total_ms);
    return 0;
}
