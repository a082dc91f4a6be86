#include "src/scenes/scene_groups.h"

#include "engine/core/world.h"
#include "src/scenes/bowling_scene.h"

namespace scenes {

// The lane and the rack template its pin setter instantiates.
void register_bowling_scenes(ws::World& world) {
    world.scenes().add("Bowling_P1", build_bowling_p1);
    register_bowling_templates(world);
}

} // namespace scenes
