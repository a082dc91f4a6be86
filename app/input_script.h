#pragma once
// Input scripts: one timed event a line, times in seconds of the frame
// clock (docs/input-script.md).
//
//   0.5 key down Up
//   0.6 pad down X
//   1.0 touch begin 0 320 200
//   1.2 tap 320 200
//   2.0 click /Canvas/Game/Btn_Tennis
//   3.0 gaze /Canvas/Game/Btn_Golf
//   4.0 watch OnTilt 0|5.5|0|5.5
//   5.0 pause | resume | quit | dump
//   6.0 screenshot shot.png

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace ws {
class World;
}

namespace app {

struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, PadDown, PadUp, Touch, Tap, Click, Gaze, Watch, Pause, Resume, Quit, Screenshot, Dump };
    double time = 0.0;
    int line = 0;
    Kind kind = Kind::Quit;
    ws::KeyCode key = ws::KeyCode::None;
    ws::PadButton pad = ws::PadButton::None;
    ws::TouchPhase phase = ws::TouchPhase::Began;
    int finger = 0;
    float x = 0, y = 0;
    std::string text;  // path, file name, or the watch method
    std::string text2; // the watch message
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Limits of a script: a file or a line beyond them (an endless /dev/zero, a
// line of one 10 MB word) is refused with its line number, not read into
// memory. A touch or tap lies within kMaxScriptPixel (the largest screen the
// program opens) with as much again around it.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;
inline constexpr int kMaxScriptPixel = 16384;

// Parses a whole script. On the first malformed line, returns its error
// (line 0: the script as a whole). Every number is finite and in range.
struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::optional<ScriptError> error;
};
ParsedScript parse_input_script(std::string_view text);

// What the script needs from the rest of the program beyond keys and touches.
struct ScriptHooks {
    std::function<void(const std::string& path)> click;
    std::function<void(const std::string& path)> gaze; // "none" leaves
    std::function<void(const std::string& method, const std::string& message)> watch;
    std::function<void(const std::string& file)> screenshot;
};

class ScriptPlayer {
public:
    ScriptPlayer() = default;
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // Applies every event due by the frame clock `until` (the clock of the
    // frame about to run).
    void apply_due(double until, ws::World& world, const ScriptHooks& hooks);
    bool finished() const { return next_ >= events_.size(); }

private:
    void apply(const ScriptEvent& e, ws::World& world, const ScriptHooks& hooks);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};

// One line "label PATH = TEXT" per active text label, line breaks as \n.
void dump_labels(ws::World& world);

} // namespace app
