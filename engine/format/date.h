#pragma once
// A calendar date (proleptic Gregorian) with the day arithmetic and texts
// the records screen needs: "yyyyMMdd" keys, month and day numbers, and
// abbreviated English weekday names.

#include <string>
#include <string_view>

namespace ws {

struct Date {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    // The current date of the machine's local time zone.
    static Date today();
    // The date `days` days after 1970-01-01 (negative: before it).
    static Date from_days(long long days);

    // Days since 1970-01-01; the inverse of from_days.
    long long days() const;
    // 0 = Sunday .. 6 = Saturday, the order of C#'s DayOfWeek.
    int weekday() const;
    // n days later (n < 0: earlier), across months, years and leap days.
    Date add_days(long long n) const;
    bool is_valid() const;

    // Eight digits: four-digit year, two-digit month, two-digit day ("20240307").
    std::string yyyymmdd() const;
    // "Sun", "Mon", ... "Sat".
    std::string_view weekday_short() const;

    friend bool operator==(const Date&, const Date&) = default;
};

bool is_leap_year(int year);
int days_in_month(int year, int month);

} // namespace ws
