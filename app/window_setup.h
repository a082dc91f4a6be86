#pragma once
// The world of a windowed run: the headless world's systems and scenes,
// drawn by the window's renderer and heard through the sound device.

#include <memory>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace app {

// make_headless_world plus a render system that draws with `renderer`
// (added last, after the canvas, so it draws this frame's overlay), the
// sound device in place of the recording backend when there is one, and
// the viewer's gaze pointer at the screen centre under --viewer.
std::unique_ptr<ws::World> make_window_world(const RunOptions& options, std::unique_ptr<ws::Renderer> renderer);

} // namespace app
