// A seeded game replayed from its input script writes the same log every
// time and on every build: the program's log of a whole tennis match and of
// a whole bowling game, with lines that carry pointers or wall-clock timings
// dropped, hashes to the value pinned here. A change that alters play (a
// ball's path, a count, a text, the order of events) changes the hash; a
// change meant to alter play re-pins it, and says so in its commit.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;

std::string tests_dir() { return fs::path(__FILE__).parent_path().parent_path().string(); }

struct Replay {
    std::string name;
    std::vector<std::string> args;
    std::uint64_t hash;
    size_t lines;
};

// The log without the lines that may differ between runs, and its FNV-1a hash.
struct Digest {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    size_t lines = 0;
    std::string text;
};

Digest digest(const std::string& path) {
    static const std::regex unstable(R"(0x[0-9a-fA-F]+|\b\d+(\.\d+)? ?ms\b)");
    Digest d;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (std::regex_search(line, unstable)) continue;
        ++d.lines;
        line += '\n';
        d.text += line;
        for (const unsigned char c : line) {
            d.hash ^= c;
            d.hash *= 0x100000001b3ull;
        }
    }
    return d;
}

TEST(ReplayLog, SeededGamesWriteThePinnedLog) {
    const std::vector<Replay> replays{
        {"tennis",
         {"--scene", "Tennis_P3", "--input", tests_dir() + "/e2e_tennis/data/keys_match.txt", "--seconds", "170"},
         0x99e29ef1b62583ebull,
         1908},
        {"bowling", {"--scene", "Bowling_P1", "--input", tests_dir() + "/e2e/data/bowling_game_touch.txt"},
         0x48ab5530f29e119cull,
         2588},
    };
    for (const Replay& r : replays) {
        SCOPED_TRACE(r.name);
        const std::string dir = wstest::make_temp_dir("replay-" + r.name);
        const std::string log = dir + "/log.txt";
        std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", dir + "/data", "--log-file", log};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const wstest::ProgramResult run = wstest::run_wristsports(args);
        ASSERT_EQ(run.status, 0) << run.out;
        const Digest d = digest(log);
        if (d.hash != r.hash || d.lines != r.lines) {
            const std::string kept = (fs::temp_directory_path() / ("ws-replay-" + r.name + ".log")).string();
            std::ofstream(kept) << d.text;
            ADD_FAILURE() << "the " << r.name << " log changed: " << d.lines << " lines, hash 0x" << std::hex
                          << d.hash << "; the log is kept in " << kept;
        }
        fs::remove_all(dir);
    }
}

} // namespace
