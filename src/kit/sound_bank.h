#pragma once
// The game's sound names, each mapped onto a synthesised clip of the engine,
// registered under "Audio/<game name>" beside the engine's own names.

namespace ws {
class World;
}

namespace kit {

void register_sound_bank(ws::World& world);

} // namespace kit
