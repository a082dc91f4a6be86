#pragma once
// Number text as the phone runtime the game was written for prints it
// (.NET Core 3.0 and later, invariant culture: "." decimal point, ","
// group separator, "-" sign, "NaN", "Infinity", "-Infinity").
//
// to_text(v) is the default text of a value (C#'s v.ToString()):
//   - ints: plain decimal.
//   - floats and doubles: the shortest digits that read back as the same
//     value, whole values without decimals ("3.5", "0.1", "-2", "-0").
//     Scientific notation ("1E-05", "1.5E+10") is used when the decimal
//     exponent is below -4 or the value has more integer digits than the
//     type's round-trip precision (9 for float, 17 for double).
//
// format_number(v, pattern) supports the patterns the game uses; the
// pattern may be given bare ("N1") or as a composite item ("{0:N1}"):
//   - "Nn": group separators and n decimals (n defaults to 2).
//   - "Fn": n decimals, no grouping (n defaults to 2).
//   - "Dn": integers only, at least n digits ("D2": 7 -> "07").
//   - "G" / "R": the default text, as to_text.
//   - custom digit patterns made of '0', '#', ',' and '.', such as "#,0",
//     "#,##0", "0.0", "0.##": ',' between integer placeholders turns on
//     thousands grouping, '0' is a digit always shown, '#' one shown only
//     when it is significant. Spaces inside a pattern are ignored, so
//     "#, ##0" reads as "#,##0" (grouped digits, nothing else).
// Rounding is to the nearest, midpoints away from zero, taken on the exact
// binary value ("N0" of 2.5 is "3", "F1" of 0.35f is "0.3"). As in that
// runtime, custom patterns first round floats to 7 and doubles to 15
// significant digits ("0.0" of 0.35f is "0.4"). Standard patterns keep the
// sign of a negative value that rounds to zero ("-0.0"); custom patterns drop
// it. A pattern outside this set gives the default text of the value, and
// "D" of a float does too (that runtime would throw).

#include <string>
#include <string_view>

namespace ws {

std::string to_text(int value);
std::string to_text(long long value);
std::string to_text(float value);
std::string to_text(double value);

std::string format_number(int value, std::string_view pattern);
std::string format_number(long long value, std::string_view pattern);
std::string format_number(float value, std::string_view pattern);
std::string format_number(double value, std::string_view pattern);

} // namespace ws
