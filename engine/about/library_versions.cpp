#include "engine/about/library_versions.h"

#include <LinearMath/btScalar.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <imgui.h>
#include <sqlite3.h>

namespace ws {

namespace {

std::string sdl_text(const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

// Bullet's version number is major * 100 + minor.
std::string bullet_text(int v) {
    const int minor = v % 100;
    return std::to_string(v / 100) + (minor < 10 ? ".0" : ".") + std::to_string(minor);
}

} // namespace

std::vector<LibraryVersion> library_versions() {
    SDL_version sdl_built;
    SDL_VERSION(&sdl_built);
    SDL_version sdl_running;
    SDL_GetVersion(&sdl_running);
    SDL_version mixer_built;
    SDL_MIXER_VERSION(&mixer_built);

    // Bullet reports only its header version; its shared libraries carry
    // the same number in their soname, so the loader cannot mix them.
    const std::string bullet = bullet_text(btGetVersion());
    // Dear ImGui is linked statically: the code that runs is the code built.
    return {
        {"SDL", sdl_text(sdl_running), sdl_text(sdl_built)},
        {"SDL_mixer", sdl_text(*Mix_Linked_Version()), sdl_text(mixer_built)},
        {"Bullet", bullet, bullet},
        {"SQLite", sqlite3_libversion(), SQLITE_VERSION},
        {"Dear ImGui", ImGui::GetVersion(), IMGUI_VERSION},
    };
}

} // namespace ws
