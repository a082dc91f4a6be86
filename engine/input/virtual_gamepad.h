#pragma once
// VirtualGamepad: a game controller made in software through SDL's virtual
// joystick, plugged in and out at will; tests and tools drive Gamepads with
// it exactly as a real pad would (SDL's own mapping included).

#include <memory>

#include "engine/input/keys.h"

namespace ws {

class VirtualGamepad {
public:
    enum class Axis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

    // Plugs the pad in (SDL's game controller subsystem must be up: see
    // Gamepads::open); plugged() says whether that worked.
    VirtualGamepad();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool plugged() const;
    // The button held or let go (the triggers are axes).
    void set_button(PadButton button, bool down);
    // -1..1 (down and right positive, as SDL's sticks; triggers 0..1).
    void set_axis(Axis axis, float value);
    void unplug();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ws
