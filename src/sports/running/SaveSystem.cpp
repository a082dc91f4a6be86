/*
 * Turns a GameData record into text and back and keeps that text on disk. There is no state
 * between calls: every path is worked out again from DataFolder. LoadPlayer calls SavePlayer
 * itself when the file is missing or was moved aside, so a load can also write.
 */
#include "src/sports/running/SaveSystem.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/base64.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/json_record.h"
#include "engine/storage/preferences.h"
#include "engine/storage/text_file.h"

std::string SaveSystem::DataFolder() {
    const std::filesystem::path& prefs = ws::Preferences::current().file();
    if (!prefs.empty()) {
        return prefs.parent_path().string();
    }
    return ws::resolve_data_dir("").string();
}

// Joined as strings because directory and fileName both begin with a slash; on POSIX systems the
// path operator / would take such a part as absolute and drop the data folder.
std::filesystem::path SaveSystem::SavePath() { return DataFolder() + directory + fileName; }

std::filesystem::path SaveSystem::DamagedPath() { return SavePath().string() + kDamagedSuffix; }

std::string SaveSystem::Encode(const GameData& data) { return ws::base64_encode(ws::to_json_text(data)); }

bool SaveSystem::Decode(const std::string& text, GameData& out) {
    const std::optional<std::string> bytes = ws::base64_decode(text);
    if (!bytes) {
        return false;
    }
    // Parsed into a local first, so out keeps its old value when the text is rejected.
    GameData parsed;
    if (!ws::from_json_text(*bytes, parsed)) {
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool SaveSystem::SavePlayer(const GameData& data) {
    if (!ws::ensure_directory(DataFolder() + directory)) {
        return false;
    }
    return ws::write_text_file(SavePath(), Encode(data));
}

GameData SaveSystem::LoadPlayer() {
    const std::filesystem::path path = SavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        GameData fresh;
        SavePlayer(fresh);
        return fresh;
    }
    const std::optional<std::string> text = ws::read_text_file(path);
    GameData data;
    if (!text) {
        return data; // unreadable: the read said why; the file is kept as it is
    }
    if (Decode(*text, data)) {
        return data;
    }
    // Keep the damaged file for whoever wants to look at it, and start over.
    std::filesystem::rename(path, DamagedPath(), ec);
    ws::Log::warning("running save file " + path.string() + " cannot be decoded; it is kept as " +
                     DamagedPath().string() + (ec ? " (moving it failed: " + ec.message() + ")" : std::string()) +
                     " and a fresh record is used");
    GameData fresh;
    // Saved only if the move worked; otherwise the damaged file still lies at this path and the
    // save would replace it.
    if (!ec) {
        SavePlayer(fresh);
    }
    return fresh;
}
