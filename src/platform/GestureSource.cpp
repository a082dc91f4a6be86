#include "src/platform/GestureSource.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/storage/text_file.h"
#include "src/platform/GestureReplaySource.h"
#include "src/platform/GestureSimSource.h"
#include "src/platform/GesturePhoneSource.h"
#include "src/platform/GestureUdpSource.h"
#include "src/platform/WatchProtocol.h"

namespace platform {

bool GestureOffSource::start(ws::World&, double) {
    answer_pending_ = true;
    return true;
}

// The flag makes this one answer per start(), not one per frame; a new launch arms it again.
void GestureOffSource::poll(ws::World&, double, GestureReports& out) {
    if (answer_pending_) {
        out.add("OnNoVeltoBridgeFound");
        answer_pending_ = false;
    }
}

namespace {

const char* const kWatchUsage = "--watch must be off, sim, udp, udp:PORT, replay:FILE or phone[:[ADDRESS:]PORT]";

// Five characters at most keep the number far inside an int. from_chars accepts a minus sign and
// stops at the first non-digit, so "-1" is caught by the range check and "80x" by the end pointer.
// `port` may already be overwritten when this returns false, so callers must drop it then.
bool parse_port(std::string_view text, int& port) {
    if (text.empty() || text.size() > 5) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && ptr == text.data() + text.size() && port >= 0 && port <= 65535;
}

} // namespace

std::optional<WatchOption> parse_watch_option(std::string_view text, std::string& error) {
    WatchOption o;
    if (text == "off") return o;
    if (text == "sim") {
        o.kind = WatchOption::Kind::Sim;
        return o;
    }
    if (text == "udp") {
        o.kind = WatchOption::Kind::Udp;
        o.port = kDefaultWatchPort;
        return o;
    }
    if (text.starts_with("udp:")) {
        o.kind = WatchOption::Kind::Udp;
        if (!parse_port(text.substr(4), o.port)) {
            error = "--watch udp:PORT needs a port number from 0 to 65535 (0: any free port), got \"" +
                    ws::Log::excerpt(text.substr(4)) + "\"";
            return std::nullopt;
        }
        return o;
    }
    if (text == "phone" || text.starts_with("phone:")) {
        o.kind = WatchOption::Kind::Phone;
        o.port = kDefaultPhonePort;
        o.address = "0.0.0.0";
        if (text == "phone") return o;
        std::string_view rest = text.substr(6);
        // The last colon parts address from port: "HOST:5000" gives "HOST" and 5000, while a bare
        // "5000" has no colon and keeps the address for all interfaces. The address is checked
        // here for its length alone, not its form.
        const size_t colon = rest.rfind(':');
        if (colon != std::string_view::npos) {
            o.address = std::string(rest.substr(0, colon));
            rest = rest.substr(colon + 1);
        }
        // An empty address comes from "phone::5000", and an empty port from "phone:"; both are
        // refused rather than replaced by the defaults.
        if (o.address.empty() || o.address.size() > 64 || !parse_port(rest, o.port)) {
            error = "--watch phone:[ADDRESS:]PORT needs a port number from 0 to 65535 (0: any free port), got \"" +
                    ws::Log::excerpt(text.substr(6)) + "\"";
            return std::nullopt;
        }
        return o;
    }
    if (text.starts_with("replay:")) {
        o.kind = WatchOption::Kind::Replay;
        // Everything after the first colon is the name, so a file name may itself hold colons:
        // "replay:a:b" opens "a:b".
        o.file = std::string(text.substr(7));
        if (o.file.empty()) {
            error = "--watch replay:FILE needs the name of a recorded file";
            return std::nullopt;
        }
        return o;
    }
    error = std::string(kWatchUsage) + ", got \"" + ws::Log::excerpt(text) + "\"";
    return std::nullopt;
}

std::unique_ptr<GestureSource> make_gesture_source(const WatchOption& option, std::string& error) {
    switch (option.kind) {
    case WatchOption::Kind::Off: return std::make_unique<GestureOffSource>();
    case WatchOption::Kind::Sim: return std::make_unique<GestureSimSource>();
    case WatchOption::Kind::Udp: return std::make_unique<GestureUdpSource>(option.port);
    case WatchOption::Kind::Phone: {
        PhoneServer::Config config;
        config.address = option.address;
        config.port = option.port;
        return std::make_unique<GesturePhoneSource>(std::move(config));
    }
    case WatchOption::Kind::Replay: {
        // The whole file is read and parsed before a source is made, so a bad line stops the
        // launch option at once instead of turning up in the middle of a replay. The read is
        // bounded by kMaxReplayBytes.
        const ws::TextFileRead read = ws::read_text_file_bounded(option.file, kMaxReplayBytes);
        if (read.status != ws::TextFileRead::Status::Ok) {
            error = "cannot read the watch replay " + option.file + " (" + read.reason + ")";
            return nullptr;
        }
        GestureReplay replay = parse_gesture_replay(read.text);
        if (replay.error) {
            // FILE:LINE: as the input script's errors read.
            error = option.file + ":" + std::to_string(replay.error->line) + ": " + replay.error->message +
                    " (--watch replay)";
            return nullptr;
        }
        return std::make_unique<GestureReplaySource>(std::move(replay.lines), option.file);
    }
    }
    // Each case above returns, so this is reached only by a kind outside the enum.
    error = kWatchUsage;
    return nullptr;
}

std::unique_ptr<GestureSource> make_gesture_source(std::string_view option, std::string& error) {
    // When parsing fails, `error` already holds the message and null is passed on.
    const std::optional<WatchOption> o = parse_watch_option(option, error);
    return o ? make_gesture_source(*o, error) : nullptr;
}

} // namespace platform
