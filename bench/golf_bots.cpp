// Play balance of "Golf_P1": scripted players play whole rounds headless by
// touch, keys and watch, and the table gives the strokes against par 71.
//
//   timed     swings in the sweet spot and straight every time: by touch a
//             straight swipe of a third of the screen height, by keys a
//             release of Down when the meter stands at 1, by the watch an arm
//             that whips through to level with a steady wrist
//   careless  swings without looking: a swipe of any length (a tenth to
//             nine tenths of the screen) that drifts sideways, Down held for
//             any time from a third of a second to three seconds, an arm that
//             whips anywhere from low to high with a rolling wrist
//
//   build/default/bench/bench_golf_bots               4 rounds a cell
//   build/default/bench/bench_golf_bots --rounds 10   more rounds
//
// Neither bot aims (the lines from tee to cup are open). A hole not holed in
// kPickUp strokes is picked up and counted at that many. Each round runs
// under its own seed. It reports figures; it never fails on one
// (docs/golf.md has what they show).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "bench/bot_support.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/AdService.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/GolfSwing.h"
#include "src/sports/golf/Golf_Controller.h"

namespace {

using bench_bots::Control;
using bench_bots::control_name;

using S = scenes::GolfScene;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kRoundLimit = 3600.0; // seconds of game time
constexpr int kPickUp = 12;
constexpr int kPar = 71;
constexpr const char* kBridge = "(singleton) Velto.VeltoBridge";

enum class Bot { Timed, Careless };

const char* bot_name(Bot b) { return b == Bot::Timed ? "timed" : "careless"; }

struct Round {
    int strokes = 0;
    int picked = 0;   // holes picked up
    int penalties = 0; // water and out of bounds
    int nice = 0;     // shots called "Nice Shot"
    int shots = 0;
    bool finished = false;
};

class Golfer {
public:
    Golfer(ws::World& world, Control control, Bot bot, uint64_t seed)
        : world_(world), control_(control), bot_(bot), rng_(seed) {}

    // One frame of the player: queues input for the frame about to run.
    void act(Golf_Controller& gc) {
        if (!plan_.empty()) {
            plan_.front()();
            plan_.pop_front();
            return;
        }
        if (control_ == Control::Keys && gc.Charging) {
            const bool release = bot_ == Bot::Timed ? gc.Speed >= 1.0f - 0.5f * kDt * Golf_Controller::kChargeRate
                                                    : world_.time().time >= release_at_;
            if (release) input().queue_key(ws::KeyCode::Down, false);
            return;
        }
        if (gc.Swing == golf_swing::kAddress) plan_swing(gc);
    }

private:
    ws::Input& input() { return *ws::Input::of(world_); }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    void tilt(float px, float tx, float py, float ty) {
        const std::string text =
            std::to_string(px) + "|" + std::to_string(tx) + "|" + std::to_string(py) + "|" + std::to_string(ty);
        world_.send_message_to(kBridge, "OnTilt", text);
    }

    void plan_swing(Golf_Controller& gc) {
        switch (control_) {
        case Control::Touch: {
            const float h = static_cast<float>(input().screen_height());
            const float x = 0.5f * static_cast<float>(input().screen_width());
            // Strength 1 is a swipe of kSwipeFullPower x h / Hor.
            const float sweet = 0.5f * h / gc.Hor;
            const float len = bot_ == Bot::Timed ? sweet : uniform(0.1f, 0.9f) * h;
            const float drift = bot_ == Bot::Timed ? 0.0f : uniform(-0.25f, 0.25f) * len;
            const float y0 = 0.1f * h;
            plan_.push_back([this, x, y0] { input().queue_touch(0, ws::TouchPhase::Began, {x, y0}); });
            for (int i = 1; i <= 4; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                plan_.push_back([this, x, y0, len, drift, t] {
                    input().queue_touch(0, ws::TouchPhase::Moved, {x + drift * t, y0 + len * t});
                });
            }
            plan_.push_back([this, x, y0, len, drift] {
                input().queue_touch(0, ws::TouchPhase::Ended, {x + drift, y0 + len});
            });
            break;
        }
        case Control::Keys:
            release_at_ = world_.time().time + uniform(0.33f, 3.0f);
            plan_.push_back([this] { input().queue_key(ws::KeyCode::Down, true); });
            break;
        case Control::Watch: {
            const float top = bot_ == Bot::Timed ? 0.0f : uniform(-8.0f, 5.0f);
            const float roll = bot_ == Bot::Timed ? 0.0f : uniform(-30.0f, 30.0f);
            plan_.push_back([this] { tilt(-9.0f, 0.0f, 0.0f, 0.0f); });
            plan_.push_back([this] { tilt(0.0f, -9.0f, 0.0f, 0.0f); });
            plan_.push_back([this, top, roll] { tilt(-9.0f, top, 0.0f, roll); });
            // The wrist holds there until the club has met the ball.
            for (int i = 0; i < 60; ++i) plan_.push_back([] {});
            break;
        }
        }
    }

    ws::World& world_;
    Control control_;
    Bot bot_;
    std::mt19937_64 rng_;
    std::deque<std::function<void()>> plan_;
    double release_at_ = 0.0;
};

Round play_round(Control control, Bot bot, uint64_t seed) {
    bench_bots::BotWorld game("bench_golf_bots", S::kSceneName, control, seed);
    ws::World* world = &game.world();
    Golfer golfer(*world, control, bot, seed);
    Round r;
    int hole = -1;
    bool counted = false;
    int lastSwing = -1;
    float penaltyAt = -1.0f;
    while (world->time().unscaled_time < kRoundLimit) {
        ws::GameObject* manager = world->find(S::kManager);
        Golf_Controller* gc = manager ? manager->get_component<Golf_Controller>() : nullptr;
        if (!gc || gc->HoleNum > Golf_Controller::kLastHole) {
            r.finished = gc == nullptr || gc->HoleNum > Golf_Controller::kLastHole;
            break;
        }
        launch_state().shell.AdPlayCount = 0; // no advertisement between holes
        if (gc->HoleNum != hole) {
            hole = gc->HoleNum;
            counted = false;
        }
        if (gc->Swing == golf_swing::kLeaving && lastSwing != golf_swing::kLeaving) {
            ++r.shots;
            if (gc->Call == golf_swing_judge::kNice) ++r.nice;
        }
        lastSwing = gc->Swing;
        if (gc->Swing == golf_swing::kAddress && gc->Stroke >= kPickUp) {
            ++r.picked;
            gc->HitTime = static_cast<float>(world->time().time);
            gc->Swing = golf_swing::kHoled;
        }
        if (gc->Swing == golf_swing::kHoled && !counted) {
            counted = true;
            r.strokes += gc->Stroke;
        }
        if (gc->Swing == golf_swing::kHoled) {
            ws::GameObject* next = world->find(S::kNextButton);
            if (next && world->time().time > gc->HitTime + 3.0f) {
                ws::EventSystem::of(*world)->click_object(*next);
            }
        } else {
            golfer.act(*gc);
        }
        if (gc->Call == Golf_Controller::kWaterCall || gc->Call == Golf_Controller::kOutCall) {
            if (gc->CallUntil != penaltyAt) {
                penaltyAt = gc->CallUntil;
                ++r.penalties;
            }
        }
        world->step(kDt);
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    int rounds = 4;
    if (!bench_bots::parse_count(argc, argv, "bench_golf_bots", "--rounds", rounds)) return 2;
    std::printf("%-8s %-9s %7s %9s %8s %7s %9s %8s\n", "control", "bot", "rounds", "strokes", "vs par", "picked",
                "penalties", "nice %");
    for (const Control control : bench_bots::kControls) {
        for (const Bot bot : {Bot::Timed, Bot::Careless}) {
            Round sum;
            int finished = 0;
            for (int n = 0; n < rounds; ++n) {
                const Round r = play_round(control, bot, 500 + static_cast<uint64_t>(n));
                sum.strokes += r.strokes;
                sum.picked += r.picked;
                sum.penalties += r.penalties;
                sum.nice += r.nice;
                sum.shots += r.shots;
                finished += r.finished ? 1 : 0;
            }
            const double mean = static_cast<double>(sum.strokes) / rounds;
            std::printf("%-8s %-9s %7d %9.1f %+8.1f %7.1f %9.1f %7.0f%%", control_name(control), bot_name(bot),
                        rounds, mean, mean - kPar, static_cast<double>(sum.picked) / rounds,
                        static_cast<double>(sum.penalties) / rounds,
                        sum.shots > 0 ? 100.0 * sum.nice / sum.shots : 0.0);
            if (finished < rounds) std::printf("  (%d unfinished)", rounds - finished);
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
