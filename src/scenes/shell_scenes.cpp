#include "src/scenes/scene_groups.h"

#include "engine/core/world.h"
#include "src/scenes/home_menu_scene.h"
#include "src/scenes/logo_scene.h"
#include "src/scenes/options_scene.h"
#include "src/scenes/title_scene.h"
#include "src/scenes/ui_builders.h"

namespace scenes {

// The app shell's screens. The logo loads the title as "title" and
// UI_Manager.Main_Title as "0_Title": both names build the one title scene.
void register_shell_scenes(ws::World& world) {
    ws::SceneTable& table = world.scenes();
    table.add("00_Logo", build_logo_scene);
    table.add("title", build_title_scene, {"0_Title"});
    table.add("01_Home_Menu", build_home_menu_scene);
    table.add("01_Home_Option", build_options_scene);

    // Pictures the screens name by path, ready before any scene asks.
    ui::register_shared_sprites(world);
    register_emblem_sprite(world);
    register_help_pictures(world);
}

} // namespace scenes
