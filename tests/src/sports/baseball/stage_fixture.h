#pragma once
// The stage "Baseball_P1" loaded headless, with a batter's stand-in that
// swings by keys, touches or watch reports when the pitch comes.

#include <cstdio>
#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Pitcher.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/sports/baseball/Load_Text.h"
#include "tests/support/headless_world.h"

namespace baseball_test {

using S = scenes::BaseballScene;

inline app::RunOptions options(ws::Platform platform, std::uint64_t seed) {
    app::RunOptions o;
    o.platform = platform;
    o.seed = seed;
    return o;
}

class Stage {
public:
    explicit Stage(bool watch = false, ws::Platform platform = ws::Platform::Device, std::uint64_t seed = 1,
                   const std::function<void(Stage&)>& before_start = {})
        : hw(options(platform, seed)) {
        reset_launch_state();
        Watch_Controller::WatchC = watch;
        hw.load(S::kScene);
        bc = hw.component<BaseBall_Controller>(S::kManager);
        bb = hw.component<BaseBall_Ball>(S::kBall);
        bp = hw.component<BaseBall_Player>(S::kBatter);
        pt = hw.component<BaseBall_Pitcher>(S::kPitcher);
        lt = hw.component<Load_Text>(S::kCallsPanel);
        if (before_start) before_start(*this);
    }

    ws::World& world() { return hw.world(); }
    float now() { return static_cast<float>(hw.world().time().time); }
    float ball_z() { return bb->transform().position().z; }
    void step(int frames = 1) { hw.step(frames); }

    // Steps until `done`, at most `seconds`; false on timeout.
    bool run_until(const std::function<bool()>& done, double seconds) { return hw.step_until(done, seconds); }
    void run_for(double seconds) { hw.run_for(seconds); }

    // The ball is on its way and this far before the plate.
    bool pitch_at(float z) { return !bb->BallHit && ball_z() < z && ball_z() > 0.0f; }

    // A tilt report from the companion app, as the plug-in delivers it.
    void tilt(float px, float tx, float py, float ty) {
        char text[96];
        std::snprintf(text, sizeof text, "%f|%f|%f|%f", px, tx, py, ty);
        hw.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt", text);
    }

    bool panel_open(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }

    // Plays the stage to its end by watch reports: a middle swing each
    // time a pitch comes within `swing_at` metres of the plate (the wrist
    // swinging for a fifth of a second, as an arm does), the wrist at rest
    // otherwise. False if it does not end within `seconds`.
    bool play_by_watch(float swing_at, double seconds) {
        bool swung = false;
        int swinging = 0;
        return run_until(
            [&] {
                if (!swung && pitch_at(swing_at)) {
                    swung = true;
                    swinging = 12;
                }
                if (swinging > 0) {
                    // TpyA 2, |Tx| < 3: a middle swing, back and forth
                    if (swinging % 2 == 0) {
                        tilt(0.0f, 1.0f, 0.0f, 2.0f);
                    } else {
                        tilt(1.0f, 0.0f, 2.0f, 0.0f);
                    }
                    --swinging;
                } else if (swung && !bb->BallHit && ball_z() > swing_at + 1.0f) {
                    swung = false; // the next pitch
                } else {
                    tilt(1.0f, 1.0f, 2.0f, 2.0f); // no change
                }
                return bc->TotalCount == bc->GetBall;
            },
            seconds);
    }

    // Waits for the first pitch to be this close to the plate.
    bool wait_for_pitch(float z, double seconds = 12.0) {
        return run_until([&] { return pitch_at(z); }, seconds);
    }

    wstest::HeadlessWorld hw;
    BaseBall_Controller* bc = nullptr;
    BaseBall_Ball* bb = nullptr;
    BaseBall_Player* bp = nullptr;
    BaseBall_Pitcher* pt = nullptr;
    Load_Text* lt = nullptr;
};

} // namespace baseball_test
