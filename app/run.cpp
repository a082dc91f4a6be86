#include "app/run.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/engine_setup.h"
#include "app/input_script.h"
#include "app/script_hooks.h"
#include "app/window_run.h"
#include "engine/core/log.h"
#include "engine/storage/text_file.h"
#include "src/platform/AdService.h"
#include "src/platform/Browser.h"
#include "src/platform/GestureService.h"
#include "src/platform/GestureSource.h"
#include "src/scenes/scene_list.h"

namespace app {

namespace {

int bad_usage(const std::string& message) {
    std::fprintf(stderr, "wristsports: %s\n", message.c_str());
    return kExitBadUsage;
}

int run_headless(const RunOptions& options, ScriptPlayer& script) {
    auto world = make_headless_world(options);
    keep_no_test_records(*world);
    if (options.audio_device) use_sound_device(*world);
    const std::string first = options.scene.empty() ? scenes::first_scene() : options.scene;
    // Looked up first: the engine's own line would quote a hostile name whole.
    if (!world->scenes().find(first) || !world->load_scene_now(first)) {
        return bad_usage("no scene named \"" + ws::Log::excerpt(first) + "\"");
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
    world->quit_now(); // a run ended by --seconds quits as by quit: what it holds is kept and told
    return 0;
}

// Reads and checks the input script; the message for the player on failure.
std::optional<std::string> load_script(const std::string& file, ScriptPlayer& script) {
    const ws::TextFileRead read = ws::read_text_file_bounded(file, kMaxScriptBytes);
    if (read.status != ws::TextFileRead::Status::Ok) {
        return "cannot read the input script " + file + " (" + read.reason + ")";
    }
    ParsedScript parsed = parse_input_script(read.text);
    if (parsed.error) {
        return file + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message;
    }
    script = ScriptPlayer(std::move(parsed.events));
    return std::nullopt;
}

} // namespace

int run_game(const RunOptions& options) {
    if (!options.log_file.empty()) {
        if (!ws::Log::set_file(options.log_file)) {
            return bad_usage("cannot write the log file " + options.log_file + " (" + std::strerror(errno) + ")");
        }
        // The first line proves the file takes writes (a full disk opens
        // fine); a failed write has told why on standard error.
        ws::Log::debug("Log file: " + options.log_file);
        if (!ws::Log::file_ok()) {
            return kExitBadUsage;
        }
    }
    if (!platform::Browser::set_notice_host(options.notice_host)) {
        return bad_usage("--notice-host must be http(s)://HOST[:PORT], not \"" + ws::Log::excerpt(options.notice_host) +
                         "\"");
    }
    // The player's advertisements offer Skip after a wait, as the phone's do
    // (tests of the bare service skip at once).
    platform::AdService::set_skip_after(platform::AdService::kPlayerSkipAfter);
    // The whole --watch choice, a replay file read and checked included,
    // before the first frame: a bad file stops the program, as a bad script does.
    std::string watch_error;
    if (!platform::make_gesture_source(options.watch, watch_error)) {
        return bad_usage(watch_error);
    }
    if (!platform::check_watch_record(watch_error)) {
        return bad_usage(watch_error + " (--watch-record)");
    }
    ScriptPlayer script;
    if (!options.input_file.empty()) {
        if (const auto error = load_script(options.input_file, script)) {
            return bad_usage(*error);
        }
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
