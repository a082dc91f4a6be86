/*
 * Checks Date against tables of chosen cases and against the C library's calendar. The tables
 * cover day arithmetic over month, year and leap boundaries and the text forms; the sweep converts
 * day numbers to dates and back. Day 0 is 1 January 1970 and earlier days are negative, months
 * count from 1, and weekday 0 is Sunday.
 */
#include "engine/format/date.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace ws {
namespace {

TEST(Date, AddDaysCrossesMonthsYearsAndLeapDays) {
    struct Case {
        Date from;
        long long n;
        Date expected;
    };
    const std::vector<Case> cases = {
        {{2024, 2, 28}, 1, {2024, 2, 29}},
        {{2024, 2, 28}, 2, {2024, 3, 1}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{1900, 2, 28}, 1, {1900, 3, 1}}, // a century is not a leap year
        {{2000, 2, 28}, 1, {2000, 2, 29}}, // unless it divides by 400
        {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 3, 1}, -1, {2024, 2, 29}},
        {{2024, 1, 5}, -9, {2023, 12, 27}},
        {{2024, 4, 30}, 1, {2024, 5, 1}},
        {{2024, 3, 7}, -366, {2023, 3, 7}},
        {{2024, 3, 7}, 0, {2024, 3, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.add_days(c.n), c.expected) << c.from.yyyymmdd() << " + " << c.n;
    }
}

TEST(Date, DayCountAgreesWithTheCLibraryCalendar) {
    // gmtime is an independent implementation of the same calendar.
    for (long long d = -200000; d <= 200000; d += 37) {
        // The loop spans about 547 years either side of 1970. Its stride of 37 shares no factor
        // with 7, so the samples run through all weekdays.
        const std::time_t t = static_cast<std::time_t>(d) * 86400;
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        const Date date = Date::from_days(d);
        // tm_year counts from 1900 and tm_mon from 0, hence the offsets. The outer parentheses
        // keep the macro from splitting its arguments at the commas inside the braces.
        ASSERT_EQ(date, (Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday})) << "day " << d;
        ASSERT_EQ(date.weekday(), tm.tm_wday) << "day " << d;
        ASSERT_EQ(date.days(), d);
        ASSERT_TRUE(date.is_valid());
    }
}

TEST(Date, TextsOfTheRecordsScreen) {
    struct Case {
        Date date;
        const char* key;
        const char* weekday;
    };
    const std::vector<Case> cases = {
        {{2024, 3, 7}, "20240307", "Thu"},
        {{2000, 1, 1}, "20000101", "Sat"},
        {{1969, 12, 31}, "19691231", "Wed"},
        {{2023, 10, 15}, "20231015", "Sun"},
        {{2023, 10, 16}, "20231016", "Mon"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.yyyymmdd(), c.key);
        EXPECT_EQ(c.date.weekday_short(), c.weekday) << c.key;
    }
    EXPECT_FALSE((Date{2023, 2, 29}.is_valid()));
    EXPECT_FALSE((Date{2024, 13, 1}.is_valid()));
    EXPECT_TRUE(Date::today().is_valid());
}

} // namespace
} // namespace ws
