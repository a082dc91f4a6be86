// Play balance of "Running_P3": scripted runners run headless by touch, keys
// and watch until they die (or the time cap), and the table gives the
// metres and coins of a run.
//
//   timed     looks ahead in its lane: jumps a hurdle, slides under a bar,
//             changes to a free lane before a barrier (by the watch: swings
//             the arms at a steady beat, flicks for a hurdle, twists for a
//             bar, since the runner keeps the middle lane there)
//   careless  does something at random every second or so, whatever is
//             ahead (by the watch: swings, and flicks or twists at random)
//
//   build/default/bench/bench_running_bots            4 runs a cell
//   build/default/bench/bench_running_bots --runs 10  more runs
//
// Each run has its own seed. It reports figures; it never fails on one
// (docs/running.md has what they show).

#include <cmath>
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
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/Running_Controller.h"
#include "src/sports/running/Track.h"

namespace {

using bench_bots::Control;
using bench_bots::control_name;

constexpr float kDt = 1.0f / 60.0f;
constexpr double kRunLimit = 240.0; // seconds of game time: a run still going then is counted as it stands
constexpr float kLookAhead = 3.5f;  // metres: the timed runner acts on what is this close in its lane
constexpr const char* kBridge = "(singleton) Velto.VeltoBridge";

enum class Bot { Timed, Careless };
enum class Move { None, Left, Right, Jump, Slide };

const char* bot_name(Bot b) { return b == Bot::Timed ? "timed" : "careless"; }

struct Run {
    float metres = 0.0f;
    int coins = 0;
    bool died = false;
};

class Runner {
public:
    Runner(ws::World& world, Control control, Bot bot, uint64_t seed)
        : world_(world), control_(control), bot_(bot), rng_(seed) {}

    void act(Running_Controller& rc) {
        if (control_ == Control::Watch) swing_arms();
        if (!plan_.empty()) {
            plan_.front()();
            plan_.pop_front();
            return;
        }
        if (!rc.canMove) return;
        const Move m = bot_ == Bot::Timed ? timed_move(rc) : careless_move();
        if (m != Move::None) perform(m);
    }

private:
    ws::Input& input() { return *ws::Input::of(world_); }

    void swing_arms() {
        // A steady arm swing: a big tilt change every report.
        up_ = !up_;
        const std::string text = up_ ? "-8|8|0|0" : "8|-8|0|0";
        world_.send_message_to(kBridge, "OnTilt", text);
    }

    Move careless_move() {
        if (world_.time().time < next_careless_) return Move::None;
        next_careless_ = world_.time().time + std::uniform_real_distribution<double>(0.5, 1.5)(rng_);
        return static_cast<Move>(std::uniform_int_distribution<int>(0, 4)(rng_));
    }

    Move timed_move(Running_Controller& rc) {
        if (rc.jumping || rc.sliding) return Move::None;
        const ws::Vector3 me = rc.transform().position();
        const float laneX = static_cast<float>(rc.currentLane - 1) * rc.Offset;
        const ws::GameObject* ahead = nearest_ahead(me.z, laneX);
        if (!ahead) return Move::None;
        const std::string& kind = ahead->name();
        if (kind == scenes::kObstacleTemplates[0]) return Move::Jump;
        if (kind == scenes::kObstacleTemplates[1]) return Move::Slide;
        if (control_ == Control::Watch) return Move::None;
        // A barrier: the neighbouring lane with nothing close in it.
        for (const int step : {-1, 1}) {
            const int lane = rc.currentLane + step;
            if (lane < 0 || lane > 2) continue;
            if (!nearest_ahead(me.z, static_cast<float>(lane - 1) * rc.Offset, 2.0f * kLookAhead)) {
                return step < 0 ? Move::Left : Move::Right;
            }
        }
        return rc.currentLane == 0 ? Move::Right : Move::Left;
    }

    const ws::GameObject* nearest_ahead(float z, float laneX, float range = kLookAhead) {
        const ws::GameObject* best = nullptr;
        float bestDz = range;
        for (const char* name : scenes::kSegmentNames) {
            const ws::GameObject* seg = world_.find(name);
            const Track* t = seg ? seg->get_component<Track>() : nullptr;
            if (!t) continue;
            for (const ws::GameObject* o : t->newObstacles) {
                if (!o->active_in_hierarchy()) continue;
                const ws::Vector3 p = o->transform().position();
                const float dz = p.z - z;
                if (dz > 0.0f && dz < bestDz && std::fabs(p.x - laneX) < 0.5f) {
                    best = o;
                    bestDz = dz;
                }
            }
        }
        return best;
    }

    void perform(Move m) {
        if (control_ == Control::Watch) {
            if (m == Move::Jump) world_.send_message_to(kBridge, "OnFlick", "");
            if (m == Move::Slide) world_.send_message_to(kBridge, "OnTwist", "");
            return;
        }
        if (control_ == Control::Keys) {
            const ws::KeyCode key = m == Move::Left    ? ws::KeyCode::Left
                                    : m == Move::Right ? ws::KeyCode::Right
                                    : m == Move::Jump  ? ws::KeyCode::Up
                                                       : ws::KeyCode::Down;
            input().queue_key(key, true);
            plan_.push_back([this, key] { input().queue_key(key, false); });
            return;
        }
        const float dx = m == Move::Left ? -90.0f : m == Move::Right ? 90.0f : 0.0f;
        const float dy = m == Move::Jump ? 90.0f : m == Move::Slide ? -90.0f : 0.0f;
        const float x0 = 640.0f, y0 = 360.0f;
        input().queue_touch(0, ws::TouchPhase::Began, {x0, y0});
        for (int i = 1; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3.0f;
            plan_.push_back([this, x0, y0, dx, dy, t] {
                input().queue_touch(0, ws::TouchPhase::Moved, {x0 + dx * t, y0 + dy * t});
            });
        }
        plan_.push_back([this, x0, y0, dx, dy] { input().queue_touch(0, ws::TouchPhase::Ended, {x0 + dx, y0 + dy}); });
    }

    ws::World& world_;
    Control control_;
    Bot bot_;
    std::mt19937_64 rng_;
    std::deque<std::function<void()>> plan_;
    double next_careless_ = 0.0;
    bool up_ = false;
};

Run play_run(Control control, Bot bot, uint64_t seed) {
    bench_bots::BotWorld game("bench_running_bots", scene_names::kRunning, control, seed);
    ws::World* world = &game.world();
    Runner runner(*world, control, bot, seed);
    Run r;
    while (world->time().unscaled_time < kRunLimit) {
        ws::GameObject* o = world->find(scenes::kRunnerPath);
        Running_Controller* rc = o ? o->get_component<Running_Controller>() : nullptr;
        if (!rc) break;
        r.metres = rc->score;
        r.coins = rc->coins;
        if (rc->dead) {
            r.died = true;
            break;
        }
        runner.act(*rc);
        world->step(kDt);
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    ws::Log::set_stderr(false);
    int runs = 4;
    if (!bench_bots::parse_count(argc, argv, "bench_running_bots", "--runs", runs)) return 2;
    std::printf("%-8s %-9s %5s %10s %8s %7s\n", "control", "bot", "runs", "metres", "coins", "died");
    for (const Control control : bench_bots::kControls) {
        for (const Bot bot : {Bot::Timed, Bot::Careless}) {
            double metres = 0.0, coins = 0.0;
            int died = 0;
            for (int n = 0; n < runs; ++n) {
                const Run r = play_run(control, bot, 700 + static_cast<uint64_t>(n));
                metres += r.metres;
                coins += r.coins;
                died += r.died ? 1 : 0;
            }
            std::printf("%-8s %-9s %5d %10.0f %8.1f %4d/%d\n", control_name(control), bot_name(bot), runs,
                        metres / runs, coins / runs, died, runs);
            std::fflush(stdout);
        }
    }
    return 0;
}
