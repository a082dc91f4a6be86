#include "app/window_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "app/engine_setup.h"
#include "app/script_hooks.h"
#include "app/window_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/render/window_input.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/overlay.h"
#include "src/scenes/scene_list.h"
#include "src/shell/PlayerSettings.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0; // at most 60 frames a second
// A stall is not played as one huge step: a scripted ball moved a long way in
// one frame could pass a racket or trigger volume between two physics steps.
constexpr float kLongestFrame = 0.05f; // below 20 frames a second the game slows instead

std::string one_line(std::string text) {
    // Newlines become spaces first, so the loop below also strips trailing ones: "No display.\n"
    // ends as "No display".
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
    return text.empty() ? "unknown reason" : text;
}

// "<data>/screenshots/wristsports-20240131-142501.png"
std::string screenshot_path(const std::string& data_dir) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "wristsports-%Y%m%d-%H%M%S.png", &local);
    const std::filesystem::path dir = std::filesystem::path(data_dir) / "screenshots";
    // With an error code a directory that cannot be made does not throw; the path is returned all
    // the same.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return (dir / name).string();
}

struct WindowGame {
    const RunOptions& options;
    ScriptPlayer& script;
    ws::Window& window;
    ws::World& world;
    ws::WindowInput window_input;
    std::string data_dir;

    ws::Gamepads gamepads;

    WindowGame(const RunOptions& o, ScriptPlayer& s, ws::Window& w, ws::World& wd, std::string dir)
        : options(o), script(s), window(w), world(wd), window_input(wd), data_dir(std::move(dir)) {
        std::string error;
        if (!gamepads.open(error)) ws::Log::warning("gamepads: " + error + "; playing without them");
    }

    void apply_events() {
        window_input.set_screen_size(window.width(), window.height());
        for (const ws::WindowEvent& e : window.poll_events()) window_input.handle(e);
        ws::Input* input = ws::Input::of(world);
        if (input) gamepads.poll(*input);
        if (input) follow_fullscreen(*input);
        if (input) input->set_screen_size(window.width(), window.height());
        if (window_input.take_screenshot_request()) {
            if (ws::RenderSystem* r = ws::RenderSystem::of(world)) r->request_screenshot(screenshot_path(data_dir));
        }
    }

    // F11 or the options changed the wish: the window follows and the store
    // keeps it for the next launch. Every screen lays out again for the new
    // size (its canvas and reflow follow the screen each frame).
    void follow_fullscreen(const ws::Input& input) {
        const bool wanted = input.fullscreen_wanted();
        if (wanted == window.fullscreen()) return;
        window.set_fullscreen(wanted);
        ws::Preferences& prefs = ws::Preferences::current();
        if (player_settings::fullscreen(prefs) != wanted) player_settings::set_fullscreen(prefs, wanted);
    }

    bool out_of_time() const {
        // Negative seconds mean no limit, and 0 ends the run before its first frame. The 1e-9 lets
        // a clock that rounding left just short of the limit count as having reached it.
        return options.seconds >= 0 && world.time().unscaled_time + 1e-9 >= options.seconds;
    }

    void play() {
        ScriptHooks hooks = make_script_hooks(world);
        hooks.screenshot = [this](const std::string& file) {
            if (ws::RenderSystem* r = ws::RenderSystem::of(world)) r->request_screenshot(file);
        };
        Clock::time_point last = Clock::now();
        bool first = true;
        while (!world.has_quit() && !out_of_time()) {
            const Clock::time_point frame_start = Clock::now();
            apply_events();
            if (window_input.paused() && !world.quit_requested()) {
                // A paused app runs no frames, as a phone app in the background.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                last = Clock::now();
                continue;
            }
            const float elapsed = std::chrono::duration<float>(frame_start - last).count();
            const float dt = first ? static_cast<float>(kFrameSeconds) : std::clamp(elapsed, 0.0f, kLongestFrame);
            first = false;
            last = frame_start;
            script.apply_due(world.time().unscaled_time + dt, world, hooks);
            world.step(dt);
            window.swap();
            std::this_thread::sleep_until(frame_start + std::chrono::duration_cast<Clock::duration>(
                                                            std::chrono::duration<double>(kFrameSeconds)));
        }
        world.quit_now(); // a run ended by --seconds quits as by quit
    }
};

} // namespace

int run_window(const RunOptions& options, ScriptPlayer& script) {
    ws::Window window;
    std::string error;
    ws::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    // Storage first: the window opens fullscreen if the player left it so.
    const std::string data_dir = open_storage(options);
    wo.fullscreen = player_settings::fullscreen(ws::Preferences::current());
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "wristsports: cannot open a window (%s); run with --headless to play without one\n",
                     one_line(error).c_str());
        close_storage();
        return kExitFailed;
    }
    auto renderer = std::make_unique<ws::GlRenderer>();
    if (!renderer->init(error)) {
        std::fprintf(stderr, "wristsports: this display cannot draw the game (%s); run with --headless\n",
                     one_line(error).c_str());
        close_storage();
        return kExitFailed;
    }
    int status = 0;
    {
        const ws::GlRenderer* gl = renderer.get(); // lives as long as the world
        auto world = make_window_world(options, std::move(renderer));
        keep_no_test_records(*world);
        if (ws::Overlay* overlay = ws::CanvasSystem::overlay_of(*world)) {
            // The overlay lays out with the font it is drawn in.
            overlay->set_text_measure([gl](const std::string& text, int font_size) {
                return gl->measure_text(text, static_cast<float>(font_size > 0 ? font_size : ws::Overlay::kDefaultFontSize));
            });
        }
        if (ws::Input* input = ws::Input::of(*world)) {
            input->set_screen_size(window.width(), window.height());
            input->set_fullscreen_wanted(window.fullscreen());
        }
        const std::string first = options.scene.empty() ? scenes::first_scene() : options.scene;
        if (!world->scenes().find(first) || !world->load_scene_now(first)) {
            std::fprintf(stderr, "wristsports: no scene named \"%s\"\n", ws::Log::excerpt(first).c_str());
            status = kExitBadUsage;
        } else {
            WindowGame game(options, script, window, *world, data_dir);
            game.play();
        }
        // The world (and its GL objects) goes while the context still lives.
    }
    close_storage();
    window.close();
    return status;
}

} // namespace app
