#pragma once
// LaunchState: every value the game keeps for the whole process (the shared
// settings flags and advertisement counters, the pending statistics, the
// control mode, the sports' cross-scene flags ...). Each class that the
// design gives a static field keeps it as a reference into this one struct:
//
//   class UI_Manager { public: inline static bool& Test_bool = launch_state().shell.Test_bool; };
//
// so a fresh launch, and every test that mimics one, is one assignment:
// reset_launch_state(). A new static cannot be forgotten by the reset: it has
// no storage of its own. Values here are plain data with their launch values
// as initialisers; nothing here is saved.

#include <cstdint>

class ObjectPoll;

struct LaunchState {
    // One sub-struct per module, named after it; each module adds its own.

    // Boxing: what every note shares, and the note pool they return to.
    struct Boxing {
        int Call = 0;             // Note::Call, the kind of the punch being judged
        float noteSpeed = 0.0f;   // Note::noteSpeed, canvas units a second
        ObjectPoll* instance = nullptr; // ObjectPoll::instance, while its scene lives
    } boxing;
};

inline LaunchState& launch_state() {
    static LaunchState state;
    return state;
}

// Puts every launch value back as a fresh launch has it.
inline void reset_launch_state() { launch_state() = LaunchState{}; }
