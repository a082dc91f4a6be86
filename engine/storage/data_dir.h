#pragma once
// The data folder: where the game keeps its preferences and save files.
// Chosen in this order: the --data-dir option, $XDG_DATA_HOME/wristsports,
// ~/.local/share/wristsports. Relative XDG_DATA_HOME values are ignored, as
// the XDG base-directory rules ask.

#include <filesystem>
#include <string>
#include <string_view>

namespace ws {

// What the choice depends on; empty means not given.
struct DataDirSources {
    std::string option;        // --data-dir
    std::string xdg_data_home; // $XDG_DATA_HOME
    std::string home;          // $HOME (or the account's home folder)
};

// The folder the sources select; no file system access.
std::filesystem::path choose_data_dir(const DataDirSources& sources);

// The sources of this process: `option` plus its environment.
DataDirSources data_dir_sources(std::string_view option);

// Creates `folder` and its parents if missing. False (with one error line in
// the log) when it cannot be made or is not a folder.
bool ensure_directory(const std::filesystem::path& folder);

// The data folder of this process, created on demand. When it cannot be
// created the path is still returned (the error is logged) and the game goes
// on; its stores then report their own failures.
std::filesystem::path resolve_data_dir(std::string_view option);

} // namespace ws
