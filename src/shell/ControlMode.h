#pragma once
// The control mode of the whole app: false while the sports are played by
// touch, true while they are played with the watch. It belongs to the watch
// controller (Watch_Controller::WatchC is the same flag in the launch
// state); the options screen, which does not use the watch input, switches
// it under this name.

#include "src/platform/LaunchState.h"

namespace ControlMode {

inline bool& WatchC = launch_state().input.WatchC;

} // namespace ControlMode
