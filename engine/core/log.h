#pragma once
// The engine log: every debug line the game writes, with warnings and errors.
// Each line goes to standard error and, when set, to a log file. Tests read
// the captured lines. The message text always stands verbatim at the end of
// its line, after a prefix with the frame clock and level.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    double time;      // frame-clock seconds when written
    std::string text; // the message exactly as given
};

class Log {
public:
    static void debug(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // The prefix of every line shows this clock (set by the world each frame).
    static void set_clock(double seconds);

    // Also append every line to this file (empty path: stop). Returns false if
    // the file cannot be opened.
    static bool set_file(const std::string& path);
    static void set_stderr(bool enabled);

    // Captured lines since the last clear (kept in memory for tests and the
    // headless tools; capped so a long run cannot exhaust memory).
    static std::vector<LogLine> lines();
    static void clear_captured();
    static bool contains(std::string_view text);
    static size_t count(std::string_view text);

    static std::string format_line(const LogLine& line);

private:
    static std::mutex& mutex();
};

} // namespace ws
