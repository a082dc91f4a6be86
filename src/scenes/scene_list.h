#pragma once
// Every scene of the game and every object template, registered with a world.

#include <string>

namespace ws {
class World;
}

namespace scenes {

// Fills the world's scene table and resource registry.
void register_all(ws::World& world);

// Puts every process-wide game value back as a fresh launch has it (the
// shared flags, counters, pending statistics, the listener volume, the
// current preference store aside). Tests use it to mimic a new launch.
void reset_launch_state();

// The scene the program opens with.
std::string first_scene();

} // namespace scenes
