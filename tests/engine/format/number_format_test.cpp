/*
 * Pins down the text that to_text and format_number give for int, float and double. Table rows
 * hold their value in a variant, and std::visit passes it on with its own type, since a float and
 * a double of the same digits can print differently. N and F patterns round the exact binary
 * value, while zero patterns round a float to 7 digits first. NaN, infinities and unsupported
 * patterns end up as the default text.
 */
#include "engine/format/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace ws {
namespace {

TEST(NumberFormat, DefaultTextMatchesThePhoneRuntime) {
    struct Case {
        std::variant<int, float, double> value;
        const char* expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The rows bracket the switch to exponent form: as floats, 0.0001 and 100000000 stay plain
    // while 1e-5 and 1e9 do not. The exponent carries a sign and at least two digits, and negative
    // zero keeps its minus.
    const std::vector<Case> cases = {
        {0, "0"},
        {-42, "-42"},
        {INT_MIN, "-2147483648"},
        {3.5f, "3.5"},
        {0.1f, "0.1"},
        {-2.0f, "-2"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {12.5f, "12.5"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {100000000.0f, "100000000"},
        {123456789.0f, "123456790"}, // the float nearest is 123456792
        {1e9f, "1E+09"},
        {1e10f, "1E+10"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::nanf(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e15, "1000000000000000"},
        {1e17, "1E+17"},
        {5e-324, "5E-324"},
        {-1.0 / 3.0, "-0.3333333333333333"},
    };
    for (const Case& c : cases) {
        // The generic lambda keeps the stored type. Widened to double, 0.1f would print as
        // 0.10000000149011612 and not as 0.1.
        const std::string text = std::visit([](auto v) { return to_text(v); }, c.value);
        EXPECT_EQ(text, c.expected) << "case expecting " << c.expected;
    }
}

TEST(NumberFormat, PatternsMatchThePhoneRuntime) {
    struct Case {
        std::variant<int, float, double> value;
        const char* pattern;
        const char* expected;
    };
    // Compare 0.35f under two patterns: F1 sees 0.34999999 and gives 0.3, while 0.0 first rounds
    // to 0.35 and gives 0.4. Signs differ too: -0.01 under F1 keeps its minus, -0.04f under 0.0
    // loses it. D counts digits without the sign, so -5 under D2 is -05. INT_MIN is listed because
    // its magnitude does not fit in an int.
    const std::vector<Case> cases = {
        // N: grouping, midpoints away from zero on the exact binary value.
        {2.5, "N0", "3"},
        {3.5, "N0", "4"},
        {-1234.5, "N0", "-1,235"},
        {1234.56, "N1", "1,234.6"},
        {999.95, "N1", "1,000.0"}, // 999.950000000000045...
        {12.5f, "N1", "12.5"},
        {0.0f, "N1", "0.0"},
        {1234567, "N0", "1,234,567"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        {1234.5f, "{0:N1}", "1,234.5"},
        {1.25, "N", "1.25"},
        // F: no grouping; the exact value decides (1.005 is 1.00499999...).
        {3.5f, "F1", "3.5"},
        {3.0f, "F1", "3.0"},
        {1234.56, "F1", "1234.6"},
        {0.35f, "F1", "0.3"}, // 0.34999999...
        {0.125, "F2", "0.13"},
        {1.005, "F2", "1.00"},
        {-0.5, "F0", "-1"},
        {-0.01, "F1", "-0.0"},
        {7, "F1", "7.0"},
        // Grouped whole numbers, both spellings.
        {1234567, "{0:#,0}", "1,234,567"},
        {0, "{0:#,0}", "0"},
        {999, "#,0", "999"},
        {1000, "#,0", "1,000"},
        {-1234, "#,0", "-1,234"},
        {1234567, "{0:#, ##0}", "1,234,567"},
        {12, "{0:#, ##0}", "12"},
        {0, "{0:#, ##0}", "0"},
        {1234.5f, "#,0", "1,235"},
        {2999.99f, "#,0", "3,000"},
        // One decimal with an integer digit; floats first round to 7 digits.
        {29.97f, "{0:0.0}", "30.0"},
        {0.35f, "0.0", "0.4"},
        {1.005, "0.00", "1.01"},
        {0.04f, "0.0", "0.0"},
        {-0.04f, "0.0", "0.0"},
        {-2.25, "0.0", "-2.3"},
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        // D: integers, minimum digits.
        {7, "D", "7"},
        {7, "D2", "07"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {INT_MIN, "D", "-2147483648"},
        // Specials and patterns outside the set give the default text.
        {std::nanf(""), "N1", "NaN"},
        {-std::numeric_limits<double>::infinity(), "#,0", "-Infinity"},
        {3.5f, "D", "3.5"},
        {2.5f, "X9", "2.5"},
        {2.5f, "G", "2.5"},
    };
    for (const Case& c : cases) {
        const std::string text = std::visit([&](auto v) { return format_number(v, c.pattern); }, c.value);
        EXPECT_EQ(text, c.expected) << "pattern " << c.pattern << " expecting " << c.expected;
    }
}

} // namespace
} // namespace ws
