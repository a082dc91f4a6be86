#pragma once
// The court "Tennis_P3" loaded headless, with a stand-in result screen that
// writes down the match records it finds, and players that swing by keys or
// by watch reports when the ball comes.

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "src/input/Watch_Controller.h"
#include "src/records/Graph_Manager.h"
#include "src/sports/tennis/Load_Text_Tennis.h"
#include "src/sports/tennis/MatchInfo.h"
#include "src/sports/tennis/Tennis_Controller.h"
#include "src/sports/tennis/Tennis_Enemy.h"
#include "src/sports/tennis/Tennis_Player.h"
#include "tests/support/headless_world.h"

namespace tennis_test {

// What the result screen would have received.
struct ResultVisit {
    int records = 0; // MatchInfo objects alive when it was built
    bool won = false;
    std::string scoreText;
    std::string levelText;
    int level = 0; // the stored "Level"
};

class Court {
public:
    explicit Court(int stored_level = 1, bool has_level = true) {
        ws::World& w = hw.world();
        // The real result screen is another module's; this one only reads.
        w.scenes().add(Tennis_Controller::kResultScene, [this](ws::World& world) {
            ResultVisit v;
            const auto records = world.find_objects_of_type<MatchInfo>(true);
            v.records = static_cast<int>(records.size());
            if (!records.empty()) {
                v.won = records.front()->won;
                v.scoreText = records.front()->scoreText;
                v.levelText = records.front()->levelText;
            }
            v.level = ws::Preferences::current().get_int("Level");
            visits.push_back(v);
        });
        if (has_level) ws::Preferences::current().set_int("Level", stored_level);
        hw.load("Tennis_P3");
        tc = hw.component<Tennis_Controller>("Player");
        tp = hw.component<Tennis_Player>("Tennis_Player");
        te = hw.component<Tennis_Enemy>("Tennis_Enemy");
    }

    ws::World& world() { return hw.world(); }
    double now() { return hw.world().time().time; }
    void step(int frames = 1) { hw.step(frames); }
    void run_for(double seconds) {
        const double until = now() + seconds;
        while (now() < until - 1e-9) hw.step();
    }
    // Steps until `done` holds, at most `seconds` of game time; false on timeout.
    template <class Fn>
    bool run_until(Fn&& done, double seconds) {
        return hw.step_until(std::forward<Fn>(done), seconds);
    }

    bool in_tennis() const { return hw_scene() == "Tennis_P3"; }
    std::string hw_scene() const { return const_cast<wstest::HeadlessWorld&>(hw).world().scene_name(); }

    // The ball is coming and the controller takes swing input now.
    bool swing_window() const {
        return tc && tp && tc->BColStay && tc->BallPos.z > tp->transform().position().z && !tp->SwingR &&
               !tp->SwingReady && !tc->PlayerTurn;
    }

    // One frame of a player who presses `key` as soon as the ball comes.
    void key_player_frame(ws::KeyCode key) {
        if (in_tennis() && swing_window()) {
            hw.key_down(key);
            hw.step();
            hw.key_up(key);
        }
        hw.step();
    }

    // One frame of a player with the watch: a sharp wrist turn when the ball
    // comes, a quiet report otherwise.
    void watch_player_frame() {
        if (in_tennis() && swing_window() && !turned_) {
            tilt(0.0f, 0.0f, 0.0f, 5.5f); // TpyA 5.5, |Ty| > 4: a stroke
            turned_ = true;
        } else if (in_tennis() && turned_ && !tc->BColStay) {
            tilt(0.0f, 0.0f, 5.5f, 5.45f); // settles: a change under 0.2
            turned_ = false;
        }
        hw.step();
    }

    // A tilt report from the companion app, as the plug-in delivers it.
    void tilt(float px, float tx, float py, float ty) {
        const std::string text = std::to_string(px) + "|" + std::to_string(tx) + "|" + std::to_string(py) + "|" +
                                 std::to_string(ty);
        hw.world().send_message_to("(singleton) Velto.VeltoBridge", "OnTilt", text);
    }

    bool panel_open(const std::string& path) {
        ws::GameObject* o = hw.find(path);
        ws::Animator* a = o ? o->get_component<ws::Animator>() : nullptr;
        return a && a->get_bool("IsOpen");
    }

    wstest::HeadlessWorld hw;
    Tennis_Controller* tc = nullptr;
    Tennis_Player* tp = nullptr;
    Tennis_Enemy* te = nullptr;
    std::vector<ResultVisit> visits;

private:
    bool turned_ = false;
};

} // namespace tennis_test
