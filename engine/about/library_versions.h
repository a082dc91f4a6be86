#pragma once
// The libraries the engine runs on and their versions, for `--version` and
// for bug reports: what the running process loaded, and what it was built
// against when that differs.

#include <string>
#include <vector>

namespace ws {

struct LibraryVersion {
    std::string name;    // "SDL", "Bullet", ...
    std::string running; // the library this process runs on
    std::string built;   // the headers it was compiled against
};

// In a fixed order: SDL, SDL_mixer, Bullet, SQLite, Dear ImGui.
std::vector<LibraryVersion> library_versions();

} // namespace ws
