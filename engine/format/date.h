#pragma once
// A calendar date (proleptic Gregorian) with the day arithmetic and texts
// the records screen needs: "yyyyMMdd" keys, month and day numbers, and
// abbreviated English weekday names.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

struct Date {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31

    // The current local date: the date of local_now().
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

// A local date and a time of day, to the second.
struct DateTime {
    Date date;
    int seconds = 0; // since midnight, 0..86399

    // "2024-03-07T23:59:30" (local time); empty for any other text.
    static std::optional<DateTime> parse(std::string_view text);
    // `s` seconds later (s < 0: earlier), across midnight; fractions are dropped.
    DateTime plus_seconds(double s) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The local time now: the machine's clock in its time zone, unless a clock
// has been set (a test of midnight, or a run given a start time).
DateTime local_now();
// Where local_now() and Date::today() read the time from; empty: the
// machine's clock again.
void set_local_clock(std::function<DateTime()> clock);

bool is_leap_year(int year);
int days_in_month(int year, int month);

} // namespace ws
