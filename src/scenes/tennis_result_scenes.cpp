#include "src/scenes/scene_groups.h"

#include "engine/core/world.h"
#include "src/core/SceneNames.h"
#include "src/scenes/tennis_result_scene.h"

namespace scenes {

// The result screen, its character templates and its pictures.
void register_tennis_result_scenes(ws::World& world) {
    register_tennis_result_assets(world);
    world.scenes().add(scene_names::kTennisResult, build_tennis_result);
}

} // namespace scenes
