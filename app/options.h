#pragma once
// The program's run options, shared by the window and the headless run.

#include <cstdint>
#include <string>

#include "engine/input/input.h"

namespace app {

// Exit status of bad usage: a bad option, input script or replay file.
inline constexpr int kExitBadUsage = 2;
// Exit status of a run or listing that could not do its work.
inline constexpr int kExitFailed = 1;

struct RunOptions {
    bool headless = false;
    std::string data_dir;      // empty: the default data folder
    std::string scene;         // empty: the first scene of the game
    std::string input_file;    // a timed input script
    double seconds = -1.0;     // stop after this much frame clock; < 0 runs on
    float dt = 1.0f / 60.0f;   // frame time of a headless run
    bool realtime = false;     // pace a headless run to the wall clock
    uint64_t seed = 1;
    int width = 1280;
    int height = 720;
    bool viewer = false;       // a head-mounted viewer is active
    ws::Platform platform = ws::Platform::Desktop;
    std::string watch = "off"; // off | sim | udp[:PORT] | replay:FILE
    std::string log_file;
    std::string notice_host = "https://sites.google.com"; // host of the maker's notice page
    // Headless sound: a record of every play, which tests read. The program's
    // own runs turn it off and play into a backend that keeps nothing.
    bool record_sounds = true;
    // A headless run plays its sound on the audio device too (SDL's disk
    // driver turns that into a file of the mix).
    bool audio_device = false;
};

} // namespace app
