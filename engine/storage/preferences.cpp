#include "engine/storage/preferences.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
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

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind_text(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Runs to completion; true when it did.
    bool run() {
        const int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string column_string(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, sqlite3_column_bytes(stmt, column)) : std::string();
}

std::optional<PrefValue> read_value(sqlite3_stmt* stmt) {
    const std::string type = column_string(stmt, 1);
    if (type == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        const sqlite3_int64 lo = std::numeric_limits<std::int32_t>::min();
        const sqlite3_int64 hi = std::numeric_limits<std::int32_t>::max();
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
    return std::nullopt;
}

std::int32_t float_to_int(float value) {
    // Truncation toward zero, as a C# cast does, kept defined at the edges.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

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
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return std::string(buffer, r.ptr);
    }
    return std::get<std::string>(value);
}

Preferences::Preferences() = default;

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    open_file();
}

Preferences::~Preferences() {
    close();
}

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

Preferences& Preferences::open(const std::filesystem::path& file) {
    auto& slot = current_slot();
    // The old store commits before the new one loads, so reopening the same
    // file sees everything the previous run kept.
    slot.reset();
    slot = std::make_unique<Preferences>(file);
    return *slot;
}

void Preferences::discard_current() {
    auto& slot = current_slot();
    if (slot) {
        slot->dirty_.clear();
        slot->clear_pending_ = false;
        slot->release_db();
    }
    slot = std::make_unique<Preferences>();
}

void Preferences::open_file() {
    const std::string where = file_.string();
    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) {
            Log::error("Preferences: cannot create the folder of " + where + " (" + ec.message() +
                       "); preferences are kept in memory only");
            return;
        }
    }
    if (sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        release_db();
        Log::error("Preferences: cannot open " + where + " (" + reason + "); preferences are kept in memory only");
        return;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !load_all()) {
        const std::string reason = sqlite3_errmsg(db_);
        release_db();
        Log::error("Preferences: cannot read " + where + " (" + reason + "); preferences are kept in memory only");
    }
}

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
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

const PrefValue* Preferences::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Preferences::has_key(std::string_view key) const {
    return find(key) != nullptr;
}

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
    return "";
}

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
    mark_dirty(key);
}

void Preferences::delete_all() {
    values_.clear();
    dirty_.clear();
    clear_pending_ = true;
}

std::optional<std::string> Preferences::write_dirty() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db_));
    }
    bool ok = true;
    if (clear_pending_) {
        ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    ok = ok && upsert.ok() && remove.ok();
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const PrefValue* v = find(*it);
        if (!v) {
            remove.bind_text(1, *it);
            ok = remove.run();
            continue;
        }
        upsert.bind_text(1, *it);
        if (const auto* i = std::get_if<std::int32_t>(v)) {
            upsert.bind_text(2, "int");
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
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return reason;
}

bool Preferences::save() {
    if (!has_unsaved_changes()) {
        return db_ != nullptr;
    }
    if (!db_) {
        return false;
    }
    if (const auto failure = write_dirty()) {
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

void Preferences::close() {
    if (db_) {
        save();
    }
    release_db();
}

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
