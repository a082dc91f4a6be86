#pragma once
// The game's run: headless or in a window.

#include "app/options.h"

namespace app {

// Returns the process exit status.
int run_game(const RunOptions& options);

} // namespace app
