#pragma once

namespace ws {
class World;
}

namespace scenes {

// A small scene of known objects: the program's smoke tests look at it.
void build_engine_demo(ws::World& world);

} // namespace scenes
