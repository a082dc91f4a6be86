#pragma once
// HeadlessWorld: the test fixture of every later test. A world built as the
// headless program builds it, stepped at a fixed frame time, with helpers to
// inject keys, touches and clicks and to read objects, labels and the log.

#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace wstest {

class HeadlessWorld {
public:
    explicit HeadlessWorld(app::RunOptions options = {});
    ~HeadlessWorld();

    ws::World& world() { return *world_; }
    ws::Input& input() { return *ws::Input::of(*world_); }
    const app::RunOptions& options() const { return options_; }

    // Loads a scene at once; false for an unknown name.
    bool load(const std::string& scene);
    void step(int frames = 1);
    // Steps frames until `seconds` of the frame clock have passed.
    void run_for(double seconds);
    // Steps until `done` holds, at most `seconds` of game time (and of the
    // frame clock, which runs on while the game is paused); false on timeout.
    bool step_until(const std::function<bool()>& done, double seconds);

    void key_down(ws::KeyCode key) { input().queue_key(key, true); }
    void key_up(ws::KeyCode key) { input().queue_key(key, false); }
    // A key pressed for one frame.
    void press(ws::KeyCode key);
    void tap(float x, float y);

    ws::GameObject* find(const std::string& name_or_path) { return world_->find(name_or_path); }
    template <class T>
    T* component(const std::string& name_or_path) {
        ws::GameObject* o = find(name_or_path);
        return o ? o->get_component<T>() : nullptr;
    }
    // The text of the label on that object ("" if none).
    std::string label(const std::string& name_or_path);

    // A fresh data folder per fixture, removed afterwards.
    const std::string& data_dir() const { return options_.data_dir; }

private:
    app::RunOptions options_;
    std::unique_ptr<ws::World> world_;
    bool own_data_dir_ = false;
};

// A new empty folder under the system's temporary folder.
std::string make_temp_dir(const std::string& prefix = "wstest");

} // namespace wstest
