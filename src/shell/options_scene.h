#pragma once

namespace ws {
class World;
}

namespace scenes {

// "01_Home_Option": sound, control and test mode, the help for the chosen
// control mode, colour palettes, the notice page and the way back.
void build_options_scene(ws::World& world);

// The help pictures of the two control modes, as Load_Image names them.
inline constexpr const char* kHelpTouchPicture = "UI/Help_Touch";
inline constexpr const char* kHelpWatchPicture = "UI/Help_Watch";
void register_help_pictures(ws::World& world);

} // namespace scenes
