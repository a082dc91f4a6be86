#pragma once
// Graph_Manager: the records screen ("02_Record"). It shows the day totals
// of the preference store as one of eight bar graphs over nine days, today
// at the right, and pages back and forth by nine days. Each graph's scale
// fits the largest value of the page, with round steps.
//
// The pending statistics are static: every sport writes the running totals
// of its game in progress into them, and the records bank (RecordsBank.h)
// adds what they grow by to the day as the game is played. The screen banks
// nothing of its own: what it shows is the store.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"
#include "engine/core/math.h"
#include "engine/format/date.h"
#include "src/records/DailyRecord.h"

namespace ws {
class Text;
class Image;
class AudioSource;
class AudioClip;
struct Sprite;
}

class Graph_Manager : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Graph_Manager"; }

    // Pending statistics (kept in the launch state): the running totals of
    // the games in progress, 0 at launch and whenever a scene loads.
    inline static float& CalS = launch_state().records.CalS; // active kcal of the scene's games
    inline static float& TimeS = launch_state().records.TimeS; // active seconds of the game in progress
    inline static float& TimeSS = launch_state().records.TimeSS; // carries TimeS while the screen opens
    inline static float& RunS = launch_state().records.RunS; // metres of the run in progress
    inline static float& TennisS = launch_state().records.TennisS; // returns of the match in progress
    inline static float& BoxingS = launch_state().records.BoxingS; // punches of the boxing game in progress
    inline static float& BaseballS = launch_state().records.BaseballS; // hits of the baseball game in progress
    inline static float& BowlingS = launch_state().records.BowlingS; // score of the bowling game in progress
    inline static float& GolfS = launch_state().records.GolfS; // holes of the golf round in progress

    static constexpr int kDays = 9;
    static constexpr int kAxisLabels = 6;
    static constexpr int kGraphs = 8;
    // Paging back stops once the rightmost day lies in this year or before.
    static constexpr int kFirstYear = 2016;

    // Scene data.
    std::array<ws::Image*, kDays> Graph{};   // the bars, oldest day first
    std::array<ws::Text*, kDays> Date{};     // "3/7" under each bar
    std::array<ws::Text*, kDays> Week{};     // "Thu" under each bar
    std::array<ws::Text*, kDays> Value{};    // the value above each bar
    std::array<ws::Text*, kAxisLabels> Num{}; // the value axis, bottom first
    std::array<ws::Text*, kDays> Years{};    // under each column: its year, where a year begins on the page
    ws::Text* Year = nullptr;                // the first column's year (Years[0])
    ws::Text* Value_name = nullptr;          // the unit of the graph shown
    ws::Text* Caption = nullptr;             // what the graph shown counts
    std::array<ws::GameObject*, kGraphs> ActBtn{}; // tab highlights (the gaze tabs switch them)
    ws::GameObject* BtnPrev = nullptr;
    ws::GameObject* BtnNext = nullptr;
    std::shared_ptr<ws::Sprite> BlueBar, RedBar, GreenBar;
    std::shared_ptr<const ws::AudioClip> BGM_Graph, SFXBtnClick, SFXRolOver;
    ws::GameObject* TxtStat = nullptr; // not used by this screen
    ws::GameObject* TxtFps = nullptr;  // not used by this screen

    // State of the visit.
    ws::Date DV;              // today, fixed when the screen is created
    std::int32_t Dayi = 0;    // day offset of the rightmost bar, 0 or negative
    std::int32_t Ri = 0;      // graph shown, 0..7
    ws::AudioSource* Naudio = nullptr;

    void awake() override;
    void start() override;
    void update() override;

    // The eight graphs.
    void Cal_UI();
    void Time_UI();
    void Running_UI();
    void Tennis_UI();
    void Boxing_UI();
    void Baseball_UI();
    void Bowling_UI();
    void Golf_UI();
    // Paging by nine days.
    void Btn_Prev();
    void Btn_Next();
    // The screen's on-screen way back (the back key's twin): click, then the
    // home menu.
    void Btn_Back();

    // "1:2:5" for 3725 seconds.
    static std::string time_text(float seconds);
    // The weekday colour of the date and weekday labels.
    static ws::Color weekday_color(const ws::Date& day);
    // The text under each bar for graph `ri`.
    static std::string value_text(int ri, float value);
    // The axis step of graph `ri` for a page whose largest stored value is
    // `largest`: the smallest round step (1, 2 or 5 times a power of ten, in
    // the axis unit: minutes for time) whose six steps hold it, and never
    // below the graph's finest step.
    static float axis_step(int ri, float largest);
    // An axis label: i steps, with a decimal where the step has one.
    static std::string axis_text(float step, int i);

private:
    void draw(int ri);
    void draw_dates();
    void redraw();
    void play_once(const std::shared_ptr<const ws::AudioClip>& clip);
    ws::Date day_of_bar(int k) const { return DV.add_days(Dayi - (kDays - 1) + k); }
    bool can_page_back() const { return DV.add_days(Dayi).year > kFirstYear; }
    bool can_page_forward() const { return Dayi < 0; }
};
