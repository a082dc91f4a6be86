#include "src/scenes/scene_list.h"

#include "engine/core/world.h"
#include "src/scenes/engine_demo_scene.h"
#include "src/scenes/scene_groups.h"
#include "src/core/UI_Manager.h"
#include "src/scenes/sound_bank.h"
#include "engine/audio/audio_listener.h"

namespace scenes {

void register_all(ws::World& world) {
    ws::SceneTable& t = world.scenes();
    register_sound_bank(world);
    t.add("Engine_Demo", build_engine_demo);
    register_shell_scenes(world);
    register_records_scenes(world);
    register_tennis_scenes(world);
    register_tennis_result_scenes(world);
    register_bowling_scenes(world);
}

void reset_launch_state() {
    UI_Manager::reset_statics();
    ws::AudioListener::reset();
}

std::string first_scene() { return "Engine_Demo"; }

} // namespace scenes
