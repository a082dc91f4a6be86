/*
 * Turns the paths and messages of the input script into calls on a world's event system and watch
 * callbacks. Clicks and gazes both resolve their path through one lookup, which walks the root
 * objects when the world's own search finds nothing. The hooks capture the world by reference, so
 * they must not be called after it is gone.
 */
#include "app/script_hooks.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "src/platform/GestureService.h"

namespace app {

ws::GameObject* find_any(ws::World& world, const std::string& path) {
    if (ws::GameObject* active = world.find(path)) {
        return active;
    }
    std::string_view rest = path;
    while (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    // "/Canvas/Menu/Play" gives root "Canvas" and below "Menu/Play". With no slash left, root is
    // the whole rest and below is empty.
    const size_t slash = rest.find('/');
    const std::string_view root = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Roots may share a name, so the search goes on when one of them lacks the child.
    for (ws::GameObject* r : world.root_objects()) {
        if (r->name() == root) {
            if (ws::Transform* t = r->transform().find(below)) {
                return &t->game_object();
            }
        }
    }
    return nullptr;
}

ScriptHooks make_script_hooks(ws::World& world) {
    ScriptHooks hooks;
    hooks.click = [&world](const std::string& path) {
        ws::GameObject* o = find_any(world, path);
        if (!o) {
            ws::Log::warning("click " + path + ": no object at that path");
            return;
        }
        if (ws::EventSystem* es = ws::EventSystem::of(world)) {
            es->click_object(*o);
        }
    };
    hooks.gaze = [&world](const std::string& path) {
        ws::EventSystem* es = ws::EventSystem::of(world);
        if (!es) {
            return;
        }
        if (path == "none") {
            es->set_gaze_target(nullptr);
            return;
        }
        ws::GameObject* o = find_any(world, path);
        if (!o || !o->active_in_hierarchy()) {
            ws::Log::warning("gaze " + path + ": no active object at that path");
            // A failed lookup also clears the gaze, so it does not stay on the previous target.
            es->set_gaze_target(nullptr);
            return;
        }
        es->set_gaze_target(o);
    };
    hooks.watch = [&world](const std::string& method, const std::string& message) {
        platform::inject_watch_callback(world, method, message);
    };
    return hooks;
}

} // namespace app
