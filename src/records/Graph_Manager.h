#pragma once
// Graph_Manager: the records screen ("02_Record"). When the screen opens it
// banks the pending statistics of the latest games into today's eight day
// totals and commits the store; then it draws one of eight bar graphs over
// nine days, today at the right, and pages back and forth by nine days.
//
// The pending statistics are static: every sport writes them while it runs
// and they wait here, across scene loads, until the screen banks them.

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

    // Pending statistics (kept in the launch state), 0 at launch and after each banking.
    inline static float& CalS = launch_state().records.CalS; // kcal of every game since the last banking
    inline static float& TimeS = launch_state().records.TimeS; // active seconds of the latest game
    inline static float& TimeSS = launch_state().records.TimeSS; // carries TimeS while the screen banks
    inline static float& RunS = launch_state().records.RunS; // metres of the latest run
    inline static float& TennisS = launch_state().records.TennisS; // returns of the latest tennis match
    inline static float& BoxingS = launch_state().records.BoxingS; // punches of the latest boxing game
    inline static float& BaseballS = launch_state().records.BaseballS; // hits of the latest baseball game
    inline static float& BowlingS = launch_state().records.BowlingS; // score of the latest bowling game
    inline static float& GolfS = launch_state().records.GolfS; // holes of the latest golf round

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
    ws::Text* Year = nullptr;                // year of the rightmost day
    ws::Text* Value_name = nullptr;          // the unit of the graph shown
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

    // Adds the pending statistics to the day's totals, commits the store and
    // clears them.
    static void bank_pending(const ws::Date& day);
    // "1:2:5" for 3725 seconds.
    static std::string time_text(float seconds);
    // The weekday colour of the date and weekday labels.
    static ws::Color weekday_color(const ws::Date& day);
    // The text under each bar for graph `ri`.
    static std::string value_text(int ri, float value);

private:
    void draw(int ri);
    void draw_dates();
    void redraw();
    void play_once(const std::shared_ptr<const ws::AudioClip>& clip);
    ws::Date day_of_bar(int k) const { return DV.add_days(Dayi - (kDays - 1) + k); }
    bool can_page_back() const { return DV.add_days(Dayi).year > kFirstYear; }
    bool can_page_forward() const { return Dayi < 0; }
};
