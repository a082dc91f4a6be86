/*
 * Feeds made-up button and stick values into SDL as if a controller were attached. The constructor
 * attaches a virtual joystick and opens it; the setters write through that handle, and unplug()
 * closes and detaches it. A null handle is the one sign of being unplugged, and it turns the
 * setters and unplug() into no-ops.
 */
#include "engine/input/virtual_gamepad.h"

#include <SDL.h>

#include <algorithm>

namespace ws {

namespace {

// None, Count and both triggers give INVALID, which set_button drops; SDL has triggers as axes, so
// they go through set_axis.
SDL_GameControllerButton sdl_button(PadButton b) {
    switch (b) {
    case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftStick: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case PadButton::RightStick: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::DPadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DPadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DPadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DPadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    default: return SDL_CONTROLLER_BUTTON_INVALID;
    }
}

} // namespace

struct VirtualGamepad::State {
    SDL_Joystick* handle = nullptr;
    SDL_JoystickID id = -1;
};

VirtualGamepad::VirtualGamepad() : state_(std::make_unique<State>()) {
    // SDL's standard layout: a button for each game controller button, the
    // six axes; SDL maps such a virtual joystick as a game controller.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // Its values are set through a handle of its own.
    if (index >= 0) state_->handle = SDL_JoystickOpen(index);
    // Kept because device indexes shift as joysticks come and go, while an instance id stays with
    // its device.
    if (state_->handle) state_->id = SDL_JoystickInstanceID(state_->handle);
}

VirtualGamepad::~VirtualGamepad() { unplug(); }

bool VirtualGamepad::plugged() const { return state_->handle != nullptr; }

void VirtualGamepad::set_button(PadButton button, bool down) {
    const SDL_GameControllerButton b = sdl_button(button);
    if (state_->handle && b != SDL_CONTROLLER_BUTTON_INVALID) SDL_JoystickSetVirtualButton(state_->handle, b, down ? 1 : 0);
}

void VirtualGamepad::set_axis(Axis axis, float value) {
    if (!state_->handle) return;
    const float v = std::clamp(value, -1.0f, 1.0f);
    // Axis must stay in the order of SDL's axis enum, as its value is the axis index. The clamp
    // keeps the product within Sint16: -1 gives -32767, 0.5 gives 16383 (truncated).
    SDL_JoystickSetVirtualAxis(state_->handle, static_cast<int>(axis), static_cast<Sint16>(v * SDL_JOYSTICK_AXIS_MAX));
}

void VirtualGamepad::unplug() {
    State& s = *state_;
    if (!s.handle) return;
    SDL_JoystickClose(s.handle);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == s.id) SDL_JoystickDetachVirtual(i);
    }
    // Makes plugged() false and lets the destructor call unplug() again harmlessly.
    s.handle = nullptr;
}

} // namespace ws
