// Play balance of "Baseball_P1": two scripted batters play whole stages
// headless at levels 1 to 5, by touch, keys and watch, and the table gives
// their points a stage (50 a hit, 100 a home run) and home runs.
//
//   careless  one swing a pitch, as soon as the pitch comes, always of the
//             same band (the high one: Up, the top of the screen, the
//             wrist turned far)
//   timed     watches the pitch and, just before it reaches the swing
//             zone, chooses the band of the height it will cross the plate
//             at (the watch has no low swing: a low pitch gets the middle)
//
//   build/default/bench/bench_baseball_bots               4 stages a cell
//   build/default/bench/bench_baseball_bots --stages 10   more stages
//
// Each stage runs under its own seed, the level set before the first pitch.
// It reports figures; it never fails on one (docs/baseball.md has the targets).

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/sport_bots.h"
#include "engine/input/input.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"

namespace {

using S = scenes::BaseballScene;
using namespace sport_bots;

constexpr double kStageLimit = 150.0; // seconds of game time
constexpr float kChooseAtZ = 4.8f;    // the timed batter decides just before the swing zone (4.5 m)
constexpr const char* kBridge = "(singleton) Velto.VeltoBridge";

constexpr float kMeetZ = 0.5f; // about where the bat meets a pitch

// The band a pitch will meet the bat in, from its height, climb and bend now.
int band_at_bat(const BaseBall_Ball& ball, float vy, float ay, float vz) {
    const ws::Vector3 p = ball.transform().position();
    const float t = vz < -0.01f ? (p.z - kMeetZ) / -vz : 0.0f;
    const float y = p.y + vy * t + 0.5f * ay * t * t;
    if (y < S::kLowBandTop) return BaseBall_Player::kBaiLow;
    if (y > S::kHighBandBottom) return BaseBall_Player::kBaiHigh;
    return BaseBall_Player::kBaiMiddle;
}

void swing(ws::World& world, Control control, int band) {
    ws::Input& input = *ws::Input::of(world);
    switch (control) {
    case Control::Touch: {
        const float h = static_cast<float>(input.screen_height());
        // The portrait-allowed bands: lower quarter low, up to the middle
        // middle, the upper half high.
        const float y = band == BaseBall_Player::kBaiLow ? 0.12f * h : (band == BaseBall_Player::kBaiMiddle ? 0.37f * h : 0.75f * h);
        const ws::Vector2 at{0.5f * static_cast<float>(input.screen_width()), y};
        input.queue_touch(0, ws::TouchPhase::Began, at);
        input.queue_touch(0, ws::TouchPhase::Ended, at);
        break;
    }
    case Control::Keys: {
        const ws::KeyCode key = band == BaseBall_Player::kBaiLow     ? ws::KeyCode::Down
                                : band == BaseBall_Player::kBaiMiddle ? ws::KeyCode::Left
                                                                      : ws::KeyCode::Up;
        input.queue_key(key, true);
        input.queue_key(key, false);
        break;
    }
    case Control::Watch:
        // A sharp change of the wrist; turned far (|Tx| >= 3) for a high swing.
        world.send_message_to(kBridge, "OnTilt", band == BaseBall_Player::kBaiHigh ? "0|5|0|0" : "0|1|0|1");
        break;
    }
}

struct Tally {
    float points = 0.0f;
    int homeRuns = 0;
    int stages = 0;
    int unfinished = 0;
};

void play_stage(Bot bot, Control control, int level, uint64_t seed, Tally& tally) {
    Visit visit(S::kScene, control, seed);
    ws::World* world = &visit.world();
    auto* bc = world->find(S::kManager)->get_component<BaseBall_Controller>();
    auto* bb = world->find(S::kBall)->get_component<BaseBall_Ball>();
    bc->level = level;
    // The last kSpan heights and depths, to read the pitch's climb and bend
    // through the faster levels' jitter.
    constexpr int kSpan = 8;
    ws::Vector3 seen[kSpan * 2 + 1] = {};
    int seenCount = 0;
    bool swung = false;
    bool done = false;
    while (world->time().time < kStageLimit) {
        const ws::Vector3 p = bb->transform().position();
        for (int k = kSpan * 2; k > 0; --k) seen[k] = seen[k - 1];
        seen[0] = p;
        seenCount = std::min(seenCount + 1, kSpan * 2 + 1);
        const float span = kSpan * kDt;
        const ws::Vector3 v = (seen[0] - seen[kSpan]) * (1.0f / span);
        const ws::Vector3 vBefore = (seen[kSpan] - seen[kSpan * 2]) * (1.0f / span);
        const float ay = seenCount > kSpan * 2 ? (v.y - vBefore.y) / span : 0.0f;
        const bool coming = !bb->BallHit && !bb->Strike && p.z > 0.0f && p.z < S::kRelease.z - 0.5f;
        if (!coming) {
            swung = false;
            seenCount = 0;
        }
        bool reported = false;
        if (coming && !swung && bc->BColStay) {
            if (bot == Bot::Careless) {
                swing(*world, control, BaseBall_Player::kBaiHigh);
                swung = reported = true;
            } else if (p.z < kChooseAtZ) {
                int band = band_at_bat(*bb, v.y, ay, v.z);
                if (control == Control::Watch && band == BaseBall_Player::kBaiLow) band = BaseBall_Player::kBaiMiddle;
                swing(*world, control, band);
                swung = reported = true;
            }
        }
        if (control == Control::Watch && !reported) world->send_message_to(kBridge, "OnTilt", "0|0|0|0"); // the wrist at rest
        world->step(kDt);
        if (!bc->BallClear) {
            done = true;
            break;
        }
    }
    if (done) {
        tally.points += bc->TotalScore;
        tally.homeRuns += bc->HomeRunCount;
        ++tally.stages;
    } else {
        ++tally.unfinished;
    }
}

} // namespace

int main(int argc, char** argv) {
    int stages = 4;
    if (!count_option(argc, argv, "--stages", stages)) {
        std::fprintf(stderr, "usage: bench_baseball_bots [--stages N]\n");
        return 2;
    }
    std::printf("points a stage of %d balls (home runs a stage), %d stages a cell\n", S::kGetBall, stages);
    print_table(stages, [](Bot bot, Control control, int level, int runs) {
        Tally t;
        for (int k = 0; k < runs; ++k) play_stage(bot, control, level, static_cast<uint64_t>(k + 1), t);
        const float n = static_cast<float>(std::max(t.stages, 1));
        std::printf("  %5.0f (%3.1f)%s", t.points / n, static_cast<float>(t.homeRuns) / n, t.unfinished ? "!" : " ");
    });
    return 0;
}
