// Generated input scripts, a few hundred thousand lines of them: good lines
// of every command with numbers in every written form, bad lines of known
// faults, and junk (random bytes, every kind of blank, long words). The
// parser never crashes, finds exactly the first bad line, keeps every number
// it accepts finite and in range, and quotes no more than a short excerpt.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/input_script.h"

namespace {

// Scripts hold 1 to 24 lines, 12.5 on average, so 20000 of them come to about 250000 lines. The
// totals checked at the end of the test depend on both constants; lowering either one means
// lowering those floors too.
constexpr int kScripts = 20000;
constexpr int kMaxLines = 24;

class Generator {
public:
    // One engine feeds every choice, so adding, removing or reordering a single draw changes all
    // the scripts that follow it. A seed repeats its run within one build, but the standard leaves
    // the distribution's algorithm and the order in which operands of + are evaluated to the
    // implementation, so another toolchain may produce other scripts.
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Uniform over 0 to n - 1; n must be at least 1, since the distribution needs its lower bound
    // not above its upper one.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string blanks() {
        static const char* kinds[] = {" ", "  ", "\t", " \t ", "\v", "\f", " \f\v "};
        // The count passed here must match the length of the table, as with the other tables in
        // this class.
        return kinds[pick(7)];
    }

    // A time the parser must take: finite, from 0, in several written forms.
    std::string good_time() {
        // Times are drawn without regard to earlier lines, so a script is usually out of time
        // order and the order checked in the test has to come from the parser. The exponent form
        // runs from 9e-0 down to 1e-2.
        switch (pick(4)) {
        case 0: return std::to_string(pick(100));
        case 1: return std::to_string(pick(100)) + "." + std::to_string(pick(1000));
        case 2: return std::to_string(1 + pick(9)) + "e-" + std::to_string(pick(3));
        default: return "0";
        }
    }
    std::string good_pixel() { return std::to_string(pick(2000)) + (pick(2) ? ".5" : ""); }

    std::string good_line() {
        const std::string t = good_time() + blanks();
        static const char* keys[] = {"Up", "Down", "Left", "Right", "Escape", "S", "1", "2", "3"};
        switch (pick(9)) {
        case 0: return t + "key" + blanks() + (pick(2) ? "down" : "up") + blanks() + keys[pick(9)];
        case 1: {
            static const char* phases[] = {"begin", "move", "end"};
            return t + "touch " + phases[pick(3)] + " " + std::to_string(pick(5)) + " " + good_pixel() + " " +
                   good_pixel();
        }
        case 2: return t + "tap " + good_pixel() + blanks() + good_pixel();
        case 3: return t + "click /Canvas/Game/Btn_" + std::to_string(pick(50));
        case 4: return t + "gaze " + (pick(2) ? "none" : "/Canvas/X");
        case 5:
            // Four fields split by bars: draws of 3, 7 and 12 give "3|-7.5|0|12". The three-field
            // form is among the bad lines.
            return t + "watch OnTilt " + std::to_string(pick(10)) + "|-" + std::to_string(pick(10)) + ".5|0|" +
                   std::to_string(pick(18));
        case 6: return t + "watch OnSnap" + (pick(2) ? " anything at all" : "");
        case 7: return t + (pick(2) ? "dump" : "pause") + (pick(2) ? "   # a comment" : "");
        default: return t + "screenshot shot" + std::to_string(pick(9)) + ".png";
        }
    }

    // A line the parser must refuse.
    std::string bad_line() {
        // Most faults follow a valid time, so the line can be refused only for what comes after
        // it.
        const std::string t = good_time() + " ";
        switch (pick(12)) {
        case 0: return (pick(2) ? "nan" : "-inf") + std::string(" quit");
        case 1: return "1e999 quit";
        case 2: return "-1 quit";
        case 3: return t + "tap nan 10";
        // 1e30 still fits in a float, so a check for finite values alone would let it through; the
        // range has to be checked as well.
        case 4: return t + "touch begin 0 10 1e30";
        case 5: return t + "watch OnTilt 3e38|-3e38|0|0";
        case 6: return t + "watch OnTilt 0|1|0";
        case 7: return t + "watch NotAMethod";
        case 8: return t + "key down Banana";
        case 9: return t + std::string(static_cast<size_t>(100 + pick(3000)), 'W');
        case 10: return t + "quit now";
        // The run of L alone fills the byte limit; the time, the blank and the x push the line
        // over it.
        default: return t + "x" + std::string(app::kMaxScriptLineBytes, 'L');
        }
    }

    // Anything at all: the parser may take it or not, but must not fail.
    std::string junk_line() {
        std::string out;
        const int n = pick(60);
        for (int i = 0; i < n; ++i) {
            static const std::string alphabet = "0123456789.e-+ \t\v\f\r#|naifx/ABCkeytapwatchOnTilt";
            char c = alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size())))];
            // About one character in eight is replaced by any byte value, including NUL and bytes
            // above 127.
            if (pick(8) == 0) c = static_cast<char>(pick(256));
            out += c == '\n' ? '\v' : c; // one line stays one line

        }
        return out;
    }

private:
    std::mt19937 rng_;
};

TEST(ScriptFuzz, FindsTheFirstBadLineAndKeepsEveryNumberFiniteAndInRange) {
    Generator gen(20261223);
    long lines = 0, good_scripts = 0, bad_scripts = 0;
    for (int s = 0; s < kScripts; ++s) {
        const int count = 1 + gen.pick(kMaxLines);
        const int mode = gen.pick(3); // 0 all good, 1 one bad line, 2 junk mixed in
        // Lines count from 1, so 0 matches none of them and leaves the script without a planted
        // fault.
        const int bad_at = mode == 1 ? 1 + gen.pick(count) : 0;
        std::string text;
        int good = 0;
        for (int l = 1; l <= count; ++l) {
            if (l == bad_at) {
                text += gen.bad_line();
            } else if (mode == 2 && gen.pick(2)) {
                text += gen.junk_line();
            } else if (gen.pick(10) == 0) {
                // Blank and comment lines yield no event, so they are left out of the good count
                // but still take up a line number.
                text += gen.pick(2) ? gen.blanks() : "# only a comment";
            } else {
                text += gen.good_line();
                // Each good line must give exactly one event; the size check after parsing relies
                // on this.
                ++good;
            }
            text += gen.pick(10) == 0 ? "\r\n" : "\n";
        }
        lines += count;
        const app::ParsedScript p = app::parse_input_script(text);
        if (mode == 0) {
            // The message is read only when the assertion fails, which is exactly when there is an
            // error to read.
            ASSERT_FALSE(p.error) << text << "\n=> " << p.error->message;
            ASSERT_EQ(static_cast<int>(p.events.size()), good) << text;
            ++good_scripts;
        } else if (mode == 1) {
            ASSERT_TRUE(p.error) << text;
            EXPECT_EQ(p.error->line, bad_at) << text << "\n=> " << p.error->message;
            ++bad_scripts;
        }
        // Junk may be refused at any line, so for mixed scripts only the range of the line number
        // is known. A refused script's events are not looked at.
        if (p.error) {
            EXPECT_GE(p.error->line, 1);
            EXPECT_LE(p.error->line, count);
            EXPECT_LT(p.error->message.size(), 200u) << "a hostile word is cut: " << p.error->message.substr(0, 200);
            continue;
        }
        double last = 0.0;
        for (const app::ScriptEvent& e : p.events) {
            ASSERT_TRUE(std::isfinite(e.time) && e.time >= 0.0) << text;
            ASSERT_GE(e.time, last) << "events in time order";
            last = e.time;
            // Checked for every event whatever its command, so events without a position need
            // finite coordinates too.
            ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y)) << text;
            EXPECT_LE(std::fabs(e.x), 2.0f * app::kMaxScriptPixel);
            EXPECT_LE(std::fabs(e.y), 2.0f * app::kMaxScriptPixel);
            EXPECT_GE(e.line, 1);
            EXPECT_LE(e.line, count);
        }
    }
    EXPECT_GT(lines, 200000);
    // Each mode gets about a third of the scripts, some 6667, so 5000 leaves room for chance while
    // still catching a generator that stops producing one kind.
    EXPECT_GT(good_scripts, 5000);
    EXPECT_GT(bad_scripts, 5000);
}

} // namespace
