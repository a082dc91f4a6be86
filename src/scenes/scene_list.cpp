#include "src/scenes/scene_list.h"

#include "engine/core/world.h"
#include "src/shell/engine_demo_scene.h"
#include "src/shell/engine_demo_scene.h"
#include "src/shell/shell_scenes.h"
#include "src/records/records_scene.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis_result/TennisResultScene.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/ads/AdSettings.h"
#include "src/platform/LaunchState.h"
#include "src/ads/orrinAdsManager.h"
#include "src/shell/UI_Manager.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/AdService.h"
#include "src/platform/Browser.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/PinSetterControl.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "src/kit/sound_bank.h"
#include "engine/audio/audio_listener.h"

namespace scenes {

void register_all(ws::World& world) {
    ws::SceneTable& t = world.scenes();
    kit::register_sound_bank(world);
    t.add("Engine_Demo", build_engine_demo);
    register_shell_scenes(world);
    register_records_scenes(world);
    register_tennis_scenes(world);
    register_tennis_result_scenes(world);
    register_bowling_scenes(world);
    register_golf_scenes(world);
    register_running_scenes(world);
    register_boxing_scenes(world);
}

void reset_launch_state() {
    ::reset_launch_state();
    UI_Manager::reset_statics();
    Watch_Controller::reset_statics();
    Graph_Manager::reset_statics();
    PinSetterControl::reset_statics();
    Bowling_Controller::reset_statics();
    Load_Text_Tennis::reset_statics();
    orrinAdsManager::reset_statics();
    AdSettings::reset();
    platform::AdService::reset();
    platform::Browser::reset();
    ws::AudioListener::reset();
}

std::string first_scene() { return "00_Logo"; }

} // namespace scenes
