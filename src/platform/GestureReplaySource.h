#pragma once
// GestureReplaySource: plays back a recorded file of timed callbacks, one a
// line, on the frame clock:
//
//   # comment
//   0.00 OnTilt 0|0|0|0
//   0.05 OnTilt 0|1.5|0|-0.5   # a comment after a space
//   0.80 OnFlick
//
// TIME is seconds after the service was first launched (the sport scene's
// start), so a file plays the same however long the menus took. Lines are
// played in time order; lines of the same time keep their file order. While
// the service is stopped (the app paused) due lines are skipped, as a watch
// reports nothing to a paused app.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/GestureSource.h"

namespace platform {

struct GestureReplayLine {
    double time = 0.0;
    std::string text; // "METHOD MESSAGE"
};

struct GestureReplay {
    struct Error {
        int line = 0;
        std::string message;
    };
    std::vector<GestureReplayLine> lines;
    std::optional<Error> error; // the first bad line
};

// Limits of a replay file: a longer file or line (an endless /dev/zero, a
// binary file without line breaks) is refused, not read into memory. A line
// holds a time, one datagram and perhaps a comment.
inline constexpr size_t kMaxReplayBytes = 16u << 20;
inline constexpr size_t kMaxReplayLineBytes = 1024;

// Reads a replay file; every line is checked as a datagram would be.
GestureReplay parse_gesture_replay(std::string_view text);

class GestureReplaySource : public GestureSource {
public:
    GestureReplaySource(std::vector<GestureReplayLine> lines, std::string file_name = {});

    std::string describe() const override;
    bool start(ws::World& world, double now) override;
    void stop() override;
    void poll(ws::World& world, double now, GestureReports& out) override;

    bool finished() const { return next_ >= lines_.size(); }
    size_t skipped() const { return skipped_; }

private:
    size_t skip_due(double now);

    std::vector<GestureReplayLine> lines_;
    std::string file_name_;
    size_t next_ = 0;
    size_t skipped_ = 0;
    std::optional<double> origin_; // frame clock of the first launch
    bool finish_logged_ = false;
};

} // namespace platform
