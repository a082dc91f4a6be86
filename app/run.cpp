#include "app/run.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/engine_setup.h"
#include "app/input_script.h"
#include "app/script_hooks.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "src/platform/Browser.h"
#include "src/platform/GestureSource.h"
#include "src/scenes/scene_list.h"

namespace app {

namespace {

bool read_file(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
    }
    std::fclose(f);
    return true;
}

int run_headless(const RunOptions& options, ScriptPlayer& script) {
    auto world = make_headless_world(options);
    const std::string first = options.scene.empty() ? scenes::first_scene() : options.scene;
    if (!world->load_scene_now(first)) {
        std::fprintf(stderr, "wristsports: no scene named \"%s\"\n", first.c_str());
        return 2;
    }
    const ScriptHooks hooks = make_script_hooks(*world);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const double next_clock = world->time().unscaled_time + options.dt;
        script.apply_due(next_clock, *world, hooks);
        world->step(options.dt);
        if (world->has_quit()) {
            break;
        }
        if (options.seconds >= 0 && world->time().unscaled_time + 1e-9 >= options.seconds) {
            break;
        }
        if (options.realtime) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(world->time().unscaled_time));
        }
    }
    return 0;
}

} // namespace

int run_game(const RunOptions& options) {
    if (!options.log_file.empty() && !ws::Log::set_file(options.log_file)) {
        std::fprintf(stderr, "wristsports: cannot write the log file %s\n", options.log_file.c_str());
        return 2;
    }
    if (!platform::Browser::set_notice_host(options.notice_host)) {
        std::fprintf(stderr, "wristsports: --notice-host must be http(s)://HOST[:PORT], not \"%s\"\n",
                     options.notice_host.c_str());
        return 2;
    }
    std::string watch_error;
    if (!platform::parse_watch_option(options.watch, watch_error)) {
        std::fprintf(stderr, "wristsports: %s\n", watch_error.c_str());
        return 2;
    }
    ScriptPlayer script;
    if (!options.input_file.empty()) {
        std::string text;
        if (!read_file(options.input_file, text)) {
            std::fprintf(stderr, "wristsports: cannot read the input script %s\n", options.input_file.c_str());
            return 2;
        }
        ParsedScript parsed = parse_input_script(text);
        if (parsed.error) {
            std::fprintf(stderr, "wristsports: %s:%d: %s\n", options.input_file.c_str(), parsed.error->line,
                         parsed.error->message.c_str());
            return 2;
        }
        script = ScriptPlayer(std::move(parsed.events));
    }
    if (!options.headless) {
        return run_window(options, script);
    }
    open_storage(options);
    const int status = run_headless(options, script);
    close_storage();
    return status;
}

} // namespace app
