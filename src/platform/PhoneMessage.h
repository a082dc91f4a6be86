#pragma once
// PhoneMessage: what the phone page sends over its socket, checked like a
// watch datagram before anything of it reaches the game. One text message
// per sensor event:
//
//   m TIME ALPHA BETA GAMMA RATE_ALPHA RATE_BETA RATE_GAMMA
//
// TIME is the page's clock (milliseconds since 1970, as Date.now() gives it),
// the angles are the browser's device orientation in degrees (alpha 0..360
// about the screen's normal, beta -180..180 front to back, gamma -90..90 left
// to right) and the rates its rotation rate in degrees a second. The reply
// "p N" is a ping the page answers with "q N" (the link's round trip).
//
// PhoneGate holds a phone to its rate: a bucket of kBurst messages that
// refills at kMaxRate a second. It is told the arrival time, so it is tested
// without a clock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The largest message taken, in bytes: seven numbers and their spaces.
inline constexpr std::size_t kMaxPhoneMessage = 256;
// The largest rotation rate taken, either way: a wrist flicked hard turns
// about two thousand degrees a second; beyond this a number is no arm's.
inline constexpr float kMaxPhoneRate = 5000.0f;

enum class PhoneDrop {
    TooLong,    // over kMaxPhoneMessage bytes
    NotText,    // a byte outside printable ASCII, or a binary frame
    Unknown,    // neither a motion sample nor a ping answer
    BadNumbers, // not the right count of finite numbers
    OutOfRange, // an angle or rate beyond what a phone reports
    TooFast,    // over the phone's rate
    Count
};
std::string_view phone_drop_name(PhoneDrop reason);

struct PhoneSample {
    double page_time_ms = 0.0; // the page's clock at the sensor event
    float alpha = 0.0f, beta = 0.0f, gamma = 0.0f;
    float rate_alpha = 0.0f, rate_beta = 0.0f, rate_gamma = 0.0f;
    double arrival = 0.0; // the server's steady clock, seconds
};

struct PhoneParse {
    enum class Kind { Sample, Pong, Dropped };
    Kind kind = Kind::Dropped;
    PhoneSample sample;     // Sample
    std::uint64_t pong = 0; // Pong: the number of the ping answered
    PhoneDrop reason = PhoneDrop::Unknown;
};
PhoneParse parse_phone_message(std::string_view text);

class PhoneGate {
public:
    static constexpr double kMaxRate = 75.0; // messages a second: a 60 Hz page with its jitter
    static constexpr double kBurst = 12.0;   // messages taken at once after a pause

    // True when a message arriving at `now` (seconds) is within the rate.
    bool admit(double now);
    void reset() { started_ = false; }

private:
    bool started_ = false;
    double tokens_ = kBurst;
    double last_ = 0.0;
};

} // namespace platform
