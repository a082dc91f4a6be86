#include "app/window_setup.h"

#include "app/engine_setup.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace app {

std::unique_ptr<ws::World> make_window_world(const RunOptions& options, std::unique_ptr<ws::Renderer> renderer) {
    auto world = make_headless_world(options);
    if (ws::RenderSystem* existing = ws::RenderSystem::of(*world)) {
        existing->set_renderer(std::move(renderer));
    } else {
        world->add_system<ws::RenderSystem>(std::move(renderer));
    }
    use_sound_device(*world);
    // In the viewer the gaze pointer rests at the centre the reticle marks.
    if (ws::EventSystem* events = ws::EventSystem::of(*world)) {
        events->set_gaze_enabled(options.viewer || events->gaze_enabled());
    }
    return world;
}

} // namespace app
