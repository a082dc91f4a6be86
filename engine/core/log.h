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

    // A piece of outside text (a script word, a datagram, a file name) fit to
    // quote in a message: bytes outside printable ASCII as \xNN, cut after
    // kExcerptBytes with "...", so a hostile 10 MB token costs one short line.
    static constexpr size_t kExcerptBytes = 48;
    static std::string excerpt(std::string_view text);

    // Lines captured for tests (on by default). A normal run turns capture
    // off: nothing reads the lines there, and a long run must stay small.
    static void set_capture(bool enabled);

    // Warnings and errors that repeat word for word are written the first
    // kRepeatsShown times; later ones are counted, a line at every power of
    // ten says how often so far, and flush_repeats() (also run at exit) gives
    // the final count of each. Captured lines keep every occurrence.
    static constexpr int kRepeatsShown = 5;
    static void flush_repeats();

    // False once a write to the log file has failed (the file is then
    // dropped and one line on standard error says why).
    static bool file_ok();

private:
    static std::mutex& mutex();
};

} // namespace ws
