#pragma once
// The input script's clicks, gazes and watch callbacks, routed through the
// same paths a player's pointer, gaze and watch take.

#include "app/input_script.h"

namespace ws {
class World;
class GameObject;
}

namespace app {

// Hooks for a world; screenshot stays empty (only a window can take one).
ScriptHooks make_script_hooks(ws::World& world);

// The object at a path, active or not (nullptr when there is none).
ws::GameObject* find_any(ws::World& world, const std::string& path);

} // namespace app
