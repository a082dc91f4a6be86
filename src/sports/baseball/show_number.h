#pragma once
// Writes a whole number into a label only when it differs from the one
// shown, so a label costs nothing in the frames where its value stays.

#include <cstdio>

#include "engine/ui/text.h"

namespace baseball {

inline void show_number(ws::Text* label, int value, int& shown) {
    if (!label || value == shown) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->text = buf;
    shown = value;
}

} // namespace baseball
