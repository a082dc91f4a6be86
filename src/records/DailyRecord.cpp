/*
 * Translates between a day's amounts and their preference keys, and only reads the store. key and
 * parse_key are inverses built on kSuffixes, whose order must match Field. read_all parses the
 * stored keys to find the days, then read builds each day's keys again and fetches the values
 * through stored_value.
 */
#include "src/records/DailyRecord.h"

#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

float DailyRecord::stored_value(const ws::Preferences& prefs, std::string_view key, bool* damaged) {
    const float value = prefs.get_float(key);
    const bool bad = !std::isfinite(value);
    if (damaged) *damaged = bad;
    if (!bad) return value;
    ws::Log::warning("Records: the stored value of " + std::string(key) + " is not a number (" +
                     ws::Log::excerpt(std::to_string(value)) + "); it shows as 0");
    return 0.0f;
}

std::string DailyRecord::key(const ws::Date& date, Field field) {
    return date.yyyymmdd() + std::string(kSuffixes[field]);
}

DailyRecord DailyRecord::read(const ws::Preferences& prefs, const ws::Date& date) {
    DailyRecord r;
    r.date = date;
    for (int f = 0; f < kFieldCount; ++f) {
        const std::string k = key(date, static_cast<Field>(f));
        // The key test keeps a day with nothing banked (empty value) apart from a stored 0 or a
        // damaged value, which both read as 0.
        if (prefs.has_key(k)) r.values[f] = stored_value(prefs, k, &r.damaged[f]);
    }
    return r;
}

std::optional<std::pair<ws::Date, DailyRecord::Field>> DailyRecord::parse_key(std::string_view key) {
    // Eight date digits plus at least one suffix character.
    if (key.size() < 9) return std::nullopt;
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        const char c = key[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return std::nullopt;
        digits[i] = c - '0';
    }
    ws::Date d;
    d.year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    d.month = digits[4] * 10 + digits[5];
    d.day = digits[6] * 10 + digits[7];
    // Digits alone do not make a date: "20240230C" gets this far and is refused here.
    if (!d.is_valid()) return std::nullopt;
    const std::string_view suffix = key.substr(8);
    for (int f = 0; f < kFieldCount; ++f) {
        if (kSuffixes[f] == suffix) return std::make_pair(d, static_cast<Field>(f));
    }
    return std::nullopt;
}

std::vector<DailyRecord> DailyRecord::read_all(const ws::Preferences& prefs) {
    // Keyed by day number, so the days come out oldest first.
    std::map<long long, ws::Date> days;
    for (const ws::PrefEntry& e : prefs.entries()) {
        // A day with several keys parses several times; emplace keeps the first and ignores the
        // rest, so the day is listed once.
        if (const auto parsed = parse_key(e.key)) days.emplace(parsed->first.days(), parsed->first);
    }
    std::vector<DailyRecord> out;
    out.reserve(days.size());
    for (const auto& [n, date] : days) out.push_back(read(prefs, date));
    return out;
}
