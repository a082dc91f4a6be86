/*
 * Picks the folder for the game's stored data and creates it. Reading the environment is kept
 * apart from the choice, which depends on its three strings alone; resolve_data_dir chains
 * gathering, choosing and creating.
 */
#include "engine/storage/data_dir.h"

#include "engine/core/log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace ws {

namespace {

constexpr const char* kFolderName = "wristsports";

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The account's home folder, for when HOME is not set.
std::string account_home() {
    // sysconf gives -1 when the system names no limit, and the fixed size is used instead.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the account has no entry, leaving result null, so both are
    // tested. pw_dir points into buffer and is copied into the returned string.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir) {
        return result->pw_dir;
    }
    return "";
}

} // namespace

std::filesystem::path choose_data_dir(const DataDirSources& sources) {
    if (!sources.option.empty()) {
        return sources.option;
    }
    const std::filesystem::path xdg(sources.xdg_data_home);
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / kFolderName;
    }
    // Without any home, the working folder is the last sensible place.
    const std::filesystem::path home = sources.home.empty() ? "." : sources.home;
    return home / ".local" / "share" / kFolderName;
}

DataDirSources data_dir_sources(std::string_view option) {
    DataDirSources sources;
    sources.option = std::string(option);
    sources.xdg_data_home = env("XDG_DATA_HOME");
    sources.home = env("HOME");
    // env returns "" for a missing variable, so an unset HOME and an empty one both lead to the
    // account's entry.
    if (sources.home.empty()) {
        sources.home = account_home();
    }
    return sources;
}

bool ensure_directory(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && std::filesystem::is_directory(folder, ec)) {
        return true;
    }
    Log::error("Storage: cannot create the folder " + folder.string() +
               (ec ? " (" + ec.message() + ")" : " (a file of that name is in the way)"));
    return false;
}

std::filesystem::path resolve_data_dir(std::string_view option) {
    const std::filesystem::path folder = choose_data_dir(data_dir_sources(option));
    ensure_directory(folder);
    return folder;
}

} // namespace ws
