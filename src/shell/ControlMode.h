#pragma once
// The control mode of the whole app: false while the sports are played by
// touch, true while they are played with the watch. It belongs to the watch
// controller (Watch_Controller::WatchC refers to this flag); it is kept here
// so that the options screen, below the watch input, can switch it.

namespace ControlMode {

inline bool WatchC = false;

} // namespace ControlMode
