#pragma once
// A headless world for the shell's tests: the program's world with the
// canvas, pointer and animation systems it needs, a browser that records
// instead of opening, and helpers that click buttons and read panels.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_system.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/Browser.h"
#include "tests/support/headless_world.h"

namespace shelltest {

inline app::RunOptions on(ws::Platform platform) {
    app::RunOptions o;
    o.platform = platform;
    return o;
}

class ShellWorld : public wstest::HeadlessWorld {
public:
    explicit ShellWorld(app::RunOptions options = {}) : HeadlessWorld(std::move(options)) {
        platform::Browser::set_opener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~ShellWorld() { platform::Browser::reset(); }

    // A pointer click on the object, as a finger would do it. False when
    // nothing took it (missing, inactive, covered or not interactable).
    bool click(const std::string& path) {
        ws::GameObject* o = find(path);
        ws::EventSystem* events = ws::EventSystem::of(world());
        return o && events && events->click_object(*o);
    }

    // "IsOpen" of the panel's animator.
    bool panel_open(const std::string& path) {
        ws::GameObject* o = find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }
    std::string panel_state(const std::string& path) {
        ws::GameObject* o = find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a ? a->current_state_name() : std::string();
    }

    std::vector<std::string> opened; // addresses handed to the browser
};

} // namespace shelltest
