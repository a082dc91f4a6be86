#include "src/records/ActivityMeter.h"

#include "src/kit/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/records/Graph_Manager.h"

namespace {

void set_label(ws::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

float ActivityMeter::calories_per_update(float mets, float updates_per_second) {
    if (updates_per_second <= 0.0f) return 0.0f; // a meter that was never started
    const float kcal_per_minute = mets * 3.5f * kBodyMassKg * 5.0f / 1000.0f;
    return kcal_per_minute * 1.0f / (updates_per_second * 60.0f);
}

float ActivityMeter::running_mets(float speed) { return speed > 0.0f ? speed / 3.0f + 3.0f : 0.0f; }

float ActivityMeter::plausible_mets(float mets) {
    return std::isfinite(mets) ? std::clamp(mets, 0.0f, kMaxMETs) : 0.0f;
}

void ActivityMeter::show_on(const kit::ActivityLabels& labels) {
    CalN = labels.CalN;
    TimeHou = labels.TimeHou;
    TimeMin = labels.TimeMin;
    TimeSec = labels.TimeSec;
}

void ActivityMeter::UI_Display_Arm(const ws::Time& time, float TpxA, float TpyA) {
    TpxyA = (TpxA + TpyA) * 0.5f;
    // Under touch control a watch may still be worn and reporting; its motion
    // is not the game being played, so it burns nothing here.
    calorie_update(time, Watch_Controller::WatchC ? plausible_mets(TpxyA) : 0.0f);
    count_time(time, true);
}

void ActivityMeter::UI_Display_Arm(const ws::Time& time, const Watch_Controller* WC) {
    UI_Display_Arm(time, WC ? WC->TpxA : 0.0f, WC ? WC->TpyA : 0.0f);
}

void ActivityMeter::UI_Display_Running(const ws::Time& time, float speed) {
    calorie_update(time, plausible_mets(running_mets(speed)));
    count_time(time, speed > 0.0f);
}

void ActivityMeter::calorie_update(const ws::Time& time, float mets) {
    const double now = time.time;
    if (!(now > next_update_ + kDeadlineSlack)) return;
    METs = mets;
    Cal = calories_per_update(METs, CalSeg);
    CalSum += Cal;
    Graph_Manager::CalS += Cal;
    set_label(CalN, ws::format_number(CalSum, "N1") + " Kcal");
    // A meter that was never started (CalSeg 0) updates every frame rather
    // than dividing by zero; it adds nothing then.
    next_update_ = now + (CalSeg > 0.0f ? 1.0 / CalSeg : 0.0);
    CalTime = static_cast<float>(next_update_);
}

void ActivityMeter::count_time(const ws::Time& time, bool counting) {
    if (counting) ActTime += time.delta_time;
    TimeNum = static_cast<std::int32_t>(ActTime);
    Graph_Manager::TimeS = ActTime;
    set_label(TimeHou, ws::to_text(TimeNum / 3600));
    set_label(TimeMin, ws::to_text((TimeNum % 3600) / 60));
    set_label(TimeSec, ws::to_text(TimeNum % 60));
}
