#pragma once
// Preferences: the game's persistent key-value store (int, float and string
// values by key), kept in one SQLite file.
//
// Commit model. An in-memory map is the truth for every read. Setting or
// deleting a key changes the map and marks the key dirty; save() writes all
// dirty keys in one transaction. So what save() returned true for survives a
// killed process, and a value set but not saved lives only in memory until
// the next save() or a clean close (close() or the destructor save first:
// a clean quit keeps everything, a kill keeps what was committed).
//
// Opening checks the file first (SQLite's quick integrity check, and that it
// holds only the game's table). What it finds is health(), told in one log
// line unless all is well:
//   - damaged or foreign (not SQLite, a broken page, tables that are not
//     ours): never written. It is moved aside under a dated name beside the
//     original ("prefs.sqlite3.damaged-20240307-142501") and a fresh store
//     takes its place, so nothing in it is lost and nothing more spoils it;
//   - readable but not writable: its values are read and the store goes on
//     in memory;
//   - not readable at all (no permission, a folder in the way, locked, or a
//     damaged file that cannot be moved): the store runs in memory only and
//     the file is never touched.
// A failed save() rolls its transaction back (the file keeps its last
// committed state), logs one error line, keeps the keys dirty for the next
// attempt and returns false; further failures in a row stay silent until a
// save works.
//
// Listings (the prefs and records subcommands) open with Access::ReadOnly:
// nothing is created, moved or written, and a damaged or unreadable file is
// reported through health() for the caller to tell (no log line).
//
// Reads of a missing key give the default (0, 0.0f or ""). Reading a key of
// another type converts between int and float as the phone engine did (an
// int reads as its float value; a float reads as an int truncated toward
// zero, NaN as 0, out-of-range values clamped); a number read as a string
// gives "" and a string read as a number gives the default. Setting a key
// replaces its value and its type.
//
// The process-wide store. The game reaches the store through current(),
// which starts as an empty in-memory store. open() makes a file's store
// current (the previous one is closed cleanly). Tests mimic launches with
// open() again (after a clean quit) or discard_current() first (after a
// kill: nothing uncommitted is written). Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace ws {

enum class PrefType { Int, Float, String };

// How a store's file was found when it opened.
enum class StoreHealth {
    Ok,          // read and written (or, read-only access, read), or no file asked for
    Fresh,       // the file was damaged or foreign; it was moved aside and a fresh one is used
    ReadOnly,    // read, but it cannot be written: changes stay in memory
    Unavailable, // it cannot be read (or, read-only access, it is damaged): memory only
};

enum class Access { ReadWrite, ReadOnly };

using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefType type;
    PrefValue value;

    // The value as text for listings: ints in decimal, floats in the shortest
    // digits that read back as the same float, strings verbatim.
    std::string value_text() const;
};

// "int", "float" or "string".
std::string_view pref_type_name(PrefType type);

class Preferences {
public:
    // An empty store in memory only (no file).
    Preferences();
    // The store kept in `file`, created with its parent folders if missing
    // (ReadWrite), or only read when it exists (ReadOnly).
    explicit Preferences(std::filesystem::path file, Access access = Access::ReadWrite);
    ~Preferences();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The store the game uses.
    static Preferences& current();
    // Makes the store of `file` current, closing the previous one cleanly.
    static Preferences& open(const std::filesystem::path& file, Access access = Access::ReadWrite);
    // Drops the current store without committing (as a killed process
    // would) and leaves an empty in-memory store current.
    static void discard_current();

    bool has_key(std::string_view key) const;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);
    void delete_all();

    // Commits every change since the last commit. True when the file now
    // holds them (or there was nothing to write); false when the store has
    // no file or the write failed.
    bool save();
    // Saves, then lets go of the file; the store goes on in memory only.
    void close();

    // Every entry, sorted by key.
    std::vector<PrefEntry> entries() const;
    // True while a file backs the store.
    bool is_persistent() const { return db_ != nullptr; }
    // True while changes wait for a commit.
    bool has_unsaved_changes() const { return clear_pending_ || !dirty_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    // What opening found, and the line that told it (empty when Ok).
    StoreHealth health() const { return health_; }
    const std::string& problem() const { return problem_; }
    // Where a damaged file was moved (Fresh only).
    const std::filesystem::path& moved_aside_to() const { return aside_; }

private:
    // What the file holds, as far as opening can tell.
    struct Verdict {
        enum Kind { Good, Damaged, Unreadable } kind = Good;
        std::string reason;
    };

    void open_file();
    void open_read_only();
    Verdict inspect() const;
    bool move_aside(std::string& reason);
    void fail(StoreHealth health, const std::string& line);
    bool load_all();
    // Writes the dirty keys in one transaction; the failure's reason, if any.
    std::optional<std::string> write_dirty();
    void mark_dirty(std::string_view key);
    void release_db();
    const PrefValue* find(std::string_view key) const;

    std::filesystem::path file_;
    Access access_ = Access::ReadWrite;
    StoreHealth health_ = StoreHealth::Ok;
    std::string problem_;
    std::filesystem::path aside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, PrefValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clear_pending_ = false;  // delete_all() since the last commit
    bool save_failing_ = false;   // the last save failed and was logged

    static std::unique_ptr<Preferences>& current_slot();
};

} // namespace ws
