#include "app/window_setup.h"

#include "app/engine_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace app {

namespace {

// The sound device, or null when there is none (the backend has said so in
// the log): the headless world's own backend stays.
std::unique_ptr<ws::AudioBackend> open_sound() {
    auto sdl = std::make_unique<ws::SdlAudioBackend>();
    if (!sdl->open()) return nullptr;
    return sdl;
}

} // namespace

std::unique_ptr<ws::World> make_window_world(const RunOptions& options, std::unique_ptr<ws::Renderer> renderer) {
    auto world = make_headless_world(options);
    if (ws::RenderSystem* existing = ws::RenderSystem::of(*world)) {
        existing->set_renderer(std::move(renderer));
    } else {
        world->add_system<ws::RenderSystem>(std::move(renderer));
    }
    if (std::unique_ptr<ws::AudioBackend> sound = open_sound()) {
        if (ws::AudioSystem* audio = ws::AudioSystem::of(*world)) {
            audio->set_backend(std::move(sound));
        } else {
            world->add_system<ws::AudioSystem>(std::move(sound));
        }
    }
    // In the viewer the gaze pointer rests at the centre the reticle marks.
    if (ws::EventSystem* events = ws::EventSystem::of(*world)) {
        events->set_gaze_enabled(options.viewer || events->gaze_enabled());
    }
    return world;
}

} // namespace app
