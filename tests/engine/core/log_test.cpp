// The log's handling of floods: a warning that repeats word for word is
// written a few times, then counted, with a line at each power of ten and a
// final count; other lines are untouched, and tests still see every one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& haystack, const std::string& needle) {
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

TEST(LogFlood, RepeatedWarningsAreCountedAndSummarised) {
    const auto path = std::filesystem::temp_directory_path() / ("ws-log-flood-" + std::to_string(::getpid()) + ".log");
    ws::Log::set_stderr(false);
    ASSERT_TRUE(ws::Log::set_file(path.string()));
    ws::Log::clear_captured();

    for (int i = 0; i < 1234; ++i) ws::Log::warning("click /Canvas/Nope: no object at that path");
    ws::Log::warning("a different warning");
    for (int i = 0; i < 20; ++i) ws::Log::debug("a debug line in play");
    ws::Log::flush_repeats();

    ws::Log::set_file("");
    ws::Log::set_stderr(true);
    const std::string text = read_file(path);
    std::filesystem::remove(path);

    // Five as they came, then a count at 10, 100 and 1000, then the total.
    EXPECT_EQ(occurrences(text, "no object at that path"), 5u + 3u + 1u) << text;
    EXPECT_EQ(occurrences(text, "(1000 times so far; repeats are counted, not written)"), 1u);
    EXPECT_EQ(occurrences(text, "(1234 times in all) click /Canvas/Nope"), 1u);
    EXPECT_EQ(occurrences(text, "a different warning"), 1u);
    EXPECT_EQ(occurrences(text, "a debug line in play"), 20u) << "debug lines are the game's own record";
    EXPECT_EQ(ws::Log::count("no object at that path"), 1234u) << "captured lines keep every occurrence";
}

} // namespace
