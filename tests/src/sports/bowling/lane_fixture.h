#pragma once
// The bowling lane loaded headless, with a recorder of every message the pin
// setter sends to the main camera, and helpers that throw by touch swipe.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "src/platform/AdService.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/PinSetterControl.h"
#include "tests/support/headless_world.h"

namespace bowling_test {

struct Message {
    double time; // game time when it arrived
    std::string name;
    int arg;
};

// Sits beside the score keeper and writes down what reaches it.
class MessageRecorder : public ws::Behaviour {
public:
    MessageRecorder() {
        for (const char* name : {"Strike", "Spare", "OpenFrame", "UpdateFrame", "UpdateBowl", "ReadyToBowl", "BeginGame"}) {
            register_method(name, [this, n = std::string(name)](const ws::MessageArg& a) {
                messages.push_back({world().time().time, n, ws::message_int(a)});
            });
        }
    }
    std::string_view type_name() const override { return "MessageRecorder"; }
    std::vector<Message> messages;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Message& m : messages) out.push_back(m.name);
        return out;
    }
    const Message* last(const std::string& name) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Message& m : messages) n += m.name == name;
        return n;
    }
};

inline app::RunOptions options_for(ws::Platform platform) {
    app::RunOptions o;
    o.platform = platform;
    return o;
}

class Lane {
public:
    explicit Lane(ws::Platform platform = ws::Platform::Device) : hw(options_for(platform)) {
        hw.load("Bowling_P1"); // the fixture starts from a fresh launch's state
        recorder = &hw.find(scenes::BowlingScene::kCameraPath)->add_component<MessageRecorder>();
        keeper = hw.component<BowlingPlayerControl>(scenes::BowlingScene::kCameraPath);
        setter = hw.component<PinSetterControl>("Pin_Setter");
        controller = hw.component<Bowling_Controller>(scenes::BowlingScene::kManager);
    }

    double now() { return hw.world().time().time; }
    // Both waits skip an advertisement as soon as it offers Skip, as a
    // player would: the game is paused under it.
    void run_until(double game_time) {
        while (now() < game_time) {
            skip_ad();
            hw.step();
        }
    }
    // Steps until `done` holds, at most `seconds`; false on timeout.
    template <class Fn>
    bool run_until(Fn&& done, double seconds) {
        return hw.step_until(
            [&] {
                skip_ad();
                return done();
            },
            seconds);
    }

    // A swipe up the screen from (x0, y0) to (x1, y1), a few frames long.
    void swipe(float x0, float y0, float x1, float y1) {
        ws::Input& in = hw.input();
        in.queue_touch(0, ws::TouchPhase::Began, {x0, y0});
        hw.step();
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            in.queue_touch(0, ws::TouchPhase::Moved, {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
            hw.step();
        }
        in.queue_touch(0, ws::TouchPhase::Ended, {x1, y1});
        hw.step();
    }

    bool panel_open(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }

    // Skips an advertisement that covers the screen, as a player would.
    void skip_ad() {
        if (!platform::AdService::is_showing()) return;
        if (ws::GameObject* skip = hw.find("/Advertisement/Canvas/Btn_Skip")) {
            ws::EventSystem::of(hw.world())->click_object(*skip);
        }
    }

    ws::NullAudioBackend* audio() { return ws::AudioSystem::of(hw.world())->recording(); }

    wstest::HeadlessWorld hw;
    MessageRecorder* recorder = nullptr;
    BowlingPlayerControl* keeper = nullptr;
    PinSetterControl* setter = nullptr;
    Bowling_Controller* controller = nullptr;
};

} // namespace bowling_test
