#pragma once
// The records screen "02_Record": the day totals as bar graphs.

namespace ws {
class World;
}

namespace scenes {

// Registers the bar sprites the screen draws with.
void register_records_assets(ws::World& world);
void build_records_scene(ws::World& world);

void register_records_scenes(ws::World& world); // the records screen and its pictures

} // namespace scenes
