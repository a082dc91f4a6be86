/*
 * Turns calendar dates into day counts from 1970-01-01 and back, and builds the rest on that pair.
 * Adding days converts to a count, adds and converts back, so month ends and leap days need no
 * cases of their own; the weekday comes from the same count. The current time is read through one
 * replaceable clock shared by the whole process, which today's date also follows.
 */
#include "engine/format/date.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

namespace ws {

// Day counting follows the civil-calendar algorithms of Howard Hinnant
// ("chrono-compatible low-level date algorithms"): eras of 400 years, with
// years starting in March so the leap day falls at the end.

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        // Zero makes is_valid() fail for a month outside 1..12, since no day is both at least 1
        // and at most 0.
        return 0;
    }
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

namespace {

std::function<DateTime()>& clock_slot() {
    static std::function<DateTime()> clock;
    return clock;
}

// Reads exactly `n` digits at `at`; -1 unless they are all there.
int digits(std::string_view text, size_t at, size_t n) {
    if (at + n > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

DateTime local_now() {
    // An empty function tests false, so clearing the slot brings the system clock back.
    if (const auto& clock = clock_slot()) return clock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                    local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59)};
}

void set_local_clock(std::function<DateTime()> clock) { clock_slot() = std::move(clock); }

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss, every field of fixed width.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const Date date{digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)};
    const int h = digits(text, 11, 2), m = digits(text, 14, 2), s = digits(text, 17, 2);
    // digits() gives -1 for a malformed field. A bad month or day already fails is_valid(), but
    // the year needs its own test because is_valid() does not limit it.
    if (date.year < 0 || !date.is_valid() || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    return DateTime{date, h * 3600 + m * 60 + s};
}

DateTime DateTime::plus_seconds(double s) const {
    constexpr long long kDay = 86400;
    const long long total = static_cast<long long>(seconds) + static_cast<long long>(s);
    // Rounds down rather than toward zero, so the remainder stays in 0..86399: a total of -10
    // gives day -1 and second 86390, 23:59:50 the day before.
    const long long days = (total >= 0 ? total : total - (kDay - 1)) / kDay;
    return DateTime{date.add_days(days), static_cast<int>(total - days * kDay)};
}

Date Date::today() { return local_now().date; }

Date Date::from_days(long long days) {
    // Moves day zero to 0000-03-01, the start of an era.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long day_of_era = days - era * 146097;
    // Takes out the leap days before dividing. On the era's last day, 146096, this is (146096 -
    // 100 + 4 - 1) / 365 = 399; without the final term it would reach 400.
    const long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // March to July is 153 days, a pattern that repeats: day_of_year 31 gives month 1 and day 1,
    // April 1st.
    const long long shifted_month = (5 * day_of_year + 2) / 153; // 0 = March
    const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    return Date{static_cast<int>(year), month, day};
}

long long Date::days() const {
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long year_of_era = y - era * 400;
    // January and February become months 10 and 11 of the previous year, so February 29th is day
    // 337 + 28 = 365, the last.
    const long long day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

int Date::weekday() const {
    const long long d = days();
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((d + 4) % 7 + 7) % 7);
}

Date Date::add_days(long long n) const {
    return from_days(days() + n);
}

bool Date::is_valid() const {
    return day >= 1 && day <= days_in_month(year, month);
}

std::string Date::yyyymmdd() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

std::string_view Date::weekday_short() const {
    static constexpr std::array<std::string_view, 7> kNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return kNames[weekday()];
}

} // namespace ws
