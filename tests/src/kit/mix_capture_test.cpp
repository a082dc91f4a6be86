// The whole program's sound, as a player hears it: a headless tennis rally
// played on SDL's disk audio driver (a sound device that writes the mix to
// a file) keeps the mix's headroom: no sample reaches full scale. The run is
// paced to the wall clock, which the driver needs (it takes the mix as fast
// as a real device would); it lasts a few seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/headless_world.h"
#include "tests/support/program_runner.h"

namespace {

namespace fs = std::filesystem;

// A serve, a stroke at 5.8 s, its bounces: summed by SDL_mixer's saturating
// mix, this stretch clipped from its fourth second on.
constexpr double kSeconds = 7.0;

TEST(MixCapture, ATennisRallyOnTheDiskDriverNeverClips) {
    const std::string dir = wstest::make_temp_dir("mix");
    const fs::path capture = fs::path(dir) / "mix.raw";
    const std::string script = fs::path(__FILE__).parent_path().parent_path().parent_path().string() +
                               "/e2e_tennis/data/keys_match.txt";
    wstest::RunOptions run;
    run.env_set = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture.string()}};
    const wstest::ProgramResult r = wstest::run_wristsports(
        {"--headless", "--realtime", "--audio-device", "--scene", "Tennis_P3", "--input", script, "--seconds",
         std::to_string(kSeconds), "--data-dir", dir},
        run);
    ASSERT_EQ(r.status, 0) << r.out;

    std::ifstream in(capture, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    // 16-bit stereo at 44.1 kHz, the whole run of it.
    ASSERT_GE(static_cast<double>(samples.size()), 0.9 * kSeconds * 44100 * 2) << "the driver took the whole run";
    int peak = 0;
    size_t clipped = 0;
    for (const int16_t s : samples) {
        const int a = std::abs(static_cast<int>(s));
        peak = std::max(peak, a);
        if (a >= 32767) ++clipped;
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_GT(peak, 3000) << "the rally is heard: music, the serve, the stroke";
    fs::remove_all(dir);
}

} // namespace
