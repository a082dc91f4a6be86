#pragma once
// DailyRecord: the eight day totals the records screen banks, kept in the
// preference store under the local date "yyyyMMdd" followed by a suffix
// ("20240307C" holds the kilocalories of 7 March 2024). A missing key means
// nothing was banked that day.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/format/date.h"

namespace ws {
class Preferences;
}

struct DailyRecord {
    // The amounts in the order of the suffixes below.
    enum Field { Calories, ActiveTime, Running, Tennis, Boxing, Baseball, Bowling, Golf, kFieldCount };

    static constexpr std::array<std::string_view, kFieldCount> kSuffixes = {"C", "T", "RS", "TS", "BS", "AS", "OS", "GS"};

    ws::Date date;
    // A value per field; empty where the store has no key.
    std::array<std::optional<float>, kFieldCount> values{};
    // Fields whose stored value was not a finite number (shown as 0).
    std::array<bool, kFieldCount> damaged{};

    // A day value as the screen and the report show it. A stored value that
    // is not a finite number (an old build banked "Infinity", or the file
    // was edited) reads as 0, with one warning line in the log and
    // `damaged` set: nothing finite can be derived from it, and a total that
    // is only ever added to would otherwise stay broken for good.
    static float stored_value(const ws::Preferences& prefs, std::string_view key, bool* damaged = nullptr);

    static std::string key(const ws::Date& date, Field field);
    // Reads the eight keys of a day.
    static DailyRecord read(const ws::Preferences& prefs, const ws::Date& date);
    // Every day that has at least one of the eight keys, oldest first.
    static std::vector<DailyRecord> read_all(const ws::Preferences& prefs);
    // Splits "20240307OS" into its date and field; empty for any other key.
    static std::optional<std::pair<ws::Date, Field>> parse_key(std::string_view key);
};
