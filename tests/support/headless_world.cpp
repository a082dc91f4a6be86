/*
 * Builds a game world without a window for one test, drives it frame by frame and takes it down
 * again. The constructor sets up the log, launch state, world and storage in that order. Input
 * helpers only queue events, which take effect when frames are stepped.
 */
#include "tests/support/headless_world.h"

#include <cstdlib>
#include <filesystem>

#include "app/engine_setup.h"
#include "src/platform/LaunchState.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "src/scenes/scene_list.h"

namespace wstest {

std::string make_temp_dir(const std::string& prefix) {
    // mkdtemp writes the chosen name over the six X characters, so it needs this writable string
    // and not a temporary.
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

HeadlessWorld::HeadlessWorld(app::RunOptions options) : options_(std::move(options)) {
    options_.headless = true;
    if (options_.data_dir.empty()) {
        options_.data_dir = make_temp_dir();
        // Only a folder made here is removed by the destructor; one named by the caller is kept.
        own_data_dir_ = true;
    }
    ws::Log::set_stderr(std::getenv("WS_TEST_LOG") != nullptr);
    ws::Log::set_capture(true); // a test reads the lines
    ws::Log::clear_captured();
    reset_launch_state();
    world_ = app::make_headless_world(options_);
    app::open_storage(options_);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes first, so storage is still open while its objects are destroyed.
    world_.reset();
    app::close_storage();
    if (own_data_dir_) {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(options_.data_dir, ec);
    }
}

bool HeadlessWorld::load(const std::string& scene) { return world_->load_scene_now(scene); }

void HeadlessWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->step(options_.dt);
    }
}

void HeadlessWorld::run_for(double seconds) {
    const double until = world_->time().unscaled_time + seconds;
    // Summed frame times can end a hair below the target; the small margin keeps that from costing
    // an extra frame.
    while (world_->time().unscaled_time + 1e-9 < until) {
        world_->step(options_.dt);
    }
}

bool HeadlessWorld::step_until(const std::function<bool()>& done, double seconds) {
    // Game time stands still in a paused game (an advertisement is up): the
    // frame clock bounds the wait as well.
    const double until = world_->time().time + seconds;
    const double frames_until = world_->time().unscaled_time + seconds;
    // The condition is tested before each step, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (world_->time().time > until || world_->time().unscaled_time > frames_until) return false;
        world_->step(options_.dt);
    }
    return true;
}

void HeadlessWorld::press(ws::KeyCode key) {
    key_down(key);
    key_up(key);
    step(2);
}

// Unlike press, this does not step; the caller must run frames.
void HeadlessWorld::tap(float x, float y) {
    input().queue_touch(0, ws::TouchPhase::Began, {x, y});
    input().queue_touch(0, ws::TouchPhase::Ended, {x, y});
}

std::string HeadlessWorld::label(const std::string& name_or_path) {
    ws::Text* t = component<ws::Text>(name_or_path);
    return t ? t->text : std::string();
}

} // namespace wstest
