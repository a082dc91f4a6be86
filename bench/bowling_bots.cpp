// Play balance of "Bowling_P1": scripted bowlers play whole ten-frame games
// headless and the table gives their scores. Each input has a steady bowler
// (the same good throw every time, with a hand that varies it a little) and
// a careless one (throws that vary as much as a hurried player's do):
//
//   touch  a swipe up the screen; steady: one line, a few pixels of wobble;
//          careless: length and line anywhere in a wide band
//   keys   Left / Right held to step aside, Down to throw, Left / Right in
//          the run-up for spin; steady: the step that finds the pocket, no
//          spin; careless: any step, spin by chance
//   watch  a raise of the wrist, a drop to throw, the run-up's tilt for
//          power and spin; steady: a firm raise and a level wrist; careless:
//          any tilt
//
//   build/default/bench/bench_bowling_bots               3 games a cell
//   build/default/bench/bench_bowling_bots --games 6
//   build/default/bench/bench_bowling_bots --cell 3      one row of the table (0-7)
//   build/default/bench/bench_bowling_bots --sweep W H [LENGTH [STEP]]
//        pins of one fresh rack for swipes LENGTH px up the screen at
//        W x H, STEP px apart across
//
// Each game runs under its own seed. It reports figures; it never fails on
// one (docs/bowling.md has them).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/PinSetterControl.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kGameLimit = 900.0; // seconds of game time
constexpr const char* kBridge = "(singleton) Velto.VeltoBridge";

enum class Mode { Touch, Keys, Watch };
const char* mode_name(Mode m) { return m == Mode::Touch ? "touch" : (m == Mode::Keys ? "keys" : "watch"); }

std::string make_data_dir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wsbowl-XXXXXX").string();
    const char* made = mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

// One lane, headless, with the helpers a bot needs.
class Lane {
public:
    Lane(uint64_t seed, int w, int h, bool watch) {
        options_.headless = true;
        options_.seed = seed;
        options_.width = w;
        options_.height = h;
        options_.data_dir = make_data_dir();
        reset_launch_state();
        Watch_Controller::WatchC = watch;
        app::open_storage(options_);
        world_ = app::make_headless_world(options_);
        app::keep_no_test_records(*world_);
        world_->load_scene_now("Bowling_P1");
        bc_ = world_->find("Player_Manager")->get_component<Bowling_Controller>();
        keeper_ = world_->find(scenes::BowlingScene::kCameraPath)->get_component<BowlingPlayerControl>();
        setter_ = world_->find(scenes::BowlingScene::kMachine)->get_component<PinSetterControl>();
    }
    ~Lane() {
        world_.reset();
        app::close_storage();
        std::filesystem::remove_all(options_.data_dir);
    }

    ws::Input& input() { return *ws::Input::of(*world_); }
    double now() const { return world_->time().time; }
    void step() {
        if (platform::AdService::is_showing()) {
            if (ws::GameObject* skip = world_->find("/Advertisement/Canvas/Btn_Skip")) {
                ws::EventSystem::of(*world_)->click_object(*skip);
            }
        }
        world_->step(kDt);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    bool ready() const {
        return bc_->Swing == Bowling_Controller::kSwingAim && bc_->WaitTime < world_->time().time &&
               setter_->bReadyToBowl && !setter_->endGame;
    }
    bool over() const { return setter_->endGame; }
    // Steps until ready; false when the game is over or the time ran out.
    bool wait_ready() {
        while (!ready()) {
            if (over() || world_->time().time > kGameLimit) return false;
            step();
        }
        return true;
    }
    void tilt(float px, float tx, float py, float ty) {
        char text[96];
        std::snprintf(text, sizeof text, "%.3f|%.3f|%.3f|%.3f", px, tx, py, ty);
        world_->send_message_to(kBridge, "OnTilt", text);
    }
    void swipe(ws::Vector2 from, ws::Vector2 to) {
        input().queue_touch(0, ws::TouchPhase::Began, from);
        step();
        for (int i = 1; i <= 4; ++i) {
            input().queue_touch(0, ws::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4.0f));
            step();
        }
        input().queue_touch(0, ws::TouchPhase::Ended, to);
        step();
    }
    void hold_key(ws::KeyCode key, int frames) {
        input().queue_key(key, true);
        steps(std::max(1, frames));
        input().queue_key(key, false);
        step();
    }
    int score() const { return PinSetterControl::FinalScore; }
    const BowlingPlayerControl& keeper() const { return *keeper_; }
    Bowling_Controller& controller() { return *bc_; }

private:
    app::RunOptions options_;
    std::unique_ptr<ws::World> world_;
    Bowling_Controller* bc_ = nullptr;
    BowlingPlayerControl* keeper_ = nullptr;
    PinSetterControl* setter_ = nullptr;
};

float gauss(ws::Random& r, float sigma) {
    // Sum of uniforms: near enough to a normal spread for a hand.
    float s = 0.0f;
    for (int i = 0; i < 6; ++i) s += r.range(-1.0f, 1.0f);
    return s * sigma / std::sqrt(2.0f);
}

// The steady swipe: up the screen's middle, a little to the right, as in
// the lane's own tests of a strike line.
constexpr float kSteadyAcross = 30.0f; // pixels of the swipe's end right of its start (of a 720 side)
constexpr float kSteadyLength = 290.0f;
// The steady key bowler steps right for this many frames (about 0.1 m).
constexpr int kSteadyStepFrames = 12;
// The steady watch bowler's run-up: a wrist raised to tilt X 2.5 (power
// 625) and tilted a little to tilt Y 1.5 (a spin of 15).
constexpr float kSteadyTiltX = 2.5f;
constexpr float kSteadyTiltY = 1.5f;

void throw_once(Lane& lane, Mode mode, bool steady, ws::Random& r, int w, int h) {
    const float side = static_cast<float>(std::min(w, h)) / 720.0f; // the bots' hands scale with the screen
    switch (mode) {
    case Mode::Touch: {
        const ws::Vector2 from{w * 0.5f, h * 0.15f};
        const float across = steady ? kSteadyAcross + gauss(r, 3.0f) : r.range(-200.0f, 200.0f);
        const float length = steady ? kSteadyLength + gauss(r, 6.0f) : r.range(120.0f, 500.0f);
        lane.swipe(from, from + ws::Vector2{across * side, length * side});
        break;
    }
    case Mode::Keys: {
        // The bowler stands at x -0.9; Right steps towards -0.5 at 0.5 m/s.
        const int step_frames = steady ? static_cast<int>(std::lround(kSteadyStepFrames + gauss(r, 2.0f))) : r.range(0, 50);
        const ws::KeyCode side_key = steady || r.range(0, 2) == 0 ? ws::KeyCode::Right : ws::KeyCode::Left;
        if (step_frames > 0) lane.hold_key(side_key, step_frames);
        lane.input().queue_key(ws::KeyCode::Down, true);
        lane.step();
        lane.input().queue_key(ws::KeyCode::Down, false);
        lane.step();
        if (!steady && r.range(0, 3) == 0) lane.hold_key(r.range(0, 2) ? ws::KeyCode::Left : ws::KeyCode::Right, 10);
        break;
    }
    case Mode::Watch: {
        lane.tilt(-10, 0, 0, 0); // raised
        lane.steps(3);
        lane.tilt(0, -9, 0, 0); // dropped: the throw
        lane.steps(2);
        const float tx = steady ? kSteadyTiltX + gauss(r, 0.3f) : r.range(-7.0f, 5.0f);
        const float ty = steady ? kSteadyTiltY + gauss(r, 0.3f) : r.range(-4.0f, 4.0f);
        for (int i = 0; i < 20; ++i) {
            lane.tilt(-9, tx, 0, ty);
            lane.step();
        }
        break;
    }
    }
}

int play_game(Mode mode, bool steady, uint64_t seed, int w, int h) {
    Lane lane(seed, w, h, mode == Mode::Watch);
    ws::Random r(seed * 7919 + (steady ? 1 : 2));
    while (lane.wait_ready()) throw_once(lane, mode, steady, r, w, h);
    // The final score waits for the last strike or spare's report.
    for (int i = 0; i < 300 && lane.keeper().scoresPerFrame.size() < 10; ++i) lane.step();
    lane.steps(240);
    return lane.score();
}

int sweep(int w, int h, float length, float step) {
    std::printf("swipes up from the middle at %dx%d (across: px of the end right of the start)\n", w, h);
    std::printf("%8s %8s %6s\n", "across", "length", "pins");
    for (float across = -40.0f; across <= 100.0f; across += step) {
        Lane lane(1, w, h, false);
        if (!lane.wait_ready()) return 1;
        const ws::Vector2 from{w * 0.5f, h * 0.15f};
        lane.swipe(from, from + ws::Vector2{across, length});
        while (lane.keeper().scoreType.empty() && lane.now() < 60.0) lane.step();
        const char mark = lane.keeper().scoreType.empty() ? '?' : lane.keeper().scoreType[0];
        std::printf("%8.0f %8.0f %6s\n", across, length, mark == 'X' ? "10" : std::string(1, mark).c_str());
        std::fflush(stdout);
    }
    return 0;
}

// Pins of one fresh rack for each key throw (Right held `f` frames, a
// negative f holds Left) or each watch throw (run-up tilt X, tilt Y).
int sweep_other(Mode mode) {
    std::printf("%s throws on a fresh rack\n", mode_name(mode));
    std::vector<std::pair<float, float>> cases;
    if (mode == Mode::Keys) {
        for (int f = -48; f <= 48; f += 4) cases.push_back({static_cast<float>(f), 0.0f});
    } else {
        for (float tx = -7.0f; tx <= 5.0f; tx += 1.0f) {
            for (float ty = -3.0f; ty <= 3.0f; ty += 1.5f) cases.push_back({tx, ty});
        }
    }
    for (const auto& [a, b] : cases) {
        Lane lane(1, 1280, 720, mode == Mode::Watch);
        if (!lane.wait_ready()) return 1;
        if (mode == Mode::Keys) {
            if (a != 0.0f) lane.hold_key(a > 0 ? ws::KeyCode::Right : ws::KeyCode::Left, static_cast<int>(std::fabs(a)));
            lane.input().queue_key(ws::KeyCode::Down, true);
            lane.step();
            lane.input().queue_key(ws::KeyCode::Down, false);
        } else {
            lane.tilt(-10, 0, 0, 0);
            lane.steps(3);
            lane.tilt(0, -9, 0, 0);
            lane.steps(2);
            for (int i = 0; i < 20; ++i) {
                lane.tilt(-9, a, 0, b);
                lane.step();
            }
        }
        while (lane.keeper().scoreType.empty() && lane.now() < 60.0) lane.step();
        const char mark = lane.keeper().scoreType.empty() ? '?' : lane.keeper().scoreType[0];
        std::printf("%6.1f %6.1f %4s\n", a, b, mark == 'X' ? "10" : std::string(1, mark).c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    int games = 3;
    int only = -1; // one cell of the table
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cell") == 0 && i + 1 < argc) {
            only = std::atoi(argv[++i]);
            continue;
        }
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            games = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--sweep") == 0 && i + 2 < argc) {
            const int w = std::atoi(argv[i + 1]);
            const int h = std::atoi(argv[i + 2]);
            const float length = i + 3 < argc ? static_cast<float>(std::atof(argv[i + 3])) : kSteadyLength;
            const float step = i + 4 < argc ? static_cast<float>(std::atof(argv[i + 4])) : 4.0f;
            return sweep(w, h, length, step);
        } else if (std::strcmp(argv[i], "--sweep-keys") == 0) {
            return sweep_other(Mode::Keys);
        } else if (std::strcmp(argv[i], "--sweep-watch") == 0) {
            return sweep_other(Mode::Watch);
        } else {
            std::fprintf(stderr, "usage: bench_bowling_bots [--games N] | --sweep W H [LENGTH [STEP]] | --sweep-keys | --sweep-watch\n");
            return 2;
        }
    }
    struct Cell {
        Mode mode;
        int w, h;
    };
    std::printf("%-6s %-10s %-9s %6s %8s %6s %6s\n", "input", "screen", "bowler", "games", "mean", "min", "max");
    int cell = -1;
    for (const Cell c : {Cell{Mode::Touch, 1280, 720}, Cell{Mode::Touch, 720, 1280}, Cell{Mode::Keys, 1280, 720},
                         Cell{Mode::Watch, 1280, 720}}) {
        for (const bool steady : {true, false}) {
            if (++cell != only && only >= 0) continue;
            int sum = 0, lo = 301, hi = -1;
            for (int g = 0; g < games; ++g) {
                const int s = play_game(c.mode, steady, 2000 + static_cast<uint64_t>(g), c.w, c.h);
                sum += s;
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
            char screen[24];
            std::snprintf(screen, sizeof screen, "%dx%d", c.w, c.h);
            std::printf("%-6s %-10s %-9s %6d %8.1f %6d %6d\n", mode_name(c.mode), screen, steady ? "steady" : "careless",
                        games, static_cast<double>(sum) / games, lo, hi);
            std::fflush(stdout);
        }
    }
    return 0;
}
