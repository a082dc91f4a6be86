/*
 * Checks and parses the phone's text messages, and limits how fast they are taken.
 * parse_phone_message() tests length and characters first, then the prefix, then the numbers, and
 * a failure at any step returns a Dropped result with its reason. PhoneGate is separate and keeps
 * state between calls; the parser itself never reports TooFast, so the caller has to apply the
 * gate.
 */
#include "src/platform/PhoneMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {

std::string_view phone_drop_name(PhoneDrop reason) {
    switch (reason) {
    case PhoneDrop::TooLong: return "too long";
    case PhoneDrop::NotText: return "not printable text";
    case PhoneDrop::Unknown: return "unknown message";
    case PhoneDrop::BadNumbers: return "not the right numbers";
    case PhoneDrop::OutOfRange: return "out of range";
    case PhoneDrop::TooFast: return "too fast";
    case PhoneDrop::Count: break;
    }
    return "?";
}

namespace {

// Splits `text` at single spaces into numbers; false unless exactly
// out.size() finite numbers are there.
template <size_t N>
bool read_numbers(std::string_view text, std::array<double, N>& out) {
    size_t i = 0;
    while (!text.empty()) {
        if (i == N) return false;
        const size_t space = text.find(' ');
        const std::string_view field = text.substr(0, space);
        const char* end = field.data() + field.size();
        const auto [ptr, ec] = std::from_chars(field.data(), end, out[i], std::chars_format::general);
        // The ptr test refuses trailing characters such as "12x", isfinite refuses the "inf" and
        // "nan" that from_chars accepts, and an empty field means a leading or doubled space.
        if (field.empty() || ec != std::errc() || ptr != end || !std::isfinite(out[i])) return false;
        ++i;
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return i == N;
}

PhoneParse dropped(PhoneDrop reason) {
    PhoneParse p;
    p.reason = reason;
    return p;
}

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

} // namespace

PhoneParse parse_phone_message(std::string_view text) {
    if (text.size() > kMaxPhoneMessage) return dropped(PhoneDrop::TooLong);
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; })) {
        return dropped(PhoneDrop::NotText);
    }
    if (text.starts_with("q ")) {
        std::array<double, 1> n{};
        // 1e15 lies below 2^53, so each whole number up to it is exact in a double and the cast
        // below loses nothing.
        if (!read_numbers(text.substr(2), n) || n[0] < 0 || n[0] > 1e15 || n[0] != std::floor(n[0])) {
            return dropped(PhoneDrop::BadNumbers);
        }
        PhoneParse p;
        p.kind = PhoneParse::Kind::Pong;
        p.pong = static_cast<std::uint64_t>(n[0]);
        return p;
    }
    if (!text.starts_with("m ")) return dropped(PhoneDrop::Unknown);
    std::array<double, 7> n{};
    if (!read_numbers(text.substr(2), n)) return dropped(PhoneDrop::BadNumbers);
    const double r = kMaxPhoneRate;
    if (!within(n[0], 0, 1e15) || !within(n[1], 0, 360) || !within(n[2], -180, 180) || !within(n[3], -90, 90) ||
        !within(n[4], -r, r) || !within(n[5], -r, r) || !within(n[6], -r, r)) {
        return dropped(PhoneDrop::OutOfRange);
    }
    // The sample's arrival stays 0 here, since the parser is given no time.
    PhoneParse p;
    p.kind = PhoneParse::Kind::Sample;
    p.sample.page_time_ms = n[0];
    p.sample.alpha = static_cast<float>(n[1]);
    p.sample.beta = static_cast<float>(n[2]);
    p.sample.gamma = static_cast<float>(n[3]);
    p.sample.rate_alpha = static_cast<float>(n[4]);
    p.sample.rate_beta = static_cast<float>(n[5]);
    p.sample.rate_gamma = static_cast<float>(n[6]);
    return p;
}

bool PhoneGate::admit(double now) {
    if (!started_) {
        started_ = true;
        tokens_ = kBurst;
        last_ = now;
    }
    // Time since the last call refills the bucket: emptied by 12 messages at once, it holds 7.5
    // tokens 0.1 s later and admits 7 more. A time earlier than last_ adds nothing.
    tokens_ = std::min(kBurst, tokens_ + std::max(0.0, now - last_) * kMaxRate);
    // Moved on a refusal too, or the same stretch of time would be credited twice.
    last_ = now;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

} // namespace platform
