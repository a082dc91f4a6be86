#pragma once
// The palette chosen on the options screen, for every menu screen: the
// screens tag what takes a palette colour ("BG_001", "Spot_002", "Text_002"
// ...) and call apply_chosen_palette as they are built. Before any choice
// nothing changes (the house palette stands).

namespace ws {
class World;
}

namespace kit {

void apply_chosen_palette(ws::World& world);

} // namespace kit
