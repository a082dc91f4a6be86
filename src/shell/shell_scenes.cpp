#include "src/shell/shell_scenes.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "src/shell/UI_Manager.h"
#include "src/shell/home_menu_scene.h"
#include "src/shell/logo_scene.h"
#include "src/shell/options_scene.h"
#include "src/shell/title_scene.h"
#include "src/kit/ui_builders.h"
#include "src/platform/SceneNames.h"

namespace scenes {

namespace ui = kit::ui;


// The app shell's screens. The logo loads the title as "title" and
// UI_Manager.Main_Title as "0_Title": both names build the one title scene.
void register_shell_scenes(ws::World& world) {
    ws::SceneTable& table = world.scenes();
    table.add(scene_names::kLogo, build_logo_scene);
    table.add(scene_names::kTitle, build_title_scene, {scene_names::kTitleAlias});
    table.add(scene_names::kHomeMenu, build_home_menu_scene);
    table.add(scene_names::kHomeOption, build_options_scene);

    // Pictures the screens name by path, ready before any scene asks.
    ui::register_shared_sprites(world);
    register_emblem_sprite(world);
    register_help_pictures(world);
}

UI_Manager& ui_manager(ws::World& world, const std::string& music_path) {
    ws::GameObject& object = world.create_object("UI_Manager");
    object.add_component<ws::AudioSource>();
    UI_Manager& manager = object.add_component<UI_Manager>();
    manager.BGM_Main = ui::clip(world, music_path);
    manager.SFXBtnClick = ui::clip(world, ui::kClickClip);
    return manager;
}

} // namespace scenes
