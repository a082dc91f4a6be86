#pragma once

namespace ws {
class World;
}

namespace scenes {

// "00_Logo": the maker's logo with its jingle; the title follows after 5 s.
void build_logo_scene(ws::World& world);
// The emblem the logo and title screens show ("UI/Logo_Emblem").
void register_emblem_sprite(ws::World& world);
// Width and height of the emblem sprite in its own pixels.
inline constexpr int kEmblemSize = 160;
// How much of the emblem covers the point (px, py), 0..1, in emblem pixels
// from its centre, y up. The sprite and the desktop icon both sample it.
float emblem_coverage(float px, float py);

} // namespace scenes
