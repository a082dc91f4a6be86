#pragma once
// The phone controller's page, served from the binary: one HTML file with
// its style and script inline, so nothing else is fetched. It asks for
// motion permission where the browser wants a tap (iOS), shows the link's
// state, streams orientation and rotation rate over wss://HOST/ws?t=TOKEN at
// most kPhoneSendHz a second (a sample also when the phone is still, so the
// game sees a steady rate), answers pings and passes vibration requests to
// navigator.vibrate. The message format is in PhoneMessage.h.

#include <string_view>

namespace platform {

inline constexpr int kPhoneSendHz = 30;

extern const std::string_view kPhonePage;

} // namespace platform
