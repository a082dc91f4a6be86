#include "src/records/Graph_Manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "src/platform/SceneNames.h"

namespace {

enum class Bar { Red, Blue, Green };

// One graph of the screen: where its values live and how it is labelled.
struct GraphInfo {
    DailyRecord::Field field;
    std::string_view unit;
    int axis_step; // axis labels are 0, step, ... 5 x step; a bar is full at 6 x step
    Bar bar;
};

constexpr std::array<GraphInfo, Graph_Manager::kGraphs> kGraphInfos = {{
    {DailyRecord::Calories, "Kcal", 50, Bar::Red},
    {DailyRecord::ActiveTime, "Min", 5, Bar::Blue}, // labelled in minutes, stored in seconds
    {DailyRecord::Running, "Meter", 1000, Bar::Green},
    {DailyRecord::Tennis, "Hit", 100, Bar::Green},
    {DailyRecord::Boxing, "Punch", 100, Bar::Green},
    {DailyRecord::Baseball, "Hit", 100, Bar::Green},
    {DailyRecord::Bowling, "Score", 500, Bar::Green},
    {DailyRecord::Golf, "Hole", 50, Bar::Green},
}};

// The stored value at which a bar is full.
float full_bar(int ri) {
    const GraphInfo& g = kGraphInfos[static_cast<size_t>(ri)];
    const float full = 6.0f * static_cast<float>(g.axis_step);
    return g.field == DailyRecord::ActiveTime ? full * 60.0f : full;
}

void set_text(ws::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void set_interactable(ws::GameObject* object, bool interactable) {
    if (!object) return;
    if (ws::Button* b = object->get_component<ws::Button>()) b->interactable = interactable;
}

} // namespace

void Graph_Manager::awake() {
    DV = ws::Date::today();
    Dayi = 0;
    Ri = 0;
    // The graphs by name, for the gaze tabs of the viewer.
    register_method("Cal_UI", [this] { Cal_UI(); });
    register_method("Time_UI", [this] { Time_UI(); });
    register_method("Running_UI", [this] { Running_UI(); });
    register_method("Tennis_UI", [this] { Tennis_UI(); });
    register_method("Boxing_UI", [this] { Boxing_UI(); });
    register_method("Baseball_UI", [this] { Baseball_UI(); });
    register_method("Bowling_UI", [this] { Bowling_UI(); });
    register_method("Golf_UI", [this] { Golf_UI(); });
    register_method("Btn_Back", [this] { Btn_Back(); });
}

void Graph_Manager::start() {
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Graph) {
        Naudio->clip = BGM_Graph;
        Naudio->loop = true;
        Naudio->play();
    }
    bank_pending(DV);
    Dayi = 0;
    Cal_UI();
}

void Graph_Manager::update() {
    // The phone's back key leaves for the home menu.
    const ws::Input* input = ws::Input::of(world());
    if (input && input->back_key_live() && input->get_key(ws::KeyCode::Escape)) {
        world().load_scene(scene_names::kHomeMenu);
    }
}

void Graph_Manager::bank_pending(const ws::Date& day) {
    ws::Preferences& prefs = ws::Preferences::current();
    TimeSS = TimeS;
    const std::array<float, DailyRecord::kFieldCount> pending = {CalS, TimeSS, RunS, TennisS,
                                                                 BoxingS, BaseballS, BowlingS, GolfS};
    for (int f = 0; f < DailyRecord::kFieldCount; ++f) {
        const std::string key = DailyRecord::key(day, static_cast<DailyRecord::Field>(f));
        const float stored = DailyRecord::stored_value(prefs, key);
        const float sum = stored + pending[static_cast<size_t>(f)];
        // A total is only ever added to: one non-finite amount would spoil
        // it for good, so such an amount is not banked.
        if (!std::isfinite(sum)) {
            ws::Log::error("Records: " + key + " would become " + std::to_string(sum) +
                           "; the pending amount is not banked");
            prefs.set_float(key, stored);
            continue;
        }
        prefs.set_float(key, sum);
    }
    prefs.save();
    launch_state().records = {}; // nothing pending
}

std::string Graph_Manager::time_text(float seconds) {
    const long long s = static_cast<long long>(seconds);
    return ws::to_text(s / 3600) + ":" + ws::to_text((s % 3600) / 60) + ":" + ws::to_text(s % 60);
}

ws::Color Graph_Manager::weekday_color(const ws::Date& day) {
    switch (day.weekday()) {
    case 0: return {1.0f, 0.1f, 0.1f, 0.8f}; // Sunday
    case 6: return {0.0f, 0.4f, 1.0f, 0.8f}; // Saturday
    default: return {0.2f, 0.2f, 0.2f, 0.8f};
    }
}

std::string Graph_Manager::value_text(int ri, float value) {
    if (ri == 0) return ws::format_number(value, "N1");
    if (ri == 1) return time_text(value);
    return ws::to_text(value);
}

void Graph_Manager::Cal_UI() { draw(0); }
void Graph_Manager::Time_UI() { draw(1); }
void Graph_Manager::Running_UI() { draw(2); }
void Graph_Manager::Tennis_UI() { draw(3); }
void Graph_Manager::Boxing_UI() { draw(4); }
void Graph_Manager::Baseball_UI() { draw(5); }
void Graph_Manager::Bowling_UI() { draw(6); }
void Graph_Manager::Golf_UI() { draw(7); }

void Graph_Manager::Btn_Prev() {
    if (can_page_back()) Dayi -= kDays;
    redraw();
}

void Graph_Manager::Btn_Next() {
    if (can_page_forward()) Dayi += kDays;
    redraw();
}

void Graph_Manager::redraw() {
    play_once(SFXBtnClick);
    if (Ri >= 0 && Ri < kGraphs) draw(Ri);
}

void Graph_Manager::Btn_Back() {
    play_once(SFXBtnClick);
    world().load_scene(scene_names::kHomeMenu);
}

void Graph_Manager::draw(int ri) {
    Ri = ri;
    // The highlight follows the graph shown, whichever way it was chosen.
    for (size_t i = 0; i < ActBtn.size(); ++i) {
        if (ActBtn[i] && ActBtn[i]->active_self() != (static_cast<int>(i) == ri)) ActBtn[i]->set_active(static_cast<int>(i) == ri);
    }
    draw_dates();
    const GraphInfo& g = kGraphInfos[static_cast<size_t>(ri)];
    set_text(Value_name, std::string(g.unit));
    for (int i = 0; i < kAxisLabels; ++i) set_text(Num[static_cast<size_t>(i)], ws::to_text(i * g.axis_step));

    const ws::Preferences& prefs = ws::Preferences::current();
    const std::shared_ptr<ws::Sprite>& sprite = g.bar == Bar::Red ? RedBar : g.bar == Bar::Blue ? BlueBar : GreenBar;
    for (int k = 0; k < kDays; ++k) {
        const std::string key = DailyRecord::key(day_of_bar(k), g.field);
        const bool banked = prefs.has_key(key);
        const float value = banked ? DailyRecord::stored_value(prefs, key) : 0.0f;
        if (ws::Image* bar = Graph[static_cast<size_t>(k)]) {
            bar->set_fill_amount(std::clamp(value / full_bar(ri), 0.0f, 1.0f));
            bar->set_sprite(sprite);
        }
        set_text(Value[static_cast<size_t>(k)], banked ? value_text(ri, value) : std::string());
    }
}

void Graph_Manager::draw_dates() {
    play_once(SFXRolOver);
    set_text(Year, ws::to_text(DV.add_days(Dayi).year));
    for (int k = 0; k < kDays; ++k) {
        const ws::Date day = day_of_bar(k);
        const ws::Color colour = weekday_color(day);
        if (ws::Text* date = Date[static_cast<size_t>(k)]) {
            date->text = ws::to_text(day.month) + "/" + ws::to_text(day.day);
            date->color = colour;
        }
        if (ws::Text* week = Week[static_cast<size_t>(k)]) {
            week->text = std::string(day.weekday_short());
            week->color = colour;
        }
    }
    set_interactable(BtnPrev, can_page_back());
    set_interactable(BtnNext, can_page_forward());
}

void Graph_Manager::play_once(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) Naudio->play_one_shot(clip);
}
