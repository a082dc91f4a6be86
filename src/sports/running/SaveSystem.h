#pragma once
// SaveSystem: the running game's save file. The file lies at the data folder
// followed by directory and fileName as they stand (two slashes meet):
//   <data>/SaveData//Brantolex.txt
// and holds the standard Base64 of the UTF-8 JSON of GameData (keys in
// field order, no indentation).
//
// Writes replace the file atomically (a temporary file, flushed to the disk,
// renamed over it), so a failed or interrupted save leaves the last good one.
// A missing file gives a fresh record, saved at once. A file that cannot be
// decoded (not Base64, not UTF-8 JSON, or fields of the wrong type) gives a
// fresh record as well: the damaged file is moved aside to
// "Brantolex.txt.damaged" (replacing an older one), one warning is logged
// and the fresh record is saved, so every running component has a record.
// A file that exists but cannot be read is left alone (the read logs its
// error) and a fresh record is returned without saving over it.

#include <filesystem>
#include <string>

#include "src/sports/running/GameData.h"

class SaveSystem {
public:
    static constexpr const char* directory = "/SaveData/";
    static constexpr const char* fileName = "/Brantolex.txt";
    static constexpr const char* kDamagedSuffix = ".damaged";

    // The app's persistent data folder: where the preference store lives,
    // else the default data folder.
    static std::string DataFolder();
    // <data>/SaveData//Brantolex.txt
    static std::filesystem::path SavePath();
    static std::filesystem::path DamagedPath();

    // False (with the write's error line in the log) when the file could not
    // be written; the previous file is then intact.
    static bool SavePlayer(const GameData& data);
    static GameData LoadPlayer();

    // The file's text for a record, and the record of a file's text (false
    // when the text does not decode to a record).
    static std::string Encode(const GameData& data);
    static bool Decode(const std::string& text, GameData& out);
};
