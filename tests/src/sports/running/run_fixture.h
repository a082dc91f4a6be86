#pragma once
// The run "Running_P3" loaded headless, with helpers that wait for the
// start, swipe, clear the track of its obstacles and pickups, and touch the
// runner with a tagged object as a contact would.

#include <string>
#include <utility>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/Running_Controller.h"
#include "src/sports/running/SaveSystem.h"
#include "src/sports/running/Track.h"
#include "src/sports/running/UI_Running.h"
#include "tests/support/headless_world.h"

namespace running_test {

// The screen shapes a player may have: landscape, portrait, square.
inline constexpr std::pair<int, int> kShapes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
inline app::RunOptions sized(int width, int height) {
    app::RunOptions o;
    o.width = width;
    o.height = height;
    return o;
}

class RunScene {
public:
    // `watch`: the app is under watch control before the scene loads.
    explicit RunScene(bool watch = false, int chrIndex = 0) {
        Watch_Controller::WatchC = watch;
        if (chrIndex != 0) {
            GameData d;
            d.chrIndex = chrIndex;
            SaveSystem::SavePlayer(d);
        }
        hw.load(scene_names::kRunning);
        hw.step(); // the run's components start
        runner = hw.component<Running_Controller>(scenes::kRunnerPath);
        hud = hw.component<UI_Running>(scenes::kHudCanvas);
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i] = hw.component<Track>(scenes::kSegmentNames[i]);
        }
    }

    double now() { return hw.world().time().time; }
    void run_until(double game_time) {
        while (now() < game_time) hw.step();
    }
    void run_for(double seconds) { run_until(now() + seconds); }
    // Until the 3 s wait is over and the runner runs.
    void start() {
        hw.step_until([&] { return runner->canMove; }, 5.0);
    }
    // Nothing on the track can touch the runner.
    void clear_track() {
        for (Track* t : tracks) {
            for (ws::GameObject* o : t->newObstacles) o->set_active(false);
            if (ws::Transform* pickup = t->transform().find("SpeedUp")) pickup->game_object().set_active(false);
        }
    }
    // A one-finger swipe by (dx, dy) pixels, in a few frames.
    void swipe(float dx, float dy, float x0 = 640, float y0 = 360) {
        ws::Input& in = hw.input();
        in.queue_touch(0, ws::TouchPhase::Began, {x0, y0});
        hw.step();
        for (int i = 1; i <= 3; ++i) {
            const float t = static_cast<float>(i) / 3.0f;
            in.queue_touch(0, ws::TouchPhase::Moved, {x0 + dx * t, y0 + dy * t});
            hw.step();
        }
        in.queue_touch(0, ws::TouchPhase::Ended, {x0 + dx, y0 + dy});
        hw.step();
        hw.step();
    }
    // The runner meets the first obstacle or coin of segment 0, or its pickup.
    void touch(const char* tag) {
        ws::GameObject* o = tagged(tag);
        runner->on_trigger_enter(*o->get_component<ws::Collider>());
    }
    ws::GameObject* tagged(const char* tag) {
        const std::string t = tag;
        if (t == scenes::kObstacleTag) return tracks[0]->newObstacles.front();
        if (t == scenes::kCoinTag) return tracks[0]->newCoins.front();
        return &tracks[0]->transform().find("SpeedUp")->game_object();
    }
    float life() { return hud->Lives->size(); }
    // A tilt report and a gesture from the companion app, as the plug-in delivers them.
    void tilt(float px, float tx) {
        hw.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt",
                                   std::to_string(px) + "|" + std::to_string(tx) + "|0|0");
    }
    void gesture(const char* name) { hw.world().send_message_to("(singleton) Velto.VeltoBridge", name, ""); }

    wstest::HeadlessWorld hw;
    Running_Controller* runner = nullptr;
    UI_Running* hud = nullptr;
    std::array<Track*, scenes::RunningLayout::kSegments> tracks{};
};

} // namespace running_test
