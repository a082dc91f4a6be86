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
//           Graph_Manager::TennisS = ReturnCount;  // the sport's own statistic
//           Meter.UI_Display_Arm(world().time(), WC);  // WC: its Watch_Controller
//       }
//   };
//
// The running HUD calls UI_Display_Running(time, speed) instead. The scene
// builder points the four labels at the HUD's texts; any of them may be
// missing. The meter adds each update's kilocalories to Graph_Manager::CalS
// and assigns the active time to Graph_Manager::TimeS, so the records screen
// banks them.
//
// The estimate is the MET formula for a body of 80 kg: one MET burns
// 3.5 ml O2 per kg and minute, 5 kcal per litre, so METs x 1.4 kcal a minute.
// Updates come on the first frame later than each 1 / CalSeg seconds of game
// time (at 60 Hz every 13th frame: 12 frames make exactly 0.2 s, which is not
// later) and each adds exactly 1 / CalSeg seconds' worth, whatever the frame
// rate.

#include <cstdint>

#include "engine/core/time.h"

namespace ws {
class Text;
}
namespace kit {
struct ActivityLabels;
}
class Watch_Controller;

class ActivityMeter {
public:
    static constexpr float kBodyMassKg = 80.0f;
    static constexpr float kUpdatesPerSecond = 5.0f;
    // The hardest efforts measured in people reach about this many METs; it
    // is also the most the watch motion gives within the tilt span of +-10
    // that the sports are made for. A larger (or non-finite) value is no
    // one's motion and must not reach the day's totals.
    static constexpr float kMaxMETs = 20.0f;

    float ActTime = 0.0f;      // active time of this game, seconds
    std::int32_t TimeNum = 0;  // ActTime truncated, for the labels
    float METs = 0.0f;         // MET value of the latest update
    float TpxyA = 0.0f;        // watch motion of this frame (arm sports)
    float Cal = 0.0f;          // kcal added by the latest update
    float CalSum = 0.0f;       // kcal of this game
    float CalTime = 0.0f;      // game time when the next update is due (for reading)
    float CalSeg = 0.0f;       // updates per second, set by Start()

    ws::Text* CalN = nullptr;    // "12.5 Kcal"
    ws::Text* TimeHou = nullptr; // hours of TimeNum
    ws::Text* TimeMin = nullptr; // minutes
    ws::Text* TimeSec = nullptr; // seconds

    // Points the four labels at a HUD's activity block.
    void show_on(const kit::ActivityLabels& labels);

    // When the sport's scene starts.
    void Start() { CalSeg = kUpdatesPerSecond; }

    // Arm sports: the MET value is the watch motion (TpxA + TpyA) / 2 of this
    // frame, under watch control only (touch control: 0); active time runs
    // every frame.
    void UI_Display_Arm(const ws::Time& time, float TpxA, float TpyA);
    // The same with the sport's watch controller (none: no motion).
    void UI_Display_Arm(const ws::Time& time, const Watch_Controller* WC);
    // Running: the MET value comes from the runner's speed; active time runs
    // only while the runner moves.
    void UI_Display_Running(const ws::Time& time, float speed);

    // The kilocalories one update adds at a MET value and update rate.
    static float calories_per_update(float mets, float updates_per_second);
    // The running MET value at a speed: speed / 3 + 3 while moving, else 0.
    static float running_mets(float speed);
    // A MET value as the meter uses it: within 0..kMaxMETs, 0 when not finite.
    static float plausible_mets(float mets);

private:
    // The deadline behind CalTime, kept in the precision of the game clock:
    // as a float it would round differently from the clock after a while and
    // let the 12th frame at 60 Hz count as "after 0.2 s" now and then.
    double next_update_ = 0.0;
    // A frame that reaches the deadline only through the rounding of the
    // frame clock is not later than it.
    static constexpr double kDeadlineSlack = 1e-5;

    void calorie_update(const ws::Time& time, float mets);
    void count_time(const ws::Time& time, bool counting);
};
