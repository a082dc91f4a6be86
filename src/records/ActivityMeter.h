#pragma once
// ActivityMeter: the active-time and calorie meter every sport carries.
//
// A sport controller holds one as a public member and runs it once a frame
// from the end of its display routine UI_Display:
//
//   class Tennis_Controller : public ws::Behaviour {
//   public:
//       ActivityMeter Meter;                   // Meter.ActTime, Meter.CalSum ...
//       void start() override { Meter.Start(); ... }
//       void UI_Display() {
//           Graph_Manager::TennisS = ReturnCount;  // the game's running total
//           Meter.UI_Display_Arm(world().time(), WC);  // WC: its Watch_Controller
//       }
//   };
//
// The running HUD calls UI_Display_Running(time, speed) instead. The scene
// builder points the four labels at the HUD's texts; any of them may be
// missing. The meter adds each update's kilocalories to Graph_Manager::CalS
// and assigns the active time to Graph_Manager::TimeS; the records bank adds
// what they grow by to the day (RecordsBank.h).
//
// Calories are ACTIVE kilocalories, the energy above rest, as fitness
// trackers count them: (METs - 1) x 3.5 ml O2 per kg and minute x the
// player's body weight x 5 kcal per litre, that is
// (METs - 1) x 3.5 x weight x minutes / 200. The MET value follows the
// player's effort, never the figure on screen: light play by touch or keys
// in every sport (kLightPlayMETs); under watch control it grows with the
// wrist's measured motion from that, through the sport's motion-game value
// at typical vigour, to its real-sport value at the most vigorous (the
// table in docs/records-and-ads.md, with the published source of each
// value). Which sport is the scene's: the records bank names it when the
// scene loads, so no sport says it.
//
// Updates come on the first frame later than each 1 / CalSeg seconds of game
// time (at 60 Hz every 13th frame: 12 frames make exactly 0.2 s, which is not
// later) and each adds exactly 1 / CalSeg seconds' worth, whatever the frame
// rate. Only scaled game time counts: a paused or covered game (time scale 0)
// adds neither time nor calories.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/time.h"

namespace ws {
class Text;
class Preferences;
}
namespace kit {
struct ActivityLabels;
}
class Watch_Controller;

class ActivityMeter {
public:
    static constexpr float kDefaultBodyWeightKg = 80.0f;
    static constexpr float kMinBodyWeightKg = 30.0f;
    static constexpr float kMaxBodyWeightKg = 250.0f;
    // The preference the options screen keeps the player's weight in (kg).
    static constexpr const char* kBodyWeightKey = "BodyWeight";
    static constexpr float kUpdatesPerSecond = 5.0f;
    // No sustained human effort is outside this range; a value outside it (or
    // not finite) is no one's motion and must not reach the day's totals.
    static constexpr float kMinMETs = 1.0f;
    static constexpr float kMaxMETs = 20.0f;
    // Standing light video-game play: touch and key play of every sport.
    static constexpr float kLightPlayMETs = 1.5f;
    // The wrist's motion, as the mean change of tilt per report (the
    // protocol's steady 20 reports a second; a unit is ten degrees): an arm
    // that swings about +-5 units once a second reads as typical play, one
    // that swings +-7.5 units three times a second as the most vigorous.
    static constexpr float kTypicalMotion = 0.5f;
    static constexpr float kVigorousMotion = 2.25f;
    // The motion is smoothed over about this many seconds: energy follows
    // effort over a while, not report by report.
    static constexpr float kMotionSeconds = 3.0f;
    // The largest change one report can carry (the tilt span is +-18).
    static constexpr float kMaxTiltChange = 36.0f;

    enum class Sport { None, Running, Tennis, Boxing, Baseball, Bowling, Golf };
    // A sport's MET values: light play, typical motion-game play, and the
    // real sport (the ceiling).
    struct MetRow {
        Sport sport;
        std::string_view name;
        float light, typical, ceiling;
    };
    static const std::array<MetRow, 7>& met_table();
    static const MetRow& met_row(Sport sport);
    // The sport of a scene by its name (None for a screen that is no sport).
    static Sport sport_of_scene(std::string_view scene_name);

    float ActTime = 0.0f;      // active time of this game, seconds
    std::int32_t TimeNum = 0;  // ActTime truncated, for the labels
    float METs = 0.0f;         // MET value of the latest update
    float TpxyA = 0.0f;        // watch motion of this frame
    float Cal = 0.0f;          // active kcal added by the latest update
    float CalSum = 0.0f;       // active kcal of this game
    float CalTime = 0.0f;      // game time when the next update is due (for reading)
    float CalSeg = 0.0f;       // updates per second, set by Start()
    float Motion = 0.0f;       // the smoothed wrist motion the MET value follows
    float BodyWeight = kDefaultBodyWeightKg; // kg, read by Start()
    Sport sport = Sport::None; // the scene's, read by Start(); running: always Running

    ws::Text* CalN = nullptr;    // "12.5 Kcal"
    ws::Text* TimeHou = nullptr; // hours of TimeNum
    ws::Text* TimeMin = nullptr; // minutes
    ws::Text* TimeSec = nullptr; // seconds

    // Points the four labels at a HUD's activity block.
    void show_on(const kit::ActivityLabels& labels);

    // When the sport's scene starts: the update rate, the scene's sport and
    // the player's body weight.
    void Start();

    // Arm sports: the wrist's motion is (TpxA + TpyA) / 2 of this frame,
    // counted under watch control only; active time runs every frame.
    void UI_Display_Arm(const ws::Time& time, float TpxA, float TpyA);
    // The same with the sport's watch controller (none: no motion).
    void UI_Display_Arm(const ws::Time& time, const Watch_Controller* WC);
    // Running: time and calories count while the runner moves; the wrist's
    // motion comes from the scene's watch controller.
    void UI_Display_Running(const ws::Time& time, float speed);

    // The active kilocalories one update adds at a MET value, body weight
    // and update rate.
    static float active_calories_per_update(float mets, float weight_kg, float updates_per_second);
    // The MET value of watch play at a smoothed wrist motion.
    static float watch_mets(const MetRow& row, float motion);
    // A MET value within kMinMETs..kMaxMETs; non-finite: rest.
    static float plausible_mets(float mets);
    // The stored body weight: missing, not a number or not positive: the
    // default; else within the sane range.
    static float body_weight(const ws::Preferences& prefs);

private:
    // The deadline behind CalTime, kept in the precision of the game clock:
    // as a float it would round differently from the clock after a while and
    // let the 12th frame at 60 Hz count as "after 0.2 s" now and then.
    double next_update_ = 0.0;
    // A frame that reaches the deadline only through the rounding of the
    // frame clock is not later than it.
    static constexpr double kDeadlineSlack = 1e-5;

    float play_mets(float motion_sample);
    void calorie_update(const ws::Time& time, float motion_sample, bool playing);
    void count_time(const ws::Time& time, bool counting);
};
