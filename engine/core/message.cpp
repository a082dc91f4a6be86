/*
 * Converts a message argument to the type its receiver wants, trying the exact type first and
 * giving zero or empty text when there is no argument.
 */
#include "engine/core/message.h"

#include <cstdlib>

namespace ws {

int message_int(const MessageArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) return *i;
    // Cuts towards zero, so 2.9 gives 2.
    if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    // Reads leading digits only: "12abc" gives 12, "abc" gives 0.
    if (const std::string* s = std::get_if<std::string>(&arg)) return std::atoi(s->c_str());
    return 0;
}

float message_float(const MessageArg& arg) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (const std::string* s = std::get_if<std::string>(&arg)) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

std::string message_string(const MessageArg& arg) {
    if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
    if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&arg)) return std::to_string(*f);
    return {};
}

} // namespace ws
