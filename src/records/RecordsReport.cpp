/*
 * Reads every recorded day once, writes the days as CSV or as an aligned table, then returns the
 * keys of damaged values separately, so that the output itself holds only the report. The name and
 * width arrays, the values and the damaged flags are all indexed by DailyRecord::Field and must
 * keep its order.
 */
#include "src/records/RecordsReport.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/format/number_format.h"
#include "src/records/DailyRecord.h"

namespace {

constexpr std::array<const char*, DailyRecord::kFieldCount> kCsvNames = {
    "calories_kcal", "active_time_s", "running_m", "tennis_returns",
    "boxing_punches", "baseball_hits", "bowling_score", "golf_holes"};
constexpr std::array<const char*, DailyRecord::kFieldCount> kTableNames = {
    "act kcal", "active", "run m", "tennis", "boxing", "baseball", "bowling", "golf"};
// Each width exceeds its heading's length; a wider heading would push its column out of line.
constexpr std::array<int, DailyRecord::kFieldCount> kWidths = {9, 9, 8, 7, 7, 9, 8, 5};

std::string iso_date(const ws::Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string clock_text(float seconds) {
    const long long s = static_cast<long long>(seconds);
    char buf[32];
    // Minutes and seconds are padded to two digits: 3725 seconds give "1:02:05".
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    return buf;
}

std::string table_value(int field, const std::optional<float>& v) {
    if (!v) return "-";
    if (field == DailyRecord::Calories) return ws::format_number(*v, "F1");
    if (field == DailyRecord::ActiveTime) return clock_text(*v);
    return ws::to_text(*v);
}

std::string pad_left(const std::string& s, int width) {
    // Text as wide as the column or wider is returned whole: alignment suffers, but no digit is
    // cut.
    return s.size() >= static_cast<size_t>(width) ? s : std::string(static_cast<size_t>(width) - s.size(), ' ') + s;
}

void write_csv(std::ostream& out, const std::vector<DailyRecord>& days) {
    out << "date";
    for (const char* name : kCsvNames) out << ',' << name;
    out << '\n';
    for (const DailyRecord& r : days) {
        out << iso_date(r.date);
        for (const auto& v : r.values) {
            // The comma is written even for a missing value, which keeps later values in their
            // columns.
            out << ',';
            if (v) out << ws::to_text(*v);
        }
        out << '\n';
    }
}

void write_table(std::ostream& out, const std::vector<DailyRecord>& days) {
    // Only the table has this message; CSV without days is still a header line.
    if (days.empty()) {
        out << "No days recorded yet: every game played adds to the day it is played on.\n";
        return;
    }
    // Padded to ten characters, the length of an ISO date such as 2024-03-07.
    out << "date      ";
    for (int f = 0; f < DailyRecord::kFieldCount; ++f) out << ' ' << pad_left(kTableNames[f], kWidths[f]);
    out << '\n';
    for (const DailyRecord& r : days) {
        out << iso_date(r.date);
        for (int f = 0; f < DailyRecord::kFieldCount; ++f) {
            out << ' ' << pad_left(table_value(f, r.values[static_cast<size_t>(f)]), kWidths[f]);
        }
        out << '\n';
    }
}

} // namespace

std::vector<std::string> write_records_report(std::ostream& out, const ws::Preferences& prefs, bool csv) {
    const std::vector<DailyRecord> days = DailyRecord::read_all(prefs);
    if (csv) {
        write_csv(out, days);
    } else {
        write_table(out, days);
    }
    // Stays empty when no value was damaged. The keys follow the order of the days, then of the
    // fields.
    std::vector<std::string> damaged;
    for (const DailyRecord& r : days) {
        for (int f = 0; f < DailyRecord::kFieldCount; ++f) {
            if (r.damaged[static_cast<size_t>(f)]) damaged.push_back(DailyRecord::key(r.date, static_cast<DailyRecord::Field>(f)));
        }
    }
    return damaged;
}
