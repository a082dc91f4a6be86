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

class Game_Manager;
class ObjectPoll;

struct LaunchState {
    // One sub-struct per module, named after it; each module adds its own.

    // Running: the living mission manager (kept across scene loads).
    struct Running {
        Game_Manager* GM = nullptr;
    } running;
    // Boxing: what every note shares, and the note pool they return to.
    struct Boxing {
        int Call = 0;             // Note::Call, the kind of the punch being judged
        float noteSpeed = 0.0f;   // Note::noteSpeed, canvas units a second
        ObjectPoll* instance = nullptr; // ObjectPoll::instance, while its scene lives
    } boxing;

    // Viewer mode: the two gaze-dwell menus' selections.
    struct Vr {
        struct Dwell {
            bool Hover_MB = false;   // the gaze rests on one of the menu's sport buttons
            std::int32_t ShotSN = 0; // the selected sport index
        };
        Dwell menu;    // Hover_Main / Hover_RBtn
        Dwell preview; // Hover_Main_View / Hover_View
    } vr;
};

inline LaunchState& launch_state() {
    static LaunchState state;
    return state;
}

// Puts every launch value back as a fresh launch has it.
inline void reset_launch_state() { launch_state() = LaunchState{}; }
