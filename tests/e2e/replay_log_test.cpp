// A seeded game replayed from its input script writes the same log every
// time and on every build: the program's log of a whole tennis match, of a
// whole bowling game, of two golf holes and of a whole batting stage, with
// lines that carry pointers or wall-clock timings dropped, hashes to the
// value pinned here. The lines of one label dump are taken in name order: a
// dump walks the canvas in drawing order, which is presentation (the kit's
// HUD block puts its labels where every sport has them), not play. A change
// that alters play (a ball's path, a count, a text, the order of events)
// changes the hash; a change meant to alter play re-pins it, and says so in
// its commit.

#include <gtest/gtest.h>

#include <algorithm>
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
    // Pointers, timings, and the log file's own (temporary) name.
    static const std::regex unstable(R"(0x[0-9a-fA-F]+|\b\d+(\.\d+)? ?ms\b|debug   Log file: )");
    static const std::regex dumped(R"(^(\[[^\]]*\]) debug   label )");
    Digest d;
    const auto add = [&d](const std::string& line) {
        ++d.lines;
        d.text += line;
        d.text += '\n';
        for (const unsigned char c : line + '\n') {
            d.hash ^= c;
            d.hash *= 0x100000001b3ull;
        }
    };
    std::vector<std::string> dump; // the lines of one label dump
    std::string dump_time;
    const auto flush = [&] {
        std::sort(dump.begin(), dump.end());
        for (const std::string& l : dump) add(l);
        dump.clear();
    };
    std::ifstream in(path);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, unstable)) continue;
        if (std::regex_search(line, m, dumped)) {
            if (!dump.empty() && m[1] != dump_time) flush();
            dump_time = m[1];
            dump.push_back(line);
            continue;
        }
        flush();
        add(line);
    }
    flush();
    return d;
}

TEST(ReplayLog, SeededGamesWriteThePinnedLog) {
    const std::vector<Replay> replays{
        {"tennis",
         {"--scene", "Tennis_P3", "--input", tests_dir() + "/e2e_tennis/data/keys_match.txt", "--seconds", "170"},
         0xb251fa4a1c0b152cull,
         739},
        {"bowling", {"--scene", "Bowling_P1", "--input", tests_dir() + "/e2e/data/bowling_game_touch.txt"},
         0xe83c612197c43864ull,
         3620},
        {"golf",
         {"--scene", "Golf_P1", "--input", tests_dir() + "/src/sports/golf/data/two_holes_touch.txt", "--seconds", "90"},
         0xfc85465c126414a4ull,
         266},
        {"baseball",
         {"--scene", "Baseball_P1", "--input", tests_dir() + "/e2e/data/baseball_stage_touch.txt", "--seconds", "85"},
         0xe48309a80835d6e3ull,
         494},
    };
    for (const Replay& r : replays) {
        SCOPED_TRACE(r.name);
        const std::string dir = wstest::make_temp_dir("replay-" + r.name);
        const std::string log = dir + "/log.txt";
        std::vector<std::string> args{"--headless", "--platform", "device", "--seed", "7", "--data-dir", dir + "/data", "--log-file", log};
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
