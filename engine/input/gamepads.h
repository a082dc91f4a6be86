#pragma once
// Gamepads: every game controller SDL knows a mapping for, played as one
// pad. Each poll opens the pads plugged in since the last, lets go of those
// pulled out (their held buttons are released), and queues the changes of
// the buttons into Input. The left stick pushed past half way presses the
// D-pad's direction (let go below a third, so a stick resting near the
// line does not chatter); a trigger pulled past half way is a button.
//
// It polls controller state rather than reading SDL's events, so it works
// the same beside a window (which drains the event queue) and without one.

#include <memory>
#include <string>

namespace ws {

class Input;

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller subsystem; false with `error` set when
    // it cannot start (the game then plays without pads).
    bool open(std::string& error);
    void close();
    bool is_open() const;

    void poll(Input& input);
    int connected() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace ws
