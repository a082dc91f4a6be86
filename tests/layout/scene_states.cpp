#include "tests/layout/scene_states.h"

#include <algorithm>
#include <cctype>

#include "app/engine_setup.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Menu.h"
#include "src/shell/UI_Manager.h"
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
        {"a throw scored", "Bowling_P1", nullptr,
         [](wstest::HeadlessWorld& w) {
             // A straight swipe up once the lane takes a throw, then the
             // pins fall and the frame sheet shows.
             w.run_for(kPlayingSeconds);
             const ws::Vector2 from{640, 100}, to{640, 420};
             w.input().queue_touch(0, ws::TouchPhase::Began, from);
             w.step(3);
             w.input().queue_touch(0, ws::TouchPhase::Moved, (from + to) * 0.5f);
             w.step(3);
             w.input().queue_touch(0, ws::TouchPhase::Ended, to);
             w.run_for(kThrowSeconds);
             return true;
         }},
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
