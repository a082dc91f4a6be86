/*
 * Writes timed callbacks to a text file, one a line, through a C stream. open() must succeed
 * first, since write() and flush() do nothing without a stream. The first failed write or flush
 * sets failed_, which ends the recording with a single error in the log.
 */
#include "src/platform/GestureRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/core/log.h"

namespace platform {

GestureRecorder::~GestureRecorder() {
    if (!out_) return;
    flush();
    std::fclose(out_);
    if (lines_ > 0) ws::Log::debug("Watch recording: " + std::to_string(lines_) + " callbacks written to " + file_);
}

bool GestureRecorder::open(const std::string& file, std::string& error) {
    out_ = std::fopen(file.c_str(), "w");
    if (!out_) {
        error = "cannot write the watch recording " + file + " (" + std::strerror(errno) + ")";
        return false;
    }
    file_ = file;
    std::fputs("# Wristsports watch recording: TIME METHOD [MESSAGE]; play it with --watch replay:FILE\n", out_);
    return true;
}

void GestureRecorder::write(double time, std::string_view text) {
    if (!out_ || failed_) return;
    char number[32];
    // Without a precision, to_chars gives the shortest exact form, at most 24 characters for a
    // double, so 32 suffice. Time 1.25 with "OnFlick" becomes "1.25 OnFlick".
    const auto [end, ec] = std::to_chars(number, number + sizeof number, time);
    line_.assign(number, ec == std::errc() ? end : number);
    line_ += ' ';
    line_ += text;
    line_ += '\n';
    if (std::fwrite(line_.data(), 1, line_.size(), out_) != line_.size()) {
        failed_ = true;
        ws::Log::error("Watch recording: writing " + file_ + " failed (" + std::strerror(errno) +
                       "); the recording stops here");
        return;
    }
    ++lines_;
}

void GestureRecorder::flush() {
    // Buffered text may fail to reach the disk only here, so the result is checked as in write().
    if (out_ && !failed_ && std::fflush(out_) != 0) {
        failed_ = true;
        ws::Log::error("Watch recording: writing " + file_ + " failed (" + std::strerror(errno) + ")");
    }
}

} // namespace platform
