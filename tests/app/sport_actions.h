#pragma once
// One key action of each sport, played in that sport's test scene: the
// sports' own fixtures bring each to the moment the action counts (the ball
// in the swing area, a pitch on its way ...), a press is given, and the
// sport's state tells whether it played.

#include <functional>
#include <string>
#include <vector>

#include "src/sports/golf/Golf_Controller.h"
#include "tests/src/sports/baseball/stage_fixture.h"
#include "tests/src/sports/bowling/lane_fixture.h"
#include "tests/src/sports/boxing/ring_fixture.h"
#include "tests/src/sports/golf/course_fixture.h"
#include "tests/src/sports/running/run_fixture.h"
#include "tests/src/sports/tennis/court_fixture.h"

namespace sportkeys {

// What is pressed once the sport is ready: a key, a gamepad button ...
using Press = std::function<void(wstest::HeadlessWorld&)>;

struct SportAction {
    const char* sport; // as controls::sports() names it
    const char* action;
    ws::KeyCode key;   // the action's default key
    bool device_plays; // the phone build reads this key too (its Part polls it everywhere)
    // Builds the scene on the platform, presses, and says whether the action played.
    std::function<bool(ws::Platform, const Press&)> plays;
};

inline Press key(ws::KeyCode k) {
    return [k](wstest::HeadlessWorld& hw) { hw.press(k); };
}

inline const std::vector<SportAction>& sport_actions() {
    static const std::vector<SportAction> table = {
        {"Bowling", "a throw", ws::KeyCode::Down, false,
         [](ws::Platform p, const Press& press) {
             bowling_test::Lane lane(p);
             lane.run_until(5.5);
             press(lane.hw);
             return lane.controller->Swing >= 1;
         }},
        {"Tennis", "a swing", ws::KeyCode::Left, true,
         [](ws::Platform p, const Press& press) {
             tennis_test::Court court(1);
             court.hw.input().set_platform(p);
             court.step();
             court.tc->BColStay = true; // the ball is in the swing area
             court.tc->BallPos = {0.0f, 0.5f, 0.0f};
             press(court.hw);
             return court.tp->SwingReady;
         }},
        {"Boxing", "a punch", ws::KeyCode::Space, false,
         [](ws::Platform p, const Press& press) {
             boxing_test::Ring ring(p);
             press(ring.hw);
             return ring.bc->Hand != punch::kNone;
         }},
        {"Golf", "a shot", ws::KeyCode::Down, false,
         [](ws::Platform p, const Press& press) {
             golf_test::Course course(p);
             press(course.hw);
             return course.gc->Swing == golf_swing::kSwinging;
         }},
        {"Baseball", "a swing", ws::KeyCode::Up, false,
         [](ws::Platform p, const Press& press) {
             baseball_test::Stage stage(false, p);
             if (!stage.wait_for_pitch(6.0f)) return false;
             press(stage.hw);
             stage.step(2);
             return stage.bp->SwingOne;
         }},
        {"Running", "a lane change", ws::KeyCode::Left, true,
         [](ws::Platform p, const Press& press) {
             running_test::RunScene run;
             run.hw.input().set_platform(p);
             run.start();
             press(run.hw);
             run.hw.step();
             return run.runner->currentLane != 1;
         }},
    };
    return table;
}

} // namespace sportkeys
