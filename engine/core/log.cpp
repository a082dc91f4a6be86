/*
 * Formats log lines and sends them to standard error, an optional file and a capture list, all
 * kept in one LogState behind one mutex. Debug lines go straight to write_out(), while warnings
 * and errors first pass note_repeat(), which decides whether they are written or only counted.
 * Capture follows separately and takes the line either way. The public functions that touch the
 * state take the lock; the helpers in the unnamed namespaces expect it to be held already.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>

namespace ws {

namespace {

constexpr size_t kMaxCaptured = 200000;
// Distinct repeating messages followed at once; the oldest makes way.
constexpr size_t kRepeatSlots = 64;

// One message being followed. While count is above reported, some occurrences have not yet shown
// in a written line, and flush() or the slot's reuse must still tell of them.
struct Repeat {
    LogLevel level = LogLevel::Warning;
    std::string text;
    long long count = 0;    // occurrences so far
    long long reported = 0; // the count the last written line gave
    // The value of LogState::uses at the latest occurrence, an order rather than a time.
    unsigned long long last_use = 0;
};

// Declared ahead because LogState::flush() calls it.
void write_out(struct LogState& s, LogLevel level, std::string_view text);

struct LogState {
    double clock = 0.0;
    bool to_stderr = true;
    FILE* file = nullptr;
    std::string file_path;
    bool file_failed = false;
    bool capture = true;
    std::deque<LogLine> captured;
    std::string formatted; // the line being written, its storage kept between lines
    std::vector<Repeat> repeats;
    unsigned long long uses = 0;

    // Flushes before closing, so the final counts still reach the file.
    ~LogState() {
        flush();
        if (file) std::fclose(file);
    }
    void flush() {
        for (Repeat& r : repeats) {
            // A message seen 7 times was written 5 times, so count is 7 and reported 5: one line
            // gives 7. A second flush then finds them equal and writes nothing.
            if (r.count > r.reported) {
                const std::string line = "(" + std::to_string(r.count) + " times in all) " + r.text;
                write_out(*this, r.level, line);
                r.reported = r.count;
            }
        }
    }
};

// Built on first use, so logging works even during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}

const char* level_name(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "debug";
}

} // namespace

// Not recursive: code that holds it must not call a Log function that locks. That is why flush()
// uses write_out() and not Log::write().
std::mutex& Log::mutex() {
    static std::mutex m;
    return m;
}

namespace {

// Replaces what out held. A warning at 12.5 seconds begins "[   12.500] warning ", with level
// names padded to seven characters so the texts line up.
void format_into(std::string& out, LogLevel level, double time, std::string_view text) {
    char prefix[64];
    const int n = std::snprintf(prefix, sizeof prefix, "[%9.3f] %-7s ", time, level_name(level));
    out.assign(prefix, n > 0 ? static_cast<size_t>(n) : 0);
    out.append(text);
}

} // namespace

std::string Log::format_line(const LogLine& line) {
    std::string out;
    format_into(out, line.level, line.time, line.text);
    return out;
}

namespace {

// Strips trailing zeros: 1000 comes down to 1 and passes, 20 stops at 2 and fails, and 0 fails
// without entering the loop.
bool power_of_ten(long long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// The text must not point into s.formatted, which is overwritten before the text is appended.
void write_out(LogState& s, LogLevel level, std::string_view text) {
    // Written through a kept buffer: a debug line in play costs no heap
    // once the longest line so far has been seen.
    format_into(s.formatted, level, s.clock, text);
    const std::string& formatted = s.formatted;
    if (s.to_stderr) {
        std::fprintf(stderr, "%s\n", formatted.c_str());
    }
    // Flushing each line brings a write error out here, at the line that met it, and leaves
    // nothing in the buffer should the program die.
    if (s.file && (std::fprintf(s.file, "%s\n", formatted.c_str()) < 0 || std::fflush(s.file) != 0)) {
        // Told once, on standard error whatever its setting: the log file is
        // where the player expects to find what went wrong.
        const int error = errno;
        // errno is saved above because fclose may change it.
        std::fclose(s.file);
        s.file = nullptr;
        s.file_failed = true;
        std::fprintf(stderr, "wristsports: cannot write the log file %s (%s)\n",
                     s.file_path.c_str(), std::strerror(error));
    }
}

// Whether a warning or error is written now (false: only counted). Every
// such line passes here; debug lines never do.
bool note_repeat(LogState& s, LogLevel level, std::string_view text) {
    ++s.uses;
    Repeat* slot = nullptr;
    // Level and text must both match, so the same words as a warning and as an error are counted
    // apart.
    for (Repeat& r : s.repeats) {
        if (r.level == level && r.text == text) {
            slot = &r;
            break;
        }
    }
    if (!slot) {
        if (s.repeats.size() < kRepeatSlots) {
            slot = &s.repeats.emplace_back();
        } else {
            // The slot to go is the one unused for longest, not the one created first.
            slot = &s.repeats.front();
            for (Repeat& r : s.repeats) {
                if (r.last_use < slot->last_use) slot = &r;
            }
            // Counts not yet told are written before the slot is wiped. If the old message
            // returns, it starts again from 1 and is shown in full again.
            if (slot->count > slot->reported) {
                const std::string line = "(" + std::to_string(slot->count) + " times in all) " + slot->text;
                write_out(s, slot->level, line);
            }
            *slot = Repeat{};
        }
        slot->level = level;
        slot->text.assign(text);
    }
    slot->last_use = s.uses;
    ++slot->count;
    if (slot->count <= Log::kRepeatsShown) {
        slot->reported = slot->count;
        return true;
    }
    // The 10th, 100th and 1000th occurrences get this line in place of the plain one, hence the
    // false returned below.
    if (power_of_ten(slot->count)) {
        const std::string line = "(" + std::to_string(slot->count) + " times so far; repeats are counted, not written) " +
                                 std::string(text);
        write_out(s, level, line);
        slot->reported = slot->count;
    }
    return false;
}

} // namespace

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex());
    LogState& s = state();
    if (level == LogLevel::Debug || note_repeat(s, level, text)) {
        write_out(s, level, text);
    }
    if (!s.capture) {
        return;
    }
    s.captured.push_back(LogLine{level, s.clock, std::string(text)});
    // Each call adds one line, so dropping one from the front is enough to hold the limit.
    if (s.captured.size() > kMaxCaptured) {
        s.captured.pop_front();
    }
}

void Log::flush_repeats() {
    std::lock_guard lock(mutex());
    state().flush();
}

// The limit counts input bytes, not output: 48 unprintable bytes become 192 characters. A newline
// turns into \x0a, and a backslash is escaped too, so it cannot pass for the start of an escape.
std::string Log::excerpt(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (const char c : text.substr(0, kExcerptBytes)) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and index outside
        // hex.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b <= 0x7E && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    if (text.size() > kExcerptBytes) out += "...";
    return out;
}

void Log::set_capture(bool enabled) {
    std::lock_guard lock(mutex());
    LogState& s = state();
    s.capture = enabled;
    if (!enabled) {
        s.captured.clear();
        // clear() alone may keep the deque's storage.
        s.captured.shrink_to_fit();
    }
}

bool Log::file_ok() {
    std::lock_guard lock(mutex());
    return !state().file_failed;
}

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::set_clock(double seconds) {
    std::lock_guard lock(mutex());
    state().clock = seconds;
}

// Opening with "w" empties an existing file. If opening fails, logging goes on without a file, and
// only the return value tells, as file_failed is set by failed writes alone.
bool Log::set_file(const std::string& path) {
    std::lock_guard lock(mutex());
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.file_failed = false;
    s.file_path = path;
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::set_stderr(bool enabled) {
    std::lock_guard lock(mutex());
    state().to_stderr = enabled;
}

// Returns a copy made under the lock, so the caller can read it while other threads log.
std::vector<LogLine> Log::lines() {
    std::lock_guard lock(mutex());
    const auto& c = state().captured;
    return {c.begin(), c.end()};
}

// Repeat counts stay: a warning already past its shown limit is still only counted afterwards.
void Log::clear_captured() {
    std::lock_guard lock(mutex());
    state().captured.clear();
}

bool Log::contains(std::string_view text) { return count(text) > 0; }

// Counts lines, not occurrences within a line, and searches the message without its prefix. An
// empty text matches every captured line.
size_t Log::count(std::string_view text) {
    std::lock_guard lock(mutex());
    size_t n = 0;
    for (const LogLine& line : state().captured) {
        if (line.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

} // namespace ws
