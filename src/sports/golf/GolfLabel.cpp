/*
 * Numbers are turned into text first, so both overloads share one comparison before writing.
 */
#include "src/sports/golf/GolfLabel.h"

#include <charconv>

#include "engine/ui/text.h"

namespace golf_label {

void set(ws::Text* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

void set(ws::Text* label, int value) {
    // A 32-bit int needs at most 11 characters, sign included.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    set(label, std::string_view(digits, static_cast<size_t>(end - digits)));
}

} // namespace golf_label
