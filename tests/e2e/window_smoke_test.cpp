// The real program in a real window: under a virtual X server it draws the
// demo scene, and its screenshot shows the red cube and the label where
// they stand. Without a display it says so in one line; headless it needs
// none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <stb/stb_image.h>

#include "tests/support/program_runner.h"
#include "tests/support/virtual_display.h"

namespace {

namespace fs = std::filesystem;

using Result = wstest::ProgramResult;

// What to take out of and put into this process's environment for a run.
wstest::RunOptions environment(const std::vector<std::string>& drop,
                               const std::vector<std::pair<std::string, std::string>>& set) {
    wstest::RunOptions o;
    o.env_drop = drop;
    o.env_set = set;
    return o;
}

// Runs a program from its argument list (no shell) in `dir`, killing it
// after `timeout_s` seconds.
Result run(const std::vector<std::string>& argv, wstest::RunOptions options, const std::string& dir,
           int timeout_s = 60) {
    options.dir = dir;
    options.timeout_s = timeout_s;
    return wstest::run_program(argv.front(), {argv.begin() + 1, argv.end()}, options);
}

std::string binary() { return wstest::wristsports_binary(); }

std::string temp_dir() {
    std::string tmpl = (fs::temp_directory_path() / "ws-e2e-window-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

using wstest::VirtualDisplay;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool load(const std::string& path) {
        int n = 0;
        unsigned char* px = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!px) return false;
        rgba.assign(px, px + static_cast<size_t>(width) * height * 4);
        stbi_image_free(px);
        return true;
    }
    // x from the left, y from the top.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool red(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] > 150 && p[1] < 60 && p[2] < 60;
    }
    int count(int x0, int y0, int x1, int y1, bool (*test)(const unsigned char*)) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

bool whitish(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool reddish(const unsigned char* p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; }

class WindowSmoke : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = new VirtualDisplay;
        if (!display_->start(error_)) {
            delete display_;
            display_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        if (display_) display_->stop();
        delete display_;
        display_ = nullptr;
    }

    // Plays the demo scene in a window with a screenshot at 1 s and a quit
    // at 1.5 s; returns the screenshot path.
    std::string play_demo(const std::vector<std::string>& extra, Result& r) {
        dir_ = temp_dir();
        std::ofstream(dir_ + "/script.txt") << "1.0 screenshot out.png\n1.5 quit\n";
        std::vector<std::string> argv = {binary(), "--scene", "Engine_Demo", "--input", "script.txt", "--data-dir",
                                         dir_ + "/data", "--width", "1280", "--height", "720"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        // The desktop's own libraries (D-Bus, the GL driver) keep a few
        // allocations to the end; a sanitised build would report them as ours.
        r = run(argv,
                environment({"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                            {{"DISPLAY", display_->display()}, {"LSAN_OPTIONS", "detect_leaks=0"}}),
                dir_);
        return dir_ + "/out.png";
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    static VirtualDisplay* display_;
    static std::string error_;
    std::string dir_;
};

VirtualDisplay* WindowSmoke::display_ = nullptr;
std::string WindowSmoke::error_;

TEST_F(WindowSmoke, DemoScreenshotShowsTheRedCubeAndTheLabel) {
    ASSERT_NE(display_, nullptr) << error_;
    Result r;
    const std::string shot = play_demo({}, r);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Screenshot written to out.png"), std::string::npos) << r.out;
    Picture pic;
    ASSERT_TRUE(pic.load(shot)) << "no screenshot at " << shot << "\n" << r.out;
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // The camera at (0, 1.5, -6) looking along z with a 60 degree view puts
    // the cube's near face between x 584..696 and y 417..530 (from the top).
    EXPECT_TRUE(pic.red(640, 480));
    EXPECT_TRUE(pic.red(600, 500));
    EXPECT_GT(pic.count(590, 425, 690, 525, reddish), 9000);
    EXPECT_FALSE(pic.red(640, 600)) << "below the cube is background";
    EXPECT_FALSE(pic.red(100, 100));
    // The 48 px white label at the centre of the canvas.
    EXPECT_GT(pic.count(500, 330, 780, 392, whitish), 600);
    EXPECT_EQ(pic.count(0, 0, 400, 300, whitish), 0) << "white only where the label is";
}

TEST_F(WindowSmoke, ViewerScreenshotShowsBothEyesSideBySideWithReticles) {
    ASSERT_NE(display_, nullptr) << error_;
    Result r;
    const std::string shot = play_demo({"--viewer"}, r);
    ASSERT_EQ(r.status, 0) << r.out;
    Picture pic;
    ASSERT_TRUE(pic.load(shot)) << r.out;
    // One cube in each half, near each eye's centre line.
    EXPECT_GT(pic.count(290, 430, 360, 520, reddish), 2500);
    EXPECT_GT(pic.count(930, 430, 1000, 520, reddish), 2500);
    EXPECT_EQ(pic.count(560, 400, 720, 560, reddish), 0) << "nothing red between the eyes";
    // The label, squeezed into each eye, and the reticles at the centres.
    EXPECT_GT(pic.count(250, 330, 390, 392, whitish), 200);
    EXPECT_GT(pic.count(890, 330, 1030, 392, whitish), 200);
}

wstest::RunOptions no_display() { return environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}); }

TEST(NoDisplay, TheProgramSaysSoInOneLineAndExitsOne) {
    const std::string dir = temp_dir();
    const Result r = run({binary(), "--scene", "Engine_Demo", "--data-dir", dir + "/data"}, no_display(), dir, 30);
    EXPECT_EQ(r.status, 1) << r.out;
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line:\n" << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("display"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

TEST(NoDisplay, HeadlessRunNeedsNoWindowAndTakesNoScreenshot) {
    const std::string dir = temp_dir();
    std::ofstream(dir + "/script.txt") << "0.5 screenshot out.png\n1.0 quit\n";
    const Result r = run({binary(), "--headless", "--scene", "Engine_Demo", "--input", "script.txt", "--data-dir",
                          dir + "/data"},
                         no_display(), dir, 60);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("no window to take it from"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir + "/out.png"));
    fs::remove_all(dir);
}

} // namespace
