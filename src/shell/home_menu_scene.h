#pragma once

namespace ws {
class World;
}

namespace scenes {

// "01_Home_Menu": a button for every sport, options, records and quit with
// its confirmation, and the two advertisement counters.
//
// Objects other issues reach: "/Canvas/Game/Sports/Btn_<Sport>" (the six
// sport buttons: Btn_Running, Btn_Tennis, Btn_Boxing, Btn_Baseball,
// Btn_Bowling, Btn_Golf), "/Canvas/QuitMenu", "UI_Manager", "HomeMenu".
void build_home_menu_scene(ws::World& world);

} // namespace scenes
