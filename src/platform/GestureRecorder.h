#pragma once
// GestureRecorder: writes every callback a live source delivers in the
// replay file format (GestureReplaySource.h), so that a game played with a
// phone, a gamepad or the companion replays with --watch replay:FILE. A time
// is written in the shortest text that reads back as the same double, so
// each line falls due in the replay on the very frame it arrived on (a
// headless replay at the same --dt is bit for bit the recorded game).

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class GestureRecorder {
public:
    ~GestureRecorder();
    // Opens (and empties) `file`. False, with `error`, when it cannot.
    bool open(const std::string& file, std::string& error);
    // One callback, `time` seconds after the service's first launch.
    void write(double time, std::string_view text);
    // Pushes what was written to the file (once a frame).
    void flush();
    std::size_t lines() const { return lines_; }
    const std::string& file() const { return file_; }

private:
    std::FILE* out_ = nullptr;
    std::string file_;
    std::string line_;
    std::size_t lines_ = 0;
    bool failed_ = false;
};

} // namespace platform
