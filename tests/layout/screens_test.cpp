// Pictures of every screen as a player sees it, in a real window under a
// virtual X server, landscape and portrait, kept in the build folder
// (screens/<scene>_<width>x<height>.png) for people to look at. Each must be
// a whole drawn picture of the window's size. Without Xvfb the test skips
// and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

#include <stb/stb_image.h>

#include "tests/layout/scene_states.h"
#include "tests/support/program_runner.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

// The sizes a person checks by eye: landscape and portrait, and the viewer's
// two eyes (the head facing where the screen opened).
constexpr layout::Shape kShotShapes[] = {{1280, 720}, {720, 1280}, {1280, 720, true}};
// When the picture is taken (a sport's ready countdown is up) and when the
// program is told to quit.
constexpr double kShotSeconds = 2.5;
constexpr double kQuitSeconds = 3.0;
// A drawn screen has more colours than this; a blank or black one has fewer.
constexpr size_t kMinColours = 24;

fs::path screens_folder() { return fs::path(wstest::wristsports_binary()).parent_path() / "screens"; }

using Case = layout::SceneShape;

class Screens : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        display_ = new wstest::VirtualDisplay;
        // Big enough for a portrait window and a landscape one.
        if (!display_->start(error_, 1280, 1280)) {
            delete display_;
            display_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    static wstest::VirtualDisplay* display_;
    static std::string error_;
};

wstest::VirtualDisplay* Screens::display_ = nullptr;
std::string Screens::error_;

TEST_P(Screens, ScreenIsDrawnAndKept) {
    if (!display_) GTEST_SKIP() << "no virtual display: " << error_;
    const auto& [scene, shape] = GetParam();
    const std::string size =
        std::to_string(shape.width) + "x" + std::to_string(shape.height) + (shape.viewer ? "_viewer" : "");
    fs::create_directories(screens_folder());
    const fs::path shot = screens_folder() / (scene + "_" + size + ".png");
    fs::remove(shot);

    const fs::path dir = wstest::make_temp_dir("ws-screens");
    std::ofstream(dir / "script.txt") << kShotSeconds << " screenshot " << shot.string() << "\n"
                                      << kQuitSeconds << " quit\n";
    wstest::RunOptions run;
    run.dir = dir.string();
    run.timeout_s = 60;
    run.env_drop = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    run.env_set = {{"DISPLAY", display_->display()}, {"LSAN_OPTIONS", "detect_leaks=0"}};
    std::vector<std::string> args{"--scene", scene, "--input", "script.txt", "--data-dir", (dir / "data").string(),
                                  "--width", std::to_string(shape.width), "--height", std::to_string(shape.height)};
    if (shape.viewer) args.push_back("--viewer");
    const wstest::ProgramResult r = wstest::run_wristsports(args, run);
    fs::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.out;

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "no picture at " << shot << "\n" << r.out;
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h && colours.size() <= kMinColours; i += 97) {
        const unsigned char* p = px + static_cast<size_t>(i) * 4;
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
    stbi_image_free(px);
    EXPECT_EQ(w, shape.width);
    EXPECT_EQ(h, shape.height);
    EXPECT_GT(colours.size(), kMinColours) << shot << " is nearly one colour";
}

std::string test_name(const ::testing::TestParamInfo<Case>& info) { return layout::case_name(info.param); }

INSTANTIATE_TEST_SUITE_P(AllScenes, Screens,
                         ::testing::ValuesIn(layout::scene_cases({std::begin(kShotShapes), std::end(kShotShapes)})),
                         test_name);

} // namespace
