#pragma once
// The pictures of the note lane, drawn at start: the four note faces (a
// fist for a straight, arrows for the hooks and the uppercut, as the
// gesture that throws them goes), the centre frame's ring and its flash, and
// the five verdict words.

#include <string>

namespace ws {
class World;
}

namespace scenes {

inline constexpr const char* kBoxingRingSprite = "Boxing/Ring";
inline constexpr const char* kBoxingDiscSprite = "Boxing/Disc";
// The face of note kind 1 to 4.
std::string boxing_note_sprite(int kind);

void register_boxing_sprites(ws::World& world);

} // namespace scenes
