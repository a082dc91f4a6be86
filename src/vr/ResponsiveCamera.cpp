/*
 * Chooses the camera from the screen size on each update; without an input both cameras keep their
 * state.
 */
#include "src/vr/ResponsiveCamera.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace {

void switch_camera(ws::Camera* camera, bool on) {
    // Either camera may be left unset, and the other is still switched.
    if (!camera) return;
    camera->set_enabled(on);
    if (auto* listener = camera->game_object().get_component<ws::AudioListener>()) listener->set_enabled(on);
}

} // namespace

void ResponsiveCamera::update() {
    const ws::Input* input = ws::Input::of(world());
    if (!input) return;
    const bool portrait = IsPortrait(input->screen_width(), input->screen_height());
    switch_camera(PortraitCamera, portrait);
    switch_camera(LandscapeCamera, !portrait);
}
