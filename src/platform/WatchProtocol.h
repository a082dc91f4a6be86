#pragma once
// The text of the watch plug-in's callbacks, as the companion app sends them
// and as the gesture service hands them to the game: one callback is a method
// name and a message text. Everything that reaches the game from outside the
// process is checked here first: a size cap, printable text only, the six
// known method names, and for a tilt report four finite numbers.
//
// Datagram / line form: "METHOD" or "METHOD MESSAGE" (one space between;
// the message may hold further spaces). One trailing "\n" or "\r\n" is
// allowed and dropped. See docs/watch-protocol.md.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The six callback methods of the plug-in, in the bridge's event order.
inline constexpr std::array<std::string_view, 6> kWatchCallbackMethods = {
    "NoWatchPaired", "OnNoVeltoBridgeFound", "OnSnap", "OnFlick", "OnTwist", "OnTilt"};

// The largest datagram the service reads, in bytes.
inline constexpr std::size_t kMaxWatchDatagram = 512;

// The port the companion link listens on unless told otherwise.
inline constexpr int kDefaultWatchPort = 47810;

// The largest tilt value taken, either way. The game's thresholds lie within
// plus or minus 10 and a report turns the wrist model by ten degrees a unit,
// so this is a turn of half a circle; a value beyond it is no wrist's, and
// taking it would bank absurd calories (a change of 3e38 overflows to
// infinity).
inline constexpr float kMaxTiltValue = 18.0f;

// Why a callback text was refused.
enum class WatchDrop {
    TooLong,       // more than kMaxWatchDatagram bytes
    NotText,       // a byte outside printable ASCII
    UnknownMethod, // not one of the six names (or empty)
    BadTilt,       // an OnTilt message that is not four finite numbers
    TiltOutOfRange, // four numbers, but one beyond kMaxTiltValue
    Count
};
std::string_view watch_drop_name(WatchDrop reason);

struct WatchCallback {
    std::string method;
    std::string message;
    bool operator==(const WatchCallback&) const = default;
};

bool is_watch_callback_method(std::string_view method);

// Checks one method and message as they would be delivered. nullopt: good.
std::optional<WatchDrop> check_watch_callback(std::string_view method, std::string_view message);

// Reads one datagram (or one line of text) into a callback.
struct WatchParse {
    std::optional<WatchCallback> callback;
    WatchDrop reason = WatchDrop::NotText; // when callback is empty
};
WatchParse parse_watch_datagram(std::string_view bytes);
// The same, written into `into`'s strings (their storage is kept); nullopt:
// good.
std::optional<WatchDrop> read_watch_datagram(std::string_view bytes, WatchCallback& into);

// The tilt message "prevX|thisX|prevY|thisY": exactly four numbers separated
// by '|', each with optional surrounding spaces, an optional sign, digits with
// '.' as the decimal point and an optional exponent. Numbers that are not
// finite as 32-bit floats (nan, inf, 1e99) are refused. The decimal point is
// always '.', whatever the machine's locale, so both ends agree. Values
// beyond kMaxTiltValue are refused too (`out_of_range` then tells that this
// was the reason).
std::optional<std::array<float, 4>> parse_tilt_text(std::string_view text, bool* out_of_range = nullptr);

// The tilt message for four values, in the shortest text that reads back as
// the same floats.
std::string tilt_text(float prev_x, float this_x, float prev_y, float this_y);
// The same text appended to `out`.
void append_tilt_text(std::string& out, float prev_x, float this_x, float prev_y, float this_y);

} // namespace platform
