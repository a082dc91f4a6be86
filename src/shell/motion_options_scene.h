#pragma once
// The motion options screen ("Options_Motion"): the phone controller, its
// pairing code and listening address, the wearing hand, the calibration and
// the "swing now" check.

namespace ws {
class World;
}

namespace scenes {

void build_motion_options_scene(ws::World& world);

} // namespace scenes
