#pragma once
// The app shell's screens: logo, title, home menu and options.

#include <string>

namespace ws {
class World;
}
class UI_Manager;

namespace scenes {

void register_shell_scenes(ws::World& world); // logo, title, home menu, options

// The object "UI_Manager" with its own audio source, the scene's music and
// the click.
UI_Manager& ui_manager(ws::World& world, const std::string& music_path);

} // namespace scenes
