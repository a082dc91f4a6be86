#pragma once
// Writing the golf labels without building strings every frame: a label is
// rewritten only when its text changes, and a number is formatted only then.

#include <string_view>

namespace ws {
class Text;
}

namespace golf_label {

// Sets the text unless it already reads so; a missing label is left alone.
void set(ws::Text* label, std::string_view text);
// The number as plain digits ("-2", "0", "17").
void set(ws::Text* label, int value);

} // namespace golf_label
