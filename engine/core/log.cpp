#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace ws {

namespace {

constexpr size_t kMaxCaptured = 200000;

struct LogState {
    double clock = 0.0;
    bool to_stderr = true;
    FILE* file = nullptr;
    std::deque<LogLine> captured;
};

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

std::mutex& Log::mutex() {
    static std::mutex m;
    return m;
}

std::string Log::format_line(const LogLine& line) {
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[%9.3f] %-7s ", line.time, level_name(line.level));
    return std::string(prefix) + line.text;
}

void Log::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex());
    LogState& s = state();
    LogLine line{level, s.clock, std::string(text)};
    const std::string formatted = format_line(line);
    if (s.to_stderr) {
        std::fprintf(stderr, "%s\n", formatted.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s\n", formatted.c_str());
        std::fflush(s.file);
    }
    s.captured.push_back(std::move(line));
    if (s.captured.size() > kMaxCaptured) {
        s.captured.pop_front();
    }
}

void Log::debug(std::string_view text) { write(LogLevel::Debug, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::set_clock(double seconds) {
    std::lock_guard lock(mutex());
    state().clock = seconds;
}

bool Log::set_file(const std::string& path) {
    std::lock_guard lock(mutex());
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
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

std::vector<LogLine> Log::lines() {
    std::lock_guard lock(mutex());
    const auto& c = state().captured;
    return {c.begin(), c.end()};
}

void Log::clear_captured() {
    std::lock_guard lock(mutex());
    state().captured.clear();
}

bool Log::contains(std::string_view text) { return count(text) > 0; }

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
