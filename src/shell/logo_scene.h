#pragma once

namespace ws {
class World;
}

namespace scenes {

// "00_Logo": the maker's logo with its jingle; the title follows after 5 s.
void build_logo_scene(ws::World& world);
// The emblem the logo and title screens show ("UI/Logo_Emblem").
void register_emblem_sprite(ws::World& world);

} // namespace scenes
