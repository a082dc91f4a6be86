/*
 * Shows one page of nine days as a bar graph, reading the preference store again on each draw. The
 * tab methods and the paging methods lead to draw(), which labels the days, gathers the page's
 * values, derives the axis from the largest of them and then fills the bars. Ri holds the graph,
 * Dayi the page, and DV the day both are counted from, so awake() has to set them before start()
 * opens the first graph. start() also banks the pending statistics before that first draw. Labels,
 * bars and buttons that are null are skipped.
 */
#include "src/records/Graph_Manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
#include "src/records/RecordsBank.h"

namespace {

enum class Bar { Red, Blue, Green };

// One graph of the screen: where its values live and how it is labelled.
struct GraphInfo {
    // Picks the key suffix that draw() reads, and through per_axis_unit() whether stored values
    // are divided by 60 for the axis.
    DailyRecord::Field field;
    std::string_view unit;
    // Also the step of a page with no values, so it must stay above 0: draw() divides by a
    // multiple of the step.
    float finest_step; // the smallest axis step, in the axis unit
    Bar bar;
    std::string_view caption;
};

// The row number is the graph number ri. The tab methods pass it to draw(), ActBtn is indexed by
// it, and value_text() tests for 0 and 1, so moving a row means changing all of these.
constexpr std::array<GraphInfo, Graph_Manager::kGraphs> kGraphInfos = {{
    {DailyRecord::Calories, "Kcal", 0.1f, Bar::Red, "Active kilocalories: the energy burned above rest"},
    {DailyRecord::ActiveTime, "Min", 0.5f, Bar::Blue, "Active time: minutes in play"}, // stored in seconds
    {DailyRecord::Running, "Meter", 1.0f, Bar::Green, "Running: metres run"},
    {DailyRecord::Tennis, "Hit", 1.0f, Bar::Green, "Tennis: successful returns"},
    {DailyRecord::Boxing, "Punch", 1.0f, Bar::Green, "Boxing: punches landed"},
    {DailyRecord::Baseball, "Hit", 1.0f, Bar::Green, "Baseball: hits"},
    {DailyRecord::Bowling, "Score", 1.0f, Bar::Green, "Bowling: points scored"},
    {DailyRecord::Golf, "Hole", 1.0f, Bar::Green, "Golf: holes completed"},
}};

// Stored values of the graph per axis unit (time is stored in seconds and
// labelled in minutes).
float per_axis_unit(int ri) { return kGraphInfos[static_cast<size_t>(ri)].field == DailyRecord::ActiveTime ? 60.0f : 1.0f; }

void set_text(ws::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void set_interactable(ws::GameObject* object, bool interactable) {
    if (!object) return;
    if (ws::Button* b = object->get_component<ws::Button>()) b->interactable = interactable;
}

} // namespace

void Graph_Manager::awake() {
    // A visit that runs past midnight keeps its days, because every bar is counted from this date
    // and not from the clock.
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
    // Fetched before the first draw, which plays a sound through it; when it is null the screen is
    // silent but still works.
    Naudio = game_object().get_component<ws::AudioSource>();
    if (Naudio && BGM_Graph) {
        Naudio->clip = BGM_Graph;
        Naudio->loop = true;
        Naudio->play();
    }
    // Whatever the games have written and the bank has not yet read (a
    // world without the bank) goes to the store, which the screen shows;
    // nothing is pending afterwards.
    RecordsBank::clear_pending();
    Dayi = 0;
    // Comes after the banking, since draw() reads the store and the first page should include what
    // was just added.
    Cal_UI();
}

void Graph_Manager::update() {
    // The phone's back key leaves for the home menu.
    const ws::Input* input = ws::Input::of(world());
    if (input && input->back_key_live() && input->get_key(ws::KeyCode::Escape)) {
        world().load_scene(scene_names::kHomeMenu);
    }
}

std::string Graph_Manager::time_text(float seconds) {
    // The cast drops the fraction, so 59.9 seconds reads "0:0:59".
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

float Graph_Manager::axis_step(int ri, float largest) {
    const GraphInfo& g = kGraphInfos[static_cast<size_t>(ri)];
    // The step, in axis units, at which six steps just reach the largest value: 1500 stored
    // seconds are 25 minutes and need about 4.17. A largest value that is not finite counts as 0.
    const float need = std::isfinite(largest) ? largest / per_axis_unit(ri) / 6.0f : 0.0f;
    // Stays as it is when it already covers the need, as on an empty page, where the search below
    // does not run.
    float step = g.finest_step;
    // 1, 2 and 5 times the powers of ten from the finest step's on.
    for (float decade = std::pow(10.0f, std::floor(std::log10(g.finest_step))); step < need && decade < 1e30f;
         decade *= 10.0f) {
        // Candidates rise, so the first that covers the need is the smallest. For a need of 4.17
        // minutes, decade 0.1 gives 0.5 three times (0.1 and 0.2 are raised to the finest step),
        // then 1 and 2 fall short and 5 is taken.
        for (const float m : {1.0f, 2.0f, 5.0f}) {
            step = std::max(g.finest_step, m * decade);
            if (step >= need) break;
        }
    }
    return step;
}

std::string Graph_Manager::axis_text(float step, int i) {
    const float v = step * static_cast<float>(i);
    // Steps from 1 up are whole numbers, so rounding only removes the float error of the repeated
    // multiplication by ten. A step of 0.5 gives "1.5" for i = 3.
    return step < 1.0f ? ws::format_number(v, "F1") : ws::to_text(std::round(v));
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
    // The limit looks at the rightmost day before the move: from 3 January 2017 one more page
    // leads to 25 December 2016, and there paging stops. A refused press still redraws.
    if (can_page_back()) Dayi -= kDays;
    redraw();
}

void Graph_Manager::Btn_Next() {
    // Dayi starts at 0 and both paging methods move it by nine, so the way forward ends exactly on
    // 0, with today at the right.
    if (can_page_forward()) Dayi += kDays;
    redraw();
}

void Graph_Manager::redraw() {
    play_once(SFXBtnClick);
    // Ri is a public field and draw() indexes arrays with it unchecked, hence the range test.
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
        // Only a highlight whose state differs is switched, so paging within one graph leaves them
        // alone.
        if (ActBtn[i] && ActBtn[i]->active_self() != (static_cast<int>(i) == ri)) ActBtn[i]->set_active(static_cast<int>(i) == ri);
    }
    draw_dates();
    const GraphInfo& g = kGraphInfos[static_cast<size_t>(ri)];
    set_text(Value_name, std::string(g.unit));
    set_text(Caption, std::string(g.caption));

    const ws::Preferences& prefs = ws::Preferences::current();
    // Values are collected first and drawn in a second pass, because no bar can be scaled before
    // the page's largest value is known.
    std::array<std::optional<float>, kDays> values{};
    float largest = 0.0f;
    for (int k = 0; k < kDays; ++k) {
        const std::string key = DailyRecord::key(day_of_bar(k), g.field);
        // A day without a key stays empty and gets no text, unlike a stored 0, which does.
        if (!prefs.has_key(key)) continue;
        const float v = DailyRecord::stored_value(prefs, key);
        values[static_cast<size_t>(k)] = v;
        largest = std::max(largest, v);
    }
    const float step = axis_step(ri, largest);
    for (int i = 0; i < kAxisLabels; ++i) set_text(Num[static_cast<size_t>(i)], axis_text(step, i));
    // The full bar height in stored units: a step of 5 minutes gives 6 * 5 * 60 = 1800 seconds, so
    // 1500 seconds fill about 0.83 of the bar. The axis labels run from 0 to 5 steps, one step
    // short of this height.
    const float full = 6.0f * step * per_axis_unit(ri);

    const std::shared_ptr<ws::Sprite>& sprite = g.bar == Bar::Red ? RedBar : g.bar == Bar::Blue ? BlueBar : GreenBar;
    for (int k = 0; k < kDays; ++k) {
        const std::optional<float>& value = values[static_cast<size_t>(k)];
        if (ws::Image* bar = Graph[static_cast<size_t>(k)]) {
            bar->set_fill_amount(value ? std::clamp(*value / full, 0.0f, 1.0f) : 0.0f);
            bar->set_sprite(sprite);
        }
        set_text(Value[static_cast<size_t>(k)], value ? value_text(ri, *value) : std::string());
    }
}

void Graph_Manager::draw_dates() {
    play_once(SFXRolOver);
    for (int k = 0; k < kDays; ++k) {
        const ws::Date day = day_of_bar(k);
        // A year stands under the first column of each year on the page.
        const bool year_begins = k == 0 || (day.month == 1 && day.day == 1);
        // The first column falls back to the single Year label when Years has none for it.
        ws::Text* year = Years[static_cast<size_t>(k)] ? Years[static_cast<size_t>(k)] : (k == 0 ? Year : nullptr);
        // The empty text clears a year left there by the page shown before.
        set_text(year, year_begins ? ws::to_text(day.year) : std::string());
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
    // Uses the same tests as Btn_Prev() and Btn_Next(), after Dayi has moved, so the buttons match
    // what a press would do.
    set_interactable(BtnPrev, can_page_back());
    set_interactable(BtnNext, can_page_forward());
}

void Graph_Manager::play_once(const std::shared_ptr<const ws::AudioClip>& clip) {
    if (Naudio && clip) Naudio->play_one_shot(clip);
}
