#pragma once
// Subcommands for people and scripts.

#include <string>

#include "app/options.h"

namespace app {

// Builds a scene headless through its start and prints one line per object:
// PATH, TAG, ACTIVE, COMPONENTS, CLICK HANDLERS, separated by tabs.
int print_scene_tree(const std::string& scene, const RunOptions& options);

// Prints every banked day, oldest first, as a table or as CSV.
int print_records(bool csv, const RunOptions& options);

// Lists the stored preferences (or one key) as KEY<TAB>TYPE<TAB>VALUE.
// Exit status 1 when the key asked for is not stored.
int print_prefs(const std::string& key, const RunOptions& options);

} // namespace app
