#include "src/scenes/scene_groups.h"

#include "engine/core/world.h"
#include "src/scenes/tennis_scene.h"

namespace scenes {

// The court, and the ball, marker and effect templates the match spawns.
void register_tennis_scenes(ws::World& world) {
    world.scenes().add("Tennis_P3", build_tennis_p3);
    register_tennis_templates(world);
}

} // namespace scenes
