#include "src/scenes/scene_groups.h"

#include "engine/core/world.h"

namespace scenes {

void register_tennis_result_scenes(ws::World& world) { (void)world; }

} // namespace scenes
