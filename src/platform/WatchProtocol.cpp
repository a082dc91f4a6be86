/*
 * Checks and writes the watch callback text. A datagram loses its line end, is split at the first
 * space, and then passes check_watch_callback(), which tests size, characters, method name and,
 * for OnTilt, the four numbers. The first failed test gives the drop reason, so the order of the
 * tests decides what is reported. The functions keep no state between calls.
 */
#include "src/platform/WatchProtocol.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/format/number_format.h"

namespace platform {

namespace {

std::string_view trim_spaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An empty view passes, so a method without a message is accepted.
bool is_printable(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x20 && b <= 0x7E;
    });
}

// One number of a tilt message. from_chars takes no leading '+' and no
// spaces, so those are handled here; "inf" and "nan" parse there but are
// refused as not finite.
std::optional<float> parse_tilt_number(std::string_view field) {
    field = trim_spaces(field);
    if (!field.empty() && field.front() == '+') {
        field.remove_prefix(1);
        // Once the '+' is gone, from_chars would accept a following '-', and "+-5" would read as
        // -5.
        if (!field.empty() && (field.front() == '-' || field.front() == '+')) return std::nullopt;
    }
    if (field.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::general);
    // Stopping before the end means trailing text, so "1.5x" is refused rather than read as 1.5.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::string_view watch_drop_name(WatchDrop reason) {
    switch (reason) {
    case WatchDrop::TooLong: return "too long";
    case WatchDrop::NotText: return "not printable text";
    case WatchDrop::UnknownMethod: return "unknown method";
    case WatchDrop::BadTilt: return "tilt message is not four numbers";
    case WatchDrop::TiltOutOfRange: return "tilt value out of range";
    case WatchDrop::Count: break;
    }
    return "?";
}

bool is_watch_callback_method(std::string_view method) {
    return std::find(kWatchCallbackMethods.begin(), kWatchCallbackMethods.end(), method) !=
           kWatchCallbackMethods.end();
}

std::optional<WatchDrop> check_watch_callback(std::string_view method, std::string_view message) {
    // The 1 stands for the separating space: "OnTilt" with a 505-byte message makes exactly 512
    // and passes; one byte more is too long.
    if (method.size() + 1 + message.size() > kMaxWatchDatagram) return WatchDrop::TooLong;
    if (!is_printable(method) || !is_printable(message)) return WatchDrop::NotText;
    if (!is_watch_callback_method(method)) return WatchDrop::UnknownMethod;
    bool out_of_range = false;
    if (method == "OnTilt" && !parse_tilt_text(message, &out_of_range)) {
        return out_of_range ? WatchDrop::TiltOutOfRange : WatchDrop::BadTilt;
    }
    return std::nullopt;
}

std::optional<WatchDrop> read_watch_datagram(std::string_view bytes, WatchCallback& into) {
    // Measured before the line end is dropped, so "\r\n" counts towards the limit.
    if (bytes.size() > kMaxWatchDatagram) return WatchDrop::TooLong;
    // Only one line end goes: "OnSnap\n\n" keeps a newline and is refused as NotText. A lone "\r"
    // at the end is dropped too.
    if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    const size_t space = bytes.find(' ');
    const std::string_view method = bytes.substr(0, space);
    const std::string_view message = space == std::string_view::npos ? std::string_view{} : bytes.substr(space + 1);
    if (const auto drop = check_watch_callback(method, message)) return drop;
    // Written only after every check has passed, so a refused datagram leaves the previous
    // contents of `into` untouched.
    into.method.assign(method);
    into.message.assign(message);
    return std::nullopt;
}

WatchParse parse_watch_datagram(std::string_view bytes) {
    WatchParse out;
    WatchCallback c;
    if (const auto drop = read_watch_datagram(bytes, c)) {
        out.reason = *drop;
        return out;
    }
    out.callback = std::move(c);
    return out;
}

std::optional<std::array<float, 4>> parse_tilt_text(std::string_view text, bool* out_of_range) {
    if (out_of_range) *out_of_range = false;
    std::array<float, 4> values{};
    size_t index = 0;
    while (true) {
        // Reached with four values stored only if another '|' followed the fourth, so "1|2|3|4|"
        // is refused even though its fifth field is empty.
        if (index == values.size()) return std::nullopt; // a fifth field
        const size_t bar = text.find('|');
        const auto number = parse_tilt_number(text.substr(0, bar));
        if (!number) return std::nullopt;
        values[index++] = *number;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    if (index != values.size()) return std::nullopt;
    // The range is tested after all four fields have parsed: "99|0|0|0" sets out_of_range, while
    // "99|x|0|0" fails earlier and counts as BadTilt. Exactly 18 or -18 is still accepted.
    for (const float v : values) {
        if (std::fabs(v) > kMaxTiltValue) {
            if (out_of_range) *out_of_range = true;
            return std::nullopt;
        }
    }
    return values;
}

std::string tilt_text(float prev_x, float this_x, float prev_y, float this_y) {
    std::string out;
    append_tilt_text(out, prev_x, this_x, prev_y, this_y);
    return out;
}

// Adds to whatever `out` already holds, so a caller reusing a buffer must clear it first. The
// values are not checked against kMaxTiltValue here.
void append_tilt_text(std::string& out, float prev_x, float this_x, float prev_y, float this_y) {
    // Each number's text fits a short string's own storage: appending the
    // pieces to a kept buffer costs no heap.
    out += ws::to_text(prev_x);
    out += '|';
    out += ws::to_text(this_x);
    out += '|';
    out += ws::to_text(prev_y);
    out += '|';
    out += ws::to_text(this_y);
}

} // namespace platform
