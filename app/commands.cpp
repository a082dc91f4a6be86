#include "app/commands.h"

#include <cstdio>
#include <functional>

#include "app/engine_setup.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace app {

namespace {

std::string join(const std::vector<std::string>& parts) {
    if (parts.empty()) {
        return "-";
    }
    std::string out;
    for (const std::string& p : parts) {
        if (!out.empty()) out += ",";
        out += p;
    }
    return out;
}

void print_object(ws::GameObject& o) {
    std::vector<std::string> components;
    std::vector<std::string> handlers;
    for (const auto& c : o.components()) {
        components.emplace_back(c->type_name());
        if (auto* b = dynamic_cast<ws::Button*>(c.get())) {
            for (const auto& l : b->listeners()) handlers.push_back(l.handler);
        }
    }
    std::printf("%s\t%s\t%d\t%s\t%s\n", o.transform().path().c_str(), o.tag().c_str(), o.active_self() ? 1 : 0,
                components.empty() ? "" : join(components).c_str(), join(handlers).c_str());
    for (ws::Transform* child : o.transform().children()) {
        print_object(child->game_object());
    }
}

} // namespace

int print_scene_tree(const std::string& scene, const RunOptions& options) {
    ws::Log::set_stderr(false);
    auto world = make_headless_world(options);
    if (!world->load_scene_now(scene)) {
        std::fprintf(stderr, "wristsports: no scene named \"%s\"\n", scene.c_str());
        return 2;
    }
    world->step(options.dt); // through every start
    for (ws::GameObject* root : world->root_objects()) {
        print_object(*root);
    }
    return 0;
}

} // namespace app
