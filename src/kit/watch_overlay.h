#pragma once
// The watch controller of a sport scene with its test-mode overlays: the
// gesture status lines and raw values (shown with Stat_bool) and the rate of
// tilt reports (shown with FPS_bool), in the screen's left column.

namespace ws {
class GameObject;
class World;
}
class Watch_Controller;

namespace kit {

// Makes the "Watch_Controller" object and its overlays on `canvas`.
Watch_Controller& watch_controller_with_overlay(ws::World& world, ws::GameObject& canvas);
// The overlays of a watch controller made earlier in the scene.
void watch_overlay(ws::GameObject& canvas, Watch_Controller& wc);
// For the sports that cannot be touched inside a head-mounted viewer: when
// one is active, control is by the watch until the scene ends; then the
// control the player had comes back.
void force_watch_control_in_viewer(ws::World& world);

} // namespace kit
