#pragma once
// What `wristsports --version` prints.

#include <string>

namespace app {

// "wristsports VERSION", then one line per library the game runs on.
std::string version_text();

} // namespace app
