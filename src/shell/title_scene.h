#pragma once

namespace ws {
class World;
}

namespace scenes {

// "title" (also "0_Title"): the game's name and the way on to the home menu.
void build_title_scene(ws::World& world);

} // namespace scenes
