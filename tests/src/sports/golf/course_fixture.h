#pragma once
// The golf course loaded headless, with helpers that play shots by the
// watch, by touch swipes and by the desktop keys, and read the course.

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/input/Watch_Controller.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/golf/Golf_Player.h"
#include "src/sports/golf/GolfSwing.h"
#include "src/sports/golf/Golf_ball.h"
#include "src/sports/golf/Load_Text_Golf.h"
#include "src/sports/golf/MiniMap.h"
#include "tests/support/headless_world.h"

namespace golf_test {

using S = scenes::GolfScene;

inline app::RunOptions options_for(ws::Platform platform) {
    app::RunOptions o;
    o.platform = platform;
    return o;
}

class Course {
public:
    explicit Course(ws::Platform platform = ws::Platform::Device, bool watch = false)
        : Course(options_for(platform), watch) {}
    explicit Course(const app::RunOptions& options, bool watch = false) : hw(options) {
        Watch_Controller::WatchC = watch;
        hw.load(S::kSceneName);
        gc = hw.component<Golf_Controller>(S::kManager);
        gb = hw.component<Golf_ball>(S::kBall);
        gp = hw.component<Golf_Player>(S::kGolfer);
        texts = hw.component<Load_Text_Golf>(S::kPanelShot);
        map = hw.component<MiniMap>(S::kMapCamera);
        hw.step(2);
    }

    double now() { return hw.world().time().time; }
    bool run_until(const std::function<bool()>& done, double seconds) { return hw.step_until(done, seconds); }
    void run_for(double seconds) { hw.run_for(seconds); }

    bool at_address() { return gc->Swing == golf_swing::kAddress; }
    ws::Vector3 ball() { return gb->transform().position(); }
    ws::Vector3 cup(int hole) { return S::kCourse[static_cast<size_t>(hole)].cup; }

    // A tilt report from the companion app, as the plug-in delivers it.
    void tilt(float px, float tx, float py, float ty) {
        const std::string text = std::to_string(px) + "|" + std::to_string(tx) + "|" + std::to_string(py) + "|" +
                                 std::to_string(ty);
        hw.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt", text);
    }

    // A watch swing: the arm up, down past -8 (the swing starts), and then
    // up again to `top` while the club comes down, held until the ball is hit.
    bool watch_swing(float top) {
        tilt(-9.0f, 0.0f, 0.0f, 0.0f);
        hw.step();
        tilt(0.0f, -9.0f, 0.0f, 0.0f);
        hw.step();
        if (gc->Swing != golf_swing::kSwinging) return false;
        tilt(-9.0f, top, 0.0f, 0.0f);
        return run_until([&] { return gc->Swing != golf_swing::kSwinging; }, 3.0);
    }

    // A swipe from (x0, y0) to (x1, y1), pixels from the bottom left.
    void swipe(float x0, float y0, float x1, float y1) {
        ws::Input& in = hw.input();
        in.queue_touch(0, ws::TouchPhase::Began, {x0, y0});
        hw.step();
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            in.queue_touch(0, ws::TouchPhase::Moved, {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t});
            hw.step();
        }
        in.queue_touch(0, ws::TouchPhase::Ended, {x1, y1});
        hw.step();
    }

    // Waits for the ball to stop and the next shot to be set up (or the
    // hole to be finished); false on timeout.
    bool shot_done(double seconds = 60.0) {
        return run_until([&] { return gc->Swing == golf_swing::kAddress || gc->Swing == golf_swing::kHoled; },
                         seconds);
    }

    bool panel_open(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }

    // The next-hole button, tapped as a player would: the click reaches the
    // controller in the frame's event handling, before its own step.
    void tap_next() {
        const ws::Vector2 at = ws::screen_rect_of(*hw.find(S::kNextButton)).center();
        hw.tap(at.x, at.y);
    }

    ws::NullAudioBackend* audio() { return ws::AudioSystem::of(hw.world())->recording(); }

    wstest::HeadlessWorld hw;
    Golf_Controller* gc = nullptr;
    Golf_ball* gb = nullptr;
    Golf_Player* gp = nullptr;
    Load_Text_Golf* texts = nullptr;
    MiniMap* map = nullptr;
};

// Puts the ball where a shot lies `dist` short of the cup of `hole`, on the
// line from its tee, and sets the shot up there, as the controller does for
// a ball that stopped there.
inline void lie_short_of_cup(Course& c, int hole, float dist) {
    const S::Hole& h = S::kCourse[static_cast<size_t>(hole)];
    const ws::Vector3 back = (h.tee - h.cup).normalized();
    c.gb->transform().set_position(h.cup + back * dist + ws::Vector3{0.0f, S::kBallRadius, 0.0f});
    c.gb->BallReset();
    c.gc->ResetPos();
    c.hw.step();
}

} // namespace golf_test
