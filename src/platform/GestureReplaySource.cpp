/*
 * Turns a text of timed callbacks into a sorted list and plays it against the caller's clock.
 * Parsing is all or nothing: the first bad line yields an error and an empty list. During playback
 * one index moves forward through the list, shared by poll(), which hands due lines out, and
 * start(), which on a relaunch passes over those that fell due meanwhile. The first start() fixes
 * the time origin, so poll() does nothing before it.
 */
#include "src/platform/GestureReplaySource.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "src/platform/WatchProtocol.h"

namespace platform {

namespace {

// A '#' at the start or after a space or tab begins a comment.
std::string_view strip_comment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::optional<std::string> parse_line(std::string_view line, GestureReplayLine& out) {
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return "expected \"TIME METHOD [MESSAGE]\"";
    const std::string_view time_text = line.substr(0, space);
    double time = 0.0;
    const auto [ptr, ec] = std::from_chars(time_text.data(), time_text.data() + time_text.size(), time);
    // from_chars stops at the first character it can't use and accepts "inf" and "nan". The
    // pointer test therefore refuses "1.5s", and isfinite the other two.
    if (ec != std::errc() || ptr != time_text.data() + time_text.size() || !std::isfinite(time) || time < 0.0) {
        return "the time \"" + ws::Log::excerpt(time_text) + "\" is not a number of seconds from 0 on";
    }
    const std::string_view rest = trim(line.substr(space + 1));
    const size_t gap = rest.find_first_of(" \t");
    const std::string_view method = rest.substr(0, gap);
    const std::string_view message = gap == std::string_view::npos ? std::string_view{} : trim(rest.substr(gap));
    if (const auto drop = check_watch_callback(method, message)) {
        return "\"" + ws::Log::excerpt(rest) + "\" is not a watch callback (" + std::string(watch_drop_name(*drop)) + ")";
    }
    out.time = time;
    out.text = message.empty() ? std::string(method) : std::string(method) + " " + std::string(message);
    return std::nullopt;
}

} // namespace

GestureReplay parse_gesture_replay(std::string_view text) {
    GestureReplay out;
    if (text.size() > kMaxReplayBytes) {
        out.error = GestureReplay::Error{0, "the file is larger than " + std::to_string(kMaxReplayBytes) + " bytes"};
        return out;
    }
    int number = 0;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Blank and comment lines count too, so a reported number matches the line in the file.
        ++number;
        if (raw.size() > kMaxReplayLineBytes) {
            out.error = GestureReplay::Error{number, "the line is longer than " +
                                                         std::to_string(kMaxReplayLineBytes) + " bytes"};
            out.lines.clear();
            return out;
        }
        const std::string_view line = trim(strip_comment(raw));
        if (line.empty()) continue;
        GestureReplayLine l;
        if (auto err = parse_line(line, l)) {
            out.error = GestureReplay::Error{number, *err};
            out.lines.clear();
            return out;
        }
        out.lines.push_back(std::move(l));
    }
    // Playback stops at the first line not yet due, so in an unsorted list a late line would hold
    // back earlier ones behind it.
    std::stable_sort(out.lines.begin(), out.lines.end(),
                     [](const GestureReplayLine& a, const GestureReplayLine& b) { return a.time < b.time; });
    return out;
}

GestureReplaySource::GestureReplaySource(std::vector<GestureReplayLine> lines, std::string file_name)
    : lines_(std::move(lines)), file_name_(std::move(file_name)) {}

std::string GestureReplaySource::describe() const {
    return "replay of " + (file_name_.empty() ? std::string("a recording") : file_name_) + " (" +
           std::to_string(lines_.size()) + " callbacks)";
}

bool GestureReplaySource::start(ws::World&, double now) {
    if (!origin_) {
        origin_ = now;
        return true;
    }
    // With an origin of 10, a stop at 12 and a relaunch at 15, unplayed lines up to time 5 are
    // passed over here; otherwise the next poll() would deliver them all in one burst.
    const size_t n = skip_due(now);
    if (n > 0) {
        ws::Log::debug("Watch replay: " + std::to_string(n) + " callbacks skipped while the service was stopped");
    }
    return true;
}

// Position and origin stay, so a relaunch continues the recording on its first clock.
void GestureReplaySource::stop() {}

size_t GestureReplaySource::skip_due(double now) {
    size_t n = 0;
    // Needs origin_ to be set. The 1e-9 lets a line count as due when rounding in the subtraction
    // puts the clock a hair short of its time.
    while (next_ < lines_.size() && lines_[next_].time <= now - *origin_ + 1e-9) {
        ++next_;
        ++n;
    }
    skipped_ += n;
    return n;
}

void GestureReplaySource::poll(ws::World&, double now, GestureReports& out) {
    if (!origin_) return;
    while (next_ < lines_.size() && lines_[next_].time <= now - *origin_ + 1e-9) {
        out.add(lines_[next_++].text);
    }
    // The flag keeps this to one log line, as finished() stays true on every later poll. An empty
    // list finishes on the first poll.
    if (finished() && !finish_logged_) {
        finish_logged_ = true;
        ws::Log::debug("Watch replay finished: " + describe());
    }
}

} // namespace platform
