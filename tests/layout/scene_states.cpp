#include "tests/layout/scene_states.h"

#include <algorithm>
#include <cctype>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Menu.h"
#include "src/platform/AdService.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/sports/golf/GolfScene.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/tennis/TennisScene.h"
#include "src/sports/tennis/Tennis_Controller.h"

namespace layout {

namespace {

constexpr const char* kEngineDemo = "Engine_Demo";

// A screen as it first stands (a sport's ready countdown is up).
constexpr double kSettleSeconds = 1.5;
// A sport in play: the countdown is over.
constexpr double kPlayingSeconds = 7.0;
// A panel has finished sliding in.
constexpr double kPanelSeconds = 1.2;
// A bowled ball has reached the pins and the frame sheet is up.
constexpr double kThrowSeconds = 8.0;
// A point's call-out is up.
constexpr double kCallSeconds = 0.4;
// A pitch this near the batter's eye (metres) has all but reached the plate.
constexpr float kNearEye = 3.0f;
// Long enough for an idle player to lose a whole tennis match.
constexpr double kMatchSeconds = 240.0;

// A click on the named object, through the event system as a touch does it.
bool click(wstest::HeadlessWorld& w, const std::string& name) {
    ws::GameObject* o = w.find(name);
    if (!o || !o->active_in_hierarchy()) return false;
    ws::EventSystem* events = ws::EventSystem::of(w.world());
    if (!events || !events->click_object(*o)) return false;
    w.run_for(kPanelSeconds);
    return true;
}

// Opens an animated panel as the code that owns it does: through its animator.
bool open_panel(wstest::HeadlessWorld& w, const std::string& path) {
    Menu* menu = w.component<Menu>(path);
    if (!menu) return false;
    menu->SetIsOpen(true);
    w.run_for(kPanelSeconds);
    return true;
}

// The animated panels of a scene that are closed when it starts.
std::vector<std::string> closed_panels(const std::string& scene) {
    wstest::HeadlessWorld w;
    if (!w.load(scene)) return {};
    w.step(2);
    std::vector<std::string> out;
    for (Menu* m : w.world().find_objects_of_type<Menu>()) {
        if (!m->IsOpen()) out.push_back(m->game_object().transform().path());
    }
    return out;
}

bool settle(wstest::HeadlessWorld& w, double seconds) {
    w.run_for(seconds);
    return true;
}

// The advertisement card up over whatever the scene shows, as the game puts
// it up after a finished game.
bool show_advertisement(wstest::HeadlessWorld& w) {
    platform::AdService::initialize("layout", true);
    platform::AdService::show(w.world(), "video", {});
    w.run_for(kPanelSeconds);
    return platform::AdService::is_showing();
}

// The runner, in play, steps into a side lane.
bool change_lane(wstest::HeadlessWorld& w, ws::KeyCode key) {
    settle(w, kPlayingSeconds);
    w.press(key);
    w.run_for(kPanelSeconds);
    return true;
}

// A straight swipe up once the lane takes a throw; then the pins fall and
// the frame sheet shows.
bool bowl(wstest::HeadlessWorld& w) {
    w.run_for(kPlayingSeconds);
    const ws::Vector2 from{640, 100}, to{640, 420};
    w.input().queue_touch(0, ws::TouchPhase::Began, from);
    w.step(3);
    w.input().queue_touch(0, ws::TouchPhase::Moved, (from + to) * 0.5f);
    w.step(3);
    w.input().queue_touch(0, ws::TouchPhase::Ended, to);
    w.run_for(kThrowSeconds);
    return true;
}

// States every scene may have; a scene without the control skips them.
std::vector<SceneState> generic_states() {
    return {
        {"as loaded", "", nullptr, [](wstest::HeadlessWorld& w) { return settle(w, kSettleSeconds); }},
        {"playing", "", nullptr, [](wstest::HeadlessWorld& w) { return settle(w, kPlayingSeconds); }},
        {"test mode overlays", "",
         [] { UI_Manager::Test_bool = UI_Manager::Stat_bool = UI_Manager::FPS_bool = true; },
         [](wstest::HeadlessWorld& w) { return settle(w, kPlayingSeconds); }},
        {"watch control", "", [] { Watch_Controller::WatchC = true; },
         [](wstest::HeadlessWorld& w) { return settle(w, kPlayingSeconds); }},
        {"menu button", "", nullptr,
         [](wstest::HeadlessWorld& w) { return settle(w, kSettleSeconds) && click(w, "Btn_Menu"); }},
        {"menu button, then No", "", nullptr,
         [](wstest::HeadlessWorld& w) {
             return settle(w, kSettleSeconds) && click(w, "Btn_Menu") && click(w, "Btn_No");
         }},
        {"advertisement", "", nullptr,
         [](wstest::HeadlessWorld& w) { return settle(w, kPlayingSeconds) && show_advertisement(w); }},
    };
}

// States only one scene has, reached as a player reaches them.
std::vector<SceneState> scene_states() {
    return {
        {"match lost", "Tennis_P3", nullptr,
         [](wstest::HeadlessWorld& w) {
             auto* tc = w.component<Tennis_Controller>("Player");
             if (!tc || !w.step_until([tc] { return tc->match_over(); }, kMatchSeconds)) return false;
             // The banner has dropped in; the result screen is not loaded yet.
             w.run_for(Tennis_Controller::kEndSeconds * 0.5);
             return true;
         }},
        {"a throw scored", "Bowling_P1", nullptr, bowl},
        {"a throw scored, then the menu button", "Bowling_P1", nullptr,
         [](wstest::HeadlessWorld& w) { return bowl(w) && click(w, "Btn_Menu"); }},
        {"a throw scored, then an advertisement", "Bowling_P1", nullptr,
         [](wstest::HeadlessWorld& w) { return bowl(w) && show_advertisement(w); }},
        {"a pitch at the plate", "Baseball_P1", nullptr,
         [](wstest::HeadlessWorld& w) {
             // The ball nears the batter's camera, trail behind it.
             const ws::GameObject* ball = w.find(scenes::BaseballScene::kBall);
             const ws::GameObject* eye = w.find(scenes::BaseballScene::kCamera);
             return ball && eye && w.step_until([&] {
                 return (ball->transform().position() - eye->transform().position()).magnitude() < kNearEye;
             }, kMatchSeconds);
         }},
        {"in the left lane", "Running_P3", nullptr, [](wstest::HeadlessWorld& w) { return change_lane(w, ws::KeyCode::Left); }},
        {"in the right lane", "Running_P3", nullptr, [](wstest::HeadlessWorld& w) { return change_lane(w, ws::KeyCode::Right); }},
        {"notice without a browser", "01_Home_Option", nullptr,
         [](wstest::HeadlessWorld& w) { return settle(w, kSettleSeconds) && click(w, "Btn_Notice"); }},
        {"a point lost", "Tennis_P3", nullptr,
         [](wstest::HeadlessWorld& w) {
             auto* tc = w.component<Tennis_Controller>("Player");
             if (!tc || !w.step_until([tc] { return tc->Miss > 0; }, kMatchSeconds)) return false;
             w.run_for(kCallSeconds);
             return true;
         }},
        {"back key", "01_Home_Menu", nullptr,
         [](wstest::HeadlessWorld& w) {
             settle(w, kSettleSeconds);
             w.press(ws::KeyCode::Escape);
             w.run_for(kPanelSeconds);
             return true;
         }},
    };
}

} // namespace

app::RunOptions options_for(Shape shape) {
    app::RunOptions o;
    o.width = shape.width;
    o.height = shape.height;
    o.viewer = shape.viewer;
    return o;
}

std::vector<std::string> scene_names() {
    app::RunOptions o;
    o.headless = true;
    ws::Log::set_stderr(false);
    const auto world = app::make_headless_world(o);
    std::vector<std::string> out;
    for (const auto& def : world->scenes().scenes()) {
        // The engine's own demo is no screen of the game.
        if (def.name != kEngineDemo) out.push_back(def.name);
    }
    return out;
}

std::vector<SceneShape> scene_cases(const std::vector<Shape>& shapes) {
    std::vector<SceneShape> out;
    for (const std::string& scene : scene_names()) {
        for (const Shape& s : shapes) out.emplace_back(scene, s);
    }
    return out;
}

std::string case_name(const SceneShape& c) {
    std::string name = std::get<0>(c);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    const Shape s = std::get<1>(c);
    return name + "_" + std::to_string(s.width) + "x" + std::to_string(s.height) + (s.viewer ? "_viewer" : "");
}

ScenePlay play_of(const std::string& scene) {
    const auto root = [](const char* name) { return "/" + std::string(name); };
    // The player stays in frame and uncovered; in boxing and tennis the
    // player's own figure must leave the opponent's face and the ball in sight.
    const auto player = [&](const char* name, bool own) { return PlayPart{"the player", root(name), true, true, own, false}; };
    const auto ball = [&](const char* name, bool behind) { return PlayPart{"the ball", root(name), false, true, false, behind}; };
    const auto face = [&](const char* name) {
        return PlayPart{"the opponent's face", root(name) + "/Hips/Neck", true, true, false, true};
    };
    if (scene == "Tennis_P3" || scene == "Tennis_Tour_Match") {
        return {player(scenes::TennisScene::kPlayer, true), ball(scenes::TennisScene::kBallTemplate, true),
                face(scenes::TennisScene::kEnemy)};
    }
    if (scene == "Boxing_P2") {
        // Seen over the shoulder, the boxer may leave the frame and stand
        // under the lane; the opponent's face may not be hidden.
        return {{"the player", root(scenes::boxing_names::kBoxer), false, false, true, false},
                face(scenes::boxing_names::kOpponent), {"the note lane", scenes::boxing_names::kNoteLane, false, true}};
    }
    if (scene == "Bowling_P1") {
        return {player(scenes::BowlingScene::kBowler, false), ball(scenes::BowlingScene::kBall, false),
                {"the pins", root(scenes::BowlingScene::kMachine) + "/" + scenes::BowlingScene::kRack, true, true}};
    }
    if (scene == "Baseball_P1") {
        return {player(scenes::BaseballScene::kBatter, false), ball(scenes::BaseballScene::kBall, false),
                {"the pitcher", root(scenes::BaseballScene::kPitcher), true, true}};
    }
    if (scene == "Tennis_Result") {
        // The two dancers the result screen builds (its builder names them).
        return {{"a dancer", "/Sara_base", true, true}, {"a dancer", "/M_female", true, true}};
    }
    if (scene == "Golf_P1") return {player(scenes::GolfScene::kGolfer, false), ball(scenes::GolfScene::kBall, false)};
    if (scene == "Running_P3") return {player(scenes::kRunnerPath, false)};
    return {};
}

std::vector<SceneState> states_of(const std::string& scene) {
    std::vector<SceneState> out = generic_states();
    for (SceneState& s : scene_states()) {
        if (s.scene == scene) out.push_back(std::move(s));
    }
    for (const std::string& path : closed_panels(scene)) {
        out.push_back({"panel " + path + " opened", scene, nullptr, [path](wstest::HeadlessWorld& w) {
                           // Code opens them during play, as a game ends or a throw scores.
                           return settle(w, kPlayingSeconds) && open_panel(w, path);
                       }});
    }
    return out;
}

bool enter(wstest::HeadlessWorld& w, const std::string& scene, const SceneState& state) {
    if (state.launch) state.launch();
    if (!w.load(scene)) return false;
    return state.reach ? state.reach(w) : true;
}

} // namespace layout
