#pragma once
// Each group of scenes registers its scenes and templates with a world.
// One file per group: shell_scenes.cpp, records_scenes.cpp, ...

namespace ws {
class World;
}

namespace scenes {

void register_shell_scenes(ws::World& world);   // logo, title, home menu, options
void register_records_scenes(ws::World& world); // records and graphs
void register_tennis_scenes(ws::World& world);  // the match
void register_tennis_result_scenes(ws::World& world); // the result screen and ladder
void register_bowling_scenes(ws::World& world); // the lane

} // namespace scenes
