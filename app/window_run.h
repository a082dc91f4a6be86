#pragma once
// The game in a real window: SDL2 + OpenGL 3.3, the mouse as a finger, the
// keyboard, sound, the viewer's two eyes, screenshots. Without a display it
// says so in one line and returns 1.

#include "app/input_script.h"
#include "app/options.h"

namespace app {

// Opens the window, plays until quit (window closed, script quit, or
// --seconds of frame clock) and returns the exit status.
int run_window(const RunOptions& options, ScriptPlayer& script);

} // namespace app
