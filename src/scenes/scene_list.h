#pragma once
// Every scene of the game and every object template, registered with a world.

#include <string>

namespace ws {
class World;
}

namespace scenes {

// Fills the world's scene table and resource registry.
void register_all(ws::World& world);

// The scene the program opens with.
std::string first_scene();

} // namespace scenes
