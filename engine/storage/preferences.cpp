/*
 * Keeps typed key/value preferences in memory and mirrors them to one SQLite table. Opening a
 * store checks the file and loads its rows into values_; from then on reads and writes touch only
 * memory, while dirty_ and clear_pending_ record what the file still lacks. save() writes those
 * changes in one transaction, and closing or destroying the store saves first. A file judged
 * damaged is moved aside and replaced when opened for writing; other failures drop the connection
 * and leave the store working in memory. One process-wide slot holds the current store, and
 * opening another replaces it.
 */
#include "engine/storage/preferences.h"

#include "engine/core/log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace ws {

namespace {

// Values are stored with their type so a reopened store reads back exactly
// what was set. Floats are REAL (a double holds every float exactly); SQLite
// stores a NaN as NULL, which reads back as NaN.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value)";

// Waits this long for another process (for instance `wristsports prefs`)
// to let go of the file before a write gives up.
constexpr int kBusyTimeoutMs = 2000;

// Owns one prepared statement and finalizes it at the end of its scope. A failed prepare leaves
// the pointer null, so check ok() before stepping.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind_text(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive the
        // call.
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Runs to completion; true when it did.
    bool run() {
        const int rc = sqlite3_step(stmt_);
        // Reset and cleared so that write_dirty can bind and run the same statement for the next
        // key.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The text is fetched before its byte count because fetching may convert the column. The explicit
// length keeps embedded zero bytes; a NULL column reads as an empty string.
std::string column_string(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

// Expects a row of load_all's query: key, type, value in columns 0, 1, 2.
std::optional<PrefValue> read_value(sqlite3_stmt* stmt) {
    const std::string type = column_string(stmt, 1);
    if (type == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        const sqlite3_int64 lo = std::numeric_limits<std::int32_t>::min();
        const sqlite3_int64 hi = std::numeric_limits<std::int32_t>::max();
        // The column can hold 64 bits: a stored 3000000000 reads as 2147483647 instead of
        // wrapping.
        return PrefValue(static_cast<std::int32_t>(std::clamp(v, lo, hi)));
    }
    if (type == "float") {
        if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) {
            return PrefValue(std::numeric_limits<float>::quiet_NaN());
        }
        return PrefValue(static_cast<float>(sqlite3_column_double(stmt, 2)));
    }
    if (type == "string") {
        return PrefValue(column_string(stmt, 2));
    }
    // An unknown type yields nothing and load_all passes the row over. The row stays in the file,
    // since saving touches just the changed keys unless everything was deleted.
    return std::nullopt;
}

std::int32_t float_to_int(float value) {
    // Truncation toward zero, as a C# cast does, kept defined at the edges.
    if (std::isnan(value)) {
        return 0;
    }
    // The limit is 2^31 because a float cannot hold 2147483647; the largest float below the limit
    // is 2147483520, which converts without overflow.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// The same words stand in the type column, but read_value and write_dirty spell their own copies;
// changing those would make existing rows unreadable.
std::string_view pref_type_name(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "string";
}

std::string PrefEntry::value_text() const {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return std::to_string(*i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        char buffer[64];
        // Without a precision, to_chars gives the shortest digits that read back as the same
        // float, so 0.1f prints as 0.1. It adds no terminating zero, hence the end pointer.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, r.ptr);
    }
    return std::get<std::string>(value);
}

Preferences::Preferences() = default;

// Does not report failure to open by throwing: the outcome is left in health_ and problem_, and
// the object can be used either way.
Preferences::Preferences(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) {
    if (access_ == Access::ReadOnly) {
        open_read_only();
    } else {
        open_file();
    }
}

Preferences::~Preferences() {
    close();
}

// The function-local static is built on first use and destroyed at normal program exit, where the
// store's destructor still saves pending changes.
std::unique_ptr<Preferences>& Preferences::current_slot() {
    static std::unique_ptr<Preferences> slot;
    return slot;
}

Preferences& Preferences::current() {
    auto& slot = current_slot();
    if (!slot) {
        slot = std::make_unique<Preferences>();
    }
    return *slot;
}

// Replaces the store, so references handed out earlier by current() or open() are no longer valid.
Preferences& Preferences::open(const std::filesystem::path& file, Access access) {
    auto& slot = current_slot();
    // The old store commits before the new one loads, so reopening the same
    // file sees everything the previous run kept.
    slot.reset();
    slot = std::make_unique<Preferences>(file, access);
    return *slot;
}

// Drops the store without saving. The connection is released before the destructor runs, and
// close() saves only while there is one; an empty store in memory takes its place.
void Preferences::discard_current() {
    auto& slot = current_slot();
    if (slot) {
        slot->dirty_.clear();
        slot->clear_pending_ = false;
        slot->release_db();
    }
    slot = std::make_unique<Preferences>();
}

// Ends the use of the file but leaves values_ alone, so what was loaded can still be read. Callers
// build the line beforehand, because SQLite's message belongs to the connection closed here. A
// read-only opening does not log; its message is kept in problem_.
void Preferences::fail(StoreHealth health, const std::string& line) {
    release_db();
    health_ = health;
    problem_ = line;
    if (access_ == Access::ReadWrite) {
        Log::error(line);
    }
}

namespace {

// SQLite's reports can span lines ("*** in database main ***\nPage 5: ...");
// a log line is one line.
std::string one_line(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        // A "\r\n" pair is replaced as a whole, so "a\r\nb" becomes "a; b" with no stray carriage
        // return.
        const bool carriage = at > 0 && text[at - 1] == '\r';
        text.replace(carriage ? at - 1 : at, carriage ? 2 : 1, "; ");
    }
    return text;
}

} // namespace

// The verdict decides the file's fate in open_file: Damaged gets it moved aside, Unreadable leaves
// it where it is. So a passing trouble such as a lock must come out as Unreadable.
Preferences::Verdict Preferences::inspect() const {
    const auto broken = [](int rc) { return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB; };
    {
        // The quick check reads every page but skips the slow index-content
        // comparison; its first row is "ok" or the first fault found.
        Statement check(db_, "PRAGMA quick_check(1)");
        if (!check.ok()) {
            const int rc = sqlite3_errcode(db_);
            return {broken(rc) ? Verdict::Damaged : Verdict::Unreadable, sqlite3_errmsg(db_)};
        }
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            return {broken(sqlite3_errcode(db_)) ? Verdict::Damaged : Verdict::Unreadable, sqlite3_errmsg(db_)};
        }
        const std::string first = one_line(column_string(check.get(), 0));
        if (first != "ok") {
            return {Verdict::Damaged, first};
        }
    }
    // Ours holds the one table and SQLite's own objects, nothing else.
    Statement schema(db_, "SELECT type, name FROM sqlite_master");
    if (!schema.ok()) {
        return {Verdict::Unreadable, sqlite3_errmsg(db_)};
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        const std::string type = column_string(schema.get(), 0);
        const std::string name = column_string(schema.get(), 1);
        // The rfind at position 0 is a prefix test. It lets through sqlite_autoindex_prefs_1, the
        // index SQLite makes for the text primary key.
        if (!(type == "table" && name == "prefs") && name.rfind("sqlite_", 0) != 0) {
            return {Verdict::Damaged, "it holds the " + type + " \"" + Log::excerpt(name) + "\", which is not the game's"};
        }
    }
    if (rc != SQLITE_DONE) {
        return {Verdict::Unreadable, sqlite3_errmsg(db_)};
    }
    // A new file has no prefs table yet: group_concat over no rows is NULL, which passes, and
    // open_file creates the table afterwards.
    Statement columns(db_, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')");
    if (columns.ok() && sqlite3_step(columns.get()) == SQLITE_ROW &&
        sqlite3_column_type(columns.get(), 0) != SQLITE_NULL && column_string(columns.get(), 0) != "key,type,value") {
        return {Verdict::Damaged, "its prefs table is not the game's"};
    }
    return {};
}

// Renames the file within its own folder; on failure `reason` is set and the file keeps its name.
// The connection must be released first.
bool Preferences::move_aside(std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path aside = file_;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    // A rename replaces an existing target, so a name counts as taken if either the database or
    // its journal exists. Further files within the same second get "-2", then "-3".
    for (int n = 2; std::filesystem::exists(aside, ec) || std::filesystem::exists(aside.string() + "-journal", ec); ++n) {
        aside = file_;
        aside += std::string(".damaged-") + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // A rollback journal belongs to its database: it goes along.
    std::filesystem::path journal = file_;
    journal += "-journal";
    if (std::filesystem::exists(journal, ec)) {
        std::filesystem::rename(journal, aside.string() + "-journal", ec);
    }
    // A non-empty aside_ later tells open_file that the store in use is a fresh one.
    aside_ = aside;
    return true;
}

void Preferences::open_file() {
    const std::string where = file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            fail(StoreHealth::Unavailable, "Preferences: cannot create the folder of " + where + " (" + ec.message() +
                                               "); preferences are kept in memory only");
            return;
        }
    }
    // At most two rounds: the second one opens the new file after a damaged one was moved away.
    // Leaving the loop by break means db_ is open and inspected.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails; it carries the message,
            // and fail() closes it. It is null only when memory ran out.
            const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            fail(StoreHealth::Unavailable,
                 "Preferences: cannot open " + where + " (" + reason + "); preferences are kept in memory only");
            return;
        }
        // Set before the inspection, so its reads also wait for another process's lock instead of
        // failing at once.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        const Verdict verdict = inspect();
        if (verdict.kind == Verdict::Unreadable) {
            fail(StoreHealth::Unavailable, "Preferences: cannot read " + where + " (" + verdict.reason +
                                               "); preferences are kept in memory only and the file is left as it is");
            return;
        }
        if (verdict.kind == Verdict::Damaged) {
            // Closed before the rename, or the connection would go on using the moved file.
            release_db();
            std::string reason;
            if (attempt > 0 || !move_aside(reason)) {
                fail(StoreHealth::Unavailable, "Preferences: " + where + " is damaged (" + verdict.reason +
                                                   ") and cannot be moved aside (" + reason +
                                                   "); preferences are kept in memory only and the file is left as it is");
                return;
            }
            problem_ = "Preferences: " + where + " is damaged (" + verdict.reason + "); it was moved aside to " +
                       aside_.string() + " and a fresh store is used";
            continue; // the fresh file
        }
        break;
    }
    // SQLite falls back to a read-only connection when the file is write-protected, so a
    // successful open does not prove it can be written.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Read what is there; the game runs on in memory and writes nothing.
        const bool read = load_all();
        fail(read ? StoreHealth::ReadOnly : StoreHealth::Unavailable,
             "Preferences: " + where + " cannot be written" + (read ? "" : " or read") +
                 "; preferences are kept in memory only and the file is left as it is");
        return;
    }
    // The table must exist before load_all, whose query could not be prepared without it.
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !load_all()) {
        const std::string reason = sqlite3_errmsg(db_);
        fail(StoreHealth::Unavailable, "Preferences: cannot read " + where + " (" + reason +
                                           "); preferences are kept in memory only");
        return;
    }
    // Reported only here, once the fresh store has proved usable; until then problem_ just holds
    // the text.
    if (!aside_.empty()) {
        health_ = StoreHealth::Fresh;
        Log::error(problem_);
    }
}

void Preferences::open_read_only() {
    const std::string where = file_.string();
    std::error_code ec;
    // If the existence test itself fails, carry on: the open below then reports the trouble
    // instead of passing for an empty store.
    if (!std::filesystem::exists(file_, ec) && !ec) {
        return; // nothing stored yet
    }
    // A store the game was killed in the middle of a commit in has a hot
    // journal beside it, which SQLite must roll back before anything can be
    // read; a read-only connection cannot. So where the file and its folder
    // may be written, the listing opens it for writing (creating nothing)
    // and SQLite recovers the last commit; it writes nothing else.
    const std::string folder = file_.has_parent_path() ? file_.parent_path().string() : std::string(".");
    const bool writable = ::access(where.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(where.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        fail(StoreHealth::Unavailable, "cannot open " + where + " (" + (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")");
        return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const Verdict verdict = inspect();
    if (verdict.kind != Verdict::Good) {
        fail(StoreHealth::Unavailable, where + (verdict.kind == Verdict::Damaged ? " is damaged (" : " cannot be read (") +
                                           verdict.reason + ")");
        return;
    }
    // A valid database may still lack the table, for instance an empty file. No row means nothing
    // to list; a failed query goes on to load_all, which then reports the error.
    Statement has_table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    const bool empty = has_table.ok() && sqlite3_step(has_table.get()) == SQLITE_DONE;
    if (!empty && !load_all()) {
        fail(StoreHealth::Unavailable, where + " cannot be read (" + sqlite3_errmsg(db_) + ")");
        return;
    }
    release_db(); // a listing writes nothing
}

// Fills values_ without marking anything dirty, so loading alone causes no write. True only when
// the rows were read to the end.
bool Preferences::load_all() {
    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select.ok()) {
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (auto value = read_value(select.get())) {
            values_.insert_or_assign(column_string(select.get(), 0), std::move(*value));
        }
    }
    return rc == SQLITE_DONE;
}

void Preferences::release_db() {
    if (db_) {
        // The v2 close tolerates unfinished statements: open_read_only gets here while has_table
        // is alive, and SQLite then completes the close when that statement is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// The result points into values_, so do not keep it across a set or a delete.
const PrefValue* Preferences::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Preferences::has_key(std::string_view key) const {
    return find(key) != nullptr;
}

// A stored float is truncated, 2.7 giving 2; a stored string counts as no number and gives the
// fallback.
std::int32_t Preferences::get_int(std::string_view key, std::int32_t fallback) const {
    const PrefValue* v = find(key);
    if (!v) {
        return fallback;
    }
    if (const auto* i = std::get_if<std::int32_t>(v)) {
        return *i;
    }
    if (const auto* f = std::get_if<float>(v)) {
        return float_to_int(*f);
    }
    return fallback;
}

float Preferences::get_float(std::string_view key, float fallback) const {
    const PrefValue* v = find(key);
    if (!v) {
        return fallback;
    }
    if (const auto* f = std::get_if<float>(v)) {
        return *f;
    }
    if (const auto* i = std::get_if<std::int32_t>(v)) {
        // Rounds beyond 2^24: a stored 16777217 comes back as 16777216.
        return static_cast<float>(*i);
    }
    return fallback;
}

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key);
    if (!v) {
        return std::string(fallback);
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        return *s;
    }
    // A number is not turned into text, and unlike a missing key it gives an empty string rather
    // than the fallback.
    return "";
}

// Only the key is noted; write_dirty looks up its value when saving, so several sets of one key
// end in a single write of the last value.
void Preferences::mark_dirty(std::string_view key) {
    dirty_.emplace(key);
}

void Preferences::set_int(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), PrefValue(value));
    mark_dirty(key);
}

void Preferences::set_float(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), PrefValue(value));
    mark_dirty(key);
}

void Preferences::set_string(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), PrefValue(std::string(value)));
    mark_dirty(key);
}

void Preferences::delete_key(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    // Marked even when the key is not in memory: the file may hold a row for it that load_all
    // passed over.
    mark_dirty(key);
}

void Preferences::delete_all() {
    values_.clear();
    // Earlier changes are covered by the pending wipe. Keys set afterwards become dirty again and
    // are written after it: set a, delete_all, set b leaves only b.
    dirty_.clear();
    clear_pending_ = true;
}

// Writes the pending changes as one transaction, all or nothing, and returns the reason on
// failure. Needs an open db_; the pending marks are left for save() to clear.
std::optional<std::string> Preferences::write_dirty() {
    // IMMEDIATE takes the write lock at the start, so waiting for another process happens here and
    // not halfway through the changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db_));
    }
    bool ok = true;
    if (clear_pending_) {
        // Must run before the upserts, or it would wipe the values set since delete_all.
        ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert.ok() && remove.ok();
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const PrefValue* v = find(*it);
        // A dirty key without a value was deleted, so its row goes; removing an absent row still
        // succeeds.
        if (!v) {
            remove.bind_text(1, *it);
            ok = remove.run();
            continue;
        }
        upsert.bind_text(1, *it);
        if (const auto* i = std::get_if<std::int32_t>(v)) {
            upsert.bind_text(2, "int");
            // The value column has no declared type, so SQLite keeps what is bound: integers,
            // reals and text are not converted into one another.
            sqlite3_bind_int64(upsert.get(), 3, *i);
        } else if (const auto* f = std::get_if<float>(v)) {
            upsert.bind_text(2, "float");
            sqlite3_bind_double(upsert.get(), 3, *f);
        } else {
            upsert.bind_text(2, "string");
            upsert.bind_text(3, std::get<std::string>(*v));
        }
        ok = upsert.run();
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return std::nullopt;
    }
    // Keep the reason of the failure for the log line, not the rollback's.
    const std::string reason = sqlite3_errmsg(db_);
    // Some errors make SQLite roll back by itself; autocommit is then on again and there is no
    // transaction left to end.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return reason;
}

// True means the file holds everything. With nothing to write, the answer is whether a file is
// connected at all, so a store in memory gives false.
bool Preferences::save() {
    if (!has_unsaved_changes()) {
        return db_ != nullptr;
    }
    if (!db_) {
        return false;
    }
    if (const auto failure = write_dirty()) {
        // Only the first of a run of failures is logged; a successful save arms the message again.
        // The pending marks stay, so the next call retries all the changes.
        if (!save_failing_) {
            Log::error("Preferences: cannot save to " + file_.string() + " (" + *failure +
                       "); changes are kept in memory and the saved values are unchanged");
        }
        save_failing_ = true;
        return false;
    }
    dirty_.clear();
    clear_pending_ = false;
    save_failing_ = false;
    return true;
}

// Safe to repeat: once the connection is gone there is nothing to save or release. The values
// remain readable in memory.
void Preferences::close() {
    if (db_) {
        save();
    }
    release_db();
}

// A copy of the state in memory, unsaved changes included; later sets and deletes do not affect
// it.
std::vector<PrefEntry> Preferences::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        // The variant's alternatives are in the order of PrefType.
        out.push_back(PrefEntry{key, static_cast<PrefType>(value.index()), value});
    }
    return out;
}

} // namespace ws
