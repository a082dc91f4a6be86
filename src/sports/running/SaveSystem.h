#pragma once
// SaveSystem: the running game's save file. The file lies at the data folder
// followed by directory and fileName as they stand (two slashes meet):
//   <data>/SaveData//Brantolex.txt
// and holds the standard Base64 of the UTF-8 JSON of GameData (keys in
// field order, no indentation).
//
// Writes replace the file atomically (a temporary file, flushed to the disk,
// renamed over it), so a failed or interrupted save leaves the last good one;
// temporary files that a killed process left behind are removed at the next
// load. A missing file gives a fresh record, saved at once.
//
// A file that decodes to no sound record (not Base64, not UTF-8 JSON, a
// field of the wrong type, a number out of range, not finite or negative,
// a runner that does not exist, one of the purse, distance or runner
// missing) gives a fresh record as well: the file is moved aside to
// "Brantolex.txt.damaged-YYYYMMDD-HHMMSS" (a new name each time, so an older
// one is never replaced), one warning says why, and the fresh record is
// saved.
//
// A file that is there but cannot be read (a folder in its place, no
// permission, larger than the read limit) is never written over: the game
// plays from a fresh record, and saves go beside it to
// "Brantolex.txt.pending", which later loads read while the file itself
// stays unreadable. Each such problem is said in one line per launch.

#include <cstdint>
#include <filesystem>
#include <string>

#include "src/sports/running/GameData.h"

class SaveSystem {
public:
    static constexpr const char* directory = "/SaveData/";
    static constexpr const char* fileName = "/Brantolex.txt";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kPendingSuffix = ".pending";
    static constexpr int kRunners = 2; // chrIndex 0 or 1

    // The app's persistent data folder: where the preference store lives,
    // else the default data folder.
    static std::string DataFolder();
    // <data>/SaveData//Brantolex.txt
    static std::filesystem::path SavePath();
    // Where a damaged file goes, with the current local time in its name.
    static std::filesystem::path DamagedPath();
    // Where saves go while the save file cannot be read.
    static std::filesystem::path PendingPath();

    // False (with one line in the log) when the record could not be written
    // where it belongs; the previous file is then intact.
    static bool SavePlayer(const GameData& data);
    static GameData LoadPlayer();

    // The file's text for a record, and the record of a file's text (false
    // when the text does not decode to a sound record, with the reason).
    static std::string Encode(const GameData& data);
    // The same text built in storage kept for the whole launch: a save
    // after the first builds no new string.
    static const std::string& EncodeKept(const GameData& data);
    static bool Decode(const std::string& text, GameData& out);
    static bool Decode(const std::string& text, GameData& out, std::string& why);

    // The purse plus (or minus) an amount, held within 0..INT32_MAX.
    static std::int32_t AddCoins(std::int32_t purse, std::int64_t amount);
    // The distance plus a run's metres, finite and never below 0.
    static float AddMetres(float total, float metres);

    // Removes the temporary files of writes that never finished (their
    // process is gone).
    static void RemoveOrphanTemporaries();
};
