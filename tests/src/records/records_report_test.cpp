// The day totals as a report: every banked day, oldest first, as a table or
// as CSV.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/storage/preferences.h"
#include "src/records/DailyRecord.h"
#include "src/records/RecordsReport.h"

namespace {

// Fills small in-memory preference stores and compares the text that write_records_report makes of
// them, as CSV or as a table, then checks the date-and-suffix keys the report depends on. bank_day
// writes one day's eight values in the order of DailyRecord::kSuffixes, so the position in the
// array decides the statistic. report collects the stream into a string for the tests to search.
// Each test owns its store, so nothing carries over between them.
void bank_day(ws::Preferences& p, const std::string& day, std::array<float, 8> v) {
    for (size_t f = 0; f < 8; ++f) p.set_float(day + std::string(DailyRecord::kSuffixes[f]), v[f]);
}

std::string report(const ws::Preferences& p, bool csv) {
    std::ostringstream out;
    write_records_report(out, p, csv);
    return out.str();
}

TEST(RecordsReport, CsvListsDaysOldestFirstAndIgnoresOtherKeys) {
    ws::Preferences p;
    // The later day is written first, so the expected order is not the order of writing.
    bank_day(p, "20240307", {12.5f, 3725.4f, 850, 7, 40, 3, 123, 2});
    bank_day(p, "20231231", {0, 0, 0, 0, 0, 0, 0, 0});
    // A missing key leaves its CSV field blank, while a stored 0 prints as 0, as on 2023-12-31.
    p.set_float("20240101C", 1.5f); // a day with only some keys
    p.set_int("Level", 3);
    p.set_float("20241332C", 9);  // no such date
    p.set_float("2024030C", 9);   // seven digits
    p.set_float("20240307X", 9);  // unknown suffix
    p.set_string("Tournament", "x");
    EXPECT_EQ(report(p, true),
              "date,calories_kcal,active_time_s,running_m,tennis_returns,boxing_punches,baseball_hits,"
              "bowling_score,golf_holes\n"
              "2023-12-31,0,0,0,0,0,0,0,0\n"
              "2024-01-01,1.5,,,,,,,\n"
              "2024-03-07,12.5,3725.4,850,7,40,3,123,2\n");
}

TEST(RecordsReport, TableAlignsColumnsAndShowsTimeAsAClock) {
    ws::Preferences p;
    bank_day(p, "20240307", {12.54f, 3725.4f, 850, 7, 40, 3, 123, 2});
    p.set_float("20240308T", 59);
    const std::string out = report(p, false);
    std::istringstream lines(out);
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A third failed read proves that exactly two day rows follow the header.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(header.substr(0, 4), "date");
    EXPECT_NE(header.find("kcal"), std::string::npos);
    EXPECT_NE(header.find("golf"), std::string::npos);
    EXPECT_EQ(first.size(), header.size());
    EXPECT_EQ(second.size(), header.size());
    EXPECT_EQ(first.substr(0, 10), "2024-03-07");
    EXPECT_NE(first.find(" 12.5 "), std::string::npos);
    // 3725.4 s is 3600 + 120 + 5.4, shown as 1:02:05 with the fraction dropped.
    EXPECT_NE(first.find(" 1:02:05 "), std::string::npos);
    EXPECT_NE(second.find(" 0:00:59 "), std::string::npos);
    EXPECT_NE(second.find(" - "), std::string::npos); // not banked
}

TEST(RecordsReport, EmptyStoreSaysSo) {
    ws::Preferences p;
    EXPECT_NE(report(p, false).find("No days recorded yet"), std::string::npos);
    EXPECT_EQ(report(p, true).find('\n'), report(p, true).size() - 1); // the header alone
}

TEST(DailyRecord, KeysAreTheDateAndASuffix) {
    EXPECT_EQ(DailyRecord::key(ws::Date{2024, 3, 7}, DailyRecord::Calories), "20240307C");
    // The year is padded to four digits, so 987 becomes 0987.
    EXPECT_EQ(DailyRecord::key(ws::Date{987, 12, 1}, DailyRecord::Bowling), "09871201OS");
    const auto parsed = DailyRecord::parse_key("20240229GS");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->first, (ws::Date{2024, 2, 29}));
    EXPECT_EQ(parsed->second, DailyRecord::Golf);
    EXPECT_FALSE(DailyRecord::parse_key("20230229GS")); // not a leap year
    EXPECT_FALSE(DailyRecord::parse_key("20240229"));
}

} // namespace
