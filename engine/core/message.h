#pragma once
// A message delivered by name to the behaviours of an object: no argument,
// or one int, float or string.

#include <string>
#include <variant>

namespace ws {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

// Reads an argument as a number or text, converting between int and float.
int message_int(const MessageArg& arg);
float message_float(const MessageArg& arg);
std::string message_string(const MessageArg& arg);

} // namespace ws
