#pragma once
// Standard Base64 (RFC 4648 section 4: "A-Z a-z 0-9 + /", "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace ws {

// The padded encoding of `bytes`.
std::string base64_encode(std::string_view bytes);
// The same, appended to `out` (into the room it has: no heap once it has enough).
void base64_encode(std::string_view bytes, std::string& out);

// The bytes of `text`, or nothing when it is not valid Base64: a character
// outside the alphabet, a length that is not a multiple of four, or padding
// anywhere but at the end (at most two "="). ASCII white space between the
// characters is skipped, as the phone runtime's decoder does, so a file
// with a trailing newline still reads. Unused low bits of the last
// character are ignored.
std::optional<std::string> base64_decode(std::string_view text);

} // namespace ws
