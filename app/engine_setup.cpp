#include "app/engine_setup.h"

#include "engine/input/input.h"
#include "src/scenes/scene_list.h"

namespace app {

std::unique_ptr<ws::World> make_headless_world(const RunOptions& options) {
    auto world = std::make_unique<ws::World>(options.seed);
    ws::Input& input = world->add_system<ws::Input>();
    input.set_screen_size(options.width, options.height);
    input.set_viewer_active(options.viewer);
    input.set_platform(options.platform);
    scenes::register_all(*world);
    return world;
}

} // namespace app
