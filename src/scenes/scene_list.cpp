/*
 * Fills a world's scene table in one pass, adding two scenes directly and leaving the others to
 * the register function of their group.
 */
#include "src/scenes/scene_list.h"

#include "engine/core/world.h"
#include "src/shell/engine_demo_scene.h"
#include "src/shell/motion_options_scene.h"
#include "src/shell/shell_scenes.h"
#include "src/records/records_scene.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis_result/TennisResultScene.h"
#include "src/sports/arcade_tennis/ArcadeTennisScene.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/kit/sound_bank.h"
#include "src/platform/SceneNames.h"

namespace scenes {

void register_all(ws::World& world) {
    ws::SceneTable& t = world.scenes();
    kit::register_sound_bank(world);
    t.add(scene_names::kEngineDemo, build_engine_demo);
    register_shell_scenes(world);
    t.add(scene_names::kMotionOptions, build_motion_options_scene);
    // Besides its scene this group adds the RecordsBank system, unless the world has one. It skips
    // a sound alias whose "Audio/" name is already registered, so whatever was registered earlier
    // keeps the name.
    register_records_scenes(world);
    register_tennis_scenes(world);
    register_tennis_result_scenes(world);
    register_arcade_tennis_scenes(world);
    register_bowling_scenes(world);
    register_golf_scenes(world);
    register_running_scenes(world);
    register_boxing_scenes(world);
    register_baseball_scenes(world);
}

std::string first_scene() { return scene_names::kLogo; }

} // namespace scenes
