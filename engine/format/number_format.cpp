#include "engine/format/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace ws {

namespace {

// The digits of a Decimal, kept inline: the exact expansion of a double
// has at most 767 significant digits (to_chars is asked for 801), and a
// label formatted every frame must not reach for the heap.
class DigitString {
public:
    static constexpr size_t kCapacity = 832;

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    char back() const { return chars_[size_ - 1]; }
    char& operator[](size_t i) { return chars_[i]; }
    char operator[](size_t i) const { return chars_[i]; }
    void push_back(char c) {
        if (size_ < kCapacity) chars_[size_++] = c;
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    void resize(size_t n) { size_ = std::min(n, size_); } // shortening only
    void insert_front(char c) {
        if (size_ == kCapacity) --size_;
        std::memmove(chars_ + 1, chars_, size_);
        chars_[0] = c;
        ++size_;
    }
    DigitString& operator=(std::string_view text) {
        size_ = std::min(text.size(), kCapacity);
        std::memcpy(chars_, text.data(), size_);
        return *this;
    }
    std::string substr(size_t pos, size_t count = std::string::npos) const {
        if (pos >= size_) return {};
        return std::string(chars_ + pos, std::min(count, size_ - pos));
    }

private:
    char chars_[kCapacity];
    size_t size_ = 0;
};

// A decimal number as 0.d1d2d3... x 10^scale, the form every pattern below
// rounds and lays out. Digits carry no leading or trailing zeros; zero has
// no digits.
struct Decimal {
    DigitString digits;
    int scale = 0;
    bool negative = false;

    bool is_zero() const { return digits.empty(); }
};

void trim_trailing_zeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.scale = 0;
    }
}

// Reads the text of std::to_chars in scientific form ("d.ddde+XX").
Decimal from_scientific(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    if (p != last) {
        const char* e = p + 1;
        if (*e == '+') {
            ++e;
        }
        std::from_chars(e, last, exponent);
    }
    d.scale = exponent + 1;
    trim_trailing_zeros(d);
    return d;
}

// Every digit of the binary value: a double needs at most 767 significant
// digits, so this expansion is exact and midpoints can be seen as such.
Decimal exact_decimal(double value) {
    char buffer[1024];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 800);
    return from_scientific(buffer, r.ptr, std::signbit(value));
}

template <typename Real>
Decimal shortest_decimal(Real value) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific);
    return from_scientific(buffer, r.ptr, std::signbit(value));
}

Decimal integer_decimal(long long value) {
    // Through unsigned so that the most negative value has a magnitude.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    Decimal d;
    d.negative = value < 0;
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        d.scale = static_cast<int>(d.digits.size());
        trim_trailing_zeros(d);
    }
    return d;
}

// Keeps the first `keep` digits, rounding the midpoint away from zero.
void round_to_digits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert_front('1');
            ++d.scale;
        }
    }
    trim_trailing_zeros(d);
}

void round_to_decimals(Decimal& d, int decimals) {
    round_to_digits(d, d.scale + decimals);
}

std::string integer_digits(const Decimal& d) {
    if (d.scale <= 0) {
        return "";
    }
    std::string out = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.scale));
    out.append(d.scale - out.size(), '0');
    return out;
}

std::string fraction_digits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int index = d.scale + i; // digit index of 10^-(i+1)
        out.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0');
    }
    return out;
}

std::string group_thousands(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}

std::string pad_left(std::string digits, size_t width) {
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

// The default text: shortest digits, switching to scientific notation for
// very small values and for values with more integer digits than
// `round_trip_digits` (the rule of that runtime's "G" format).
std::string general_text(const Decimal& d, int round_trip_digits) {
    std::string out = d.negative ? "-" : "";
    if (d.is_zero()) {
        return out + "0";
    }
    const int max_digits = std::max(static_cast<int>(d.digits.size()), round_trip_digits);
    if (d.scale > max_digits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out += '.';
            out += d.digits.substr(1);
        }
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        out += pad_left(std::to_string(std::abs(exponent)), 2);
        return out;
    }
    const std::string whole = integer_digits(d);
    out += whole.empty() ? "0" : whole;
    const int decimals = static_cast<int>(d.digits.size()) - d.scale;
    if (decimals > 0) {
        out += '.';
        out += fraction_digits(d, decimals);
    }
    return out;
}

// Standard pattern: one letter and an optional precision of up to two digits.
struct StandardPattern {
    char kind = 0; // 'N', 'F', 'D', 'G'
    std::optional<int> precision;
};

std::optional<StandardPattern> parse_standard(std::string_view pattern) {
    if (pattern.empty() || pattern.size() > 3) {
        return std::nullopt;
    }
    char kind = pattern[0];
    if (kind >= 'a' && kind <= 'z') {
        kind = static_cast<char>(kind - 'a' + 'A');
    }
    if (kind != 'N' && kind != 'F' && kind != 'D' && kind != 'G' && kind != 'R') {
        return std::nullopt;
    }
    StandardPattern p;
    p.kind = kind == 'R' ? 'G' : kind;
    if (pattern.size() > 1) {
        int n = 0;
        const auto r = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), n);
        if (r.ec != std::errc() || r.ptr != pattern.data() + pattern.size()) {
            return std::nullopt;
        }
        p.precision = n;
    }
    return p;
}

// Custom digit pattern such as "#,##0" or "0.0#".
struct CustomPattern {
    bool grouping = false;
    int min_integer_digits = 0;
    int min_decimals = 0;
    int max_decimals = 0;
};

std::optional<CustomPattern> parse_custom(std::string_view pattern) {
    std::string compact;
    for (const char c : pattern) {
        if (c != ' ') {
            compact.push_back(c);
        }
    }
    const size_t point = compact.find('.');
    const std::string whole = compact.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : compact.substr(point + 1);
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }

    CustomPattern p;
    bool seen_zero = false;
    for (const char c : whole) {
        if (c == '0') {
            seen_zero = true;
        } else if (c != '#' && c != ',') {
            return std::nullopt;
        }
        if (seen_zero && c != ',') {
            ++p.min_integer_digits;
        }
    }
    // A comma just before the point would scale the value by 1000 in that
    // runtime; nothing here needs it, so such a pattern is not supported.
    if (!whole.empty() && whole.back() == ',') {
        return std::nullopt;
    }
    p.grouping = whole.find(',') != std::string::npos && whole.find_first_of("0#") < whole.find(',');

    bool seen_hash = false;
    for (const char c : fraction) {
        if (c == '0' && !seen_hash) {
            ++p.min_decimals;
        } else if (c == '#') {
            seen_hash = true;
        } else {
            return std::nullopt; // a '0' after a '#' or any other character
        }
        ++p.max_decimals;
    }
    return p;
}

std::string apply_standard(Decimal d, const StandardPattern& p) {
    const int decimals = p.precision.value_or(2);
    round_to_decimals(d, decimals);
    const std::string whole = integer_digits(d);
    std::string out = d.negative ? "-" : "";
    out += p.kind == 'N' ? group_thousands(whole.empty() ? "0" : whole) : (whole.empty() ? "0" : whole);
    if (decimals > 0) {
        out += '.';
        out += fraction_digits(d, decimals);
    }
    return out;
}

std::string apply_custom(Decimal d, const CustomPattern& p) {
    round_to_decimals(d, p.max_decimals);
    const std::string whole = pad_left(integer_digits(d), p.min_integer_digits);
    std::string fraction = fraction_digits(d, p.max_decimals);
    while (static_cast<int>(fraction.size()) > p.min_decimals && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = d.negative && !d.is_zero() ? "-" : "";
    out += p.grouping ? group_thousands(whole) : whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// "{0:N1}" -> "N1"; a bare pattern is returned as it is.
std::string_view strip_composite(std::string_view pattern) {
    if (pattern.size() >= 4 && pattern.substr(0, 3) == "{0:" && pattern.back() == '}') {
        return pattern.substr(3, pattern.size() - 4);
    }
    return pattern;
}

std::optional<std::string> special_text(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

// `exact` is the value's exact decimal; `custom_digits` the significant
// digits custom patterns round to first (0: none, for integers).
std::optional<std::string> format_decimal(const Decimal& exact, int custom_digits, bool is_integer,
                                          std::string_view pattern) {
    if (const auto standard = parse_standard(pattern)) {
        if (standard->kind == 'D') {
            if (!is_integer) {
                return std::nullopt;
            }
            return std::string(exact.negative ? "-" : "") +
                   pad_left(integer_digits(exact).empty() ? "0" : integer_digits(exact),
                            standard->precision.value_or(1));
        }
        if (standard->kind == 'G') {
            return std::nullopt; // the caller's default text
        }
        return apply_standard(exact, *standard);
    }
    if (const auto custom = parse_custom(pattern)) {
        Decimal d = exact;
        if (custom_digits > 0) {
            round_to_digits(d, custom_digits);
        }
        return apply_custom(d, *custom);
    }
    return std::nullopt;
}

} // namespace

std::string to_text(int value) {
    return std::to_string(value);
}

std::string to_text(long long value) {
    return std::to_string(value);
}

std::string to_text(float value) {
    if (const auto special = special_text(value)) {
        return *special;
    }
    return general_text(shortest_decimal(value), 9);
}

std::string to_text(double value) {
    if (const auto special = special_text(value)) {
        return *special;
    }
    return general_text(shortest_decimal(value), 17);
}

std::string format_number(int value, std::string_view pattern) {
    return format_number(static_cast<long long>(value), pattern);
}

std::string format_number(long long value, std::string_view pattern) {
    return format_decimal(integer_decimal(value), 0, true, strip_composite(pattern)).value_or(to_text(value));
}

std::string format_number(float value, std::string_view pattern) {
    if (const auto special = special_text(value)) {
        return *special;
    }
    return format_decimal(exact_decimal(value), 7, false, strip_composite(pattern)).value_or(to_text(value));
}

std::string format_number(double value, std::string_view pattern) {
    if (const auto special = special_text(value)) {
        return *special;
    }
    return format_decimal(exact_decimal(value), 15, false, strip_composite(pattern)).value_or(to_text(value));
}

} // namespace ws
