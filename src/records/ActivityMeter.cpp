#include "src/records/ActivityMeter.h"

#include "src/kit/hud.h"

#include <algorithm>
#include <cmath>

#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "src/platform/SceneNames.h"
#include "src/records/Graph_Manager.h"

namespace {

void set_label(ws::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

using Sport = ActivityMeter::Sport;

// The published values behind each row are in docs/records-and-ads.md.
constexpr std::array<ActivityMeter::MetRow, 7> kMetTable = {{
    {Sport::None, "other", ActivityMeter::kLightPlayMETs, 2.0f, 3.8f},
    {Sport::Running, "running", ActivityMeter::kLightPlayMETs, 4.5f, 9.8f},
    {Sport::Tennis, "tennis", ActivityMeter::kLightPlayMETs, 3.0f, 7.3f},
    {Sport::Boxing, "boxing", ActivityMeter::kLightPlayMETs, 4.5f, 7.8f},
    {Sport::Baseball, "baseball", ActivityMeter::kLightPlayMETs, 3.0f, 5.0f},
    {Sport::Bowling, "bowling", ActivityMeter::kLightPlayMETs, 2.0f, 3.8f},
    {Sport::Golf, "golf", ActivityMeter::kLightPlayMETs, 2.0f, 4.8f},
}};

// A wrist sample as the meter counts it: within what one report can carry.
float plausible_motion(float motion) {
    return std::isfinite(motion) ? std::clamp(motion, 0.0f, ActivityMeter::kMaxTiltChange) : 0.0f;
}

} // namespace

const std::array<ActivityMeter::MetRow, 7>& ActivityMeter::met_table() { return kMetTable; }

const ActivityMeter::MetRow& ActivityMeter::met_row(Sport sport) {
    for (const MetRow& row : kMetTable) {
        if (row.sport == sport) return row;
    }
    return kMetTable[0];
}

ActivityMeter::Sport ActivityMeter::sport_of_scene(std::string_view scene_name) {
    struct Named {
        const char* scene;
        Sport sport;
    };
    static constexpr Named kScenes[] = {
        {scene_names::kRunning, Sport::Running},   {scene_names::kRunningAlias, Sport::Running},
        {scene_names::kTennis, Sport::Tennis},     {scene_names::kBoxing, Sport::Boxing},
        {scene_names::kBaseball, Sport::Baseball}, {scene_names::kBowling, Sport::Bowling},
        {scene_names::kGolf, Sport::Golf},         {scene_names::kTennisTourMatch, Sport::Tennis},
    };
    for (const Named& n : kScenes) {
        if (scene_name == n.scene) return n.sport;
    }
    return Sport::None;
}

float ActivityMeter::active_calories_per_update(float mets, float weight_kg, float updates_per_second) {
    if (updates_per_second <= 0.0f) return 0.0f; // a meter that was never started
    const float active_kcal_per_minute = (mets - 1.0f) * 3.5f * weight_kg / 200.0f;
    return std::max(0.0f, active_kcal_per_minute) / (updates_per_second * 60.0f);
}

float ActivityMeter::watch_mets(const MetRow& row, float motion) {
    const float m = plausible_motion(motion);
    float mets = row.light;
    if (m <= kTypicalMotion) {
        mets = row.light + (row.typical - row.light) * (m / kTypicalMotion);
    } else {
        const float t = std::min(1.0f, (m - kTypicalMotion) / (kVigorousMotion - kTypicalMotion));
        mets = row.typical + (row.ceiling - row.typical) * t;
    }
    return plausible_mets(mets);
}

float ActivityMeter::plausible_mets(float mets) {
    return std::isfinite(mets) ? std::clamp(mets, kMinMETs, kMaxMETs) : kMinMETs;
}

float ActivityMeter::body_weight(const ws::Preferences& prefs) {
    if (!prefs.has_key(kBodyWeightKey)) return kDefaultBodyWeightKg;
    const float kg = prefs.get_float(kBodyWeightKey);
    if (!std::isfinite(kg) || kg <= 0.0f) return kDefaultBodyWeightKg;
    return std::clamp(kg, kMinBodyWeightKg, kMaxBodyWeightKg);
}

void ActivityMeter::show_on(const kit::ActivityLabels& labels) {
    CalN = labels.CalN;
    TimeHou = labels.TimeHou;
    TimeMin = labels.TimeMin;
    TimeSec = labels.TimeSec;
}

void ActivityMeter::Start() {
    CalSeg = kUpdatesPerSecond;
    sport = static_cast<Sport>(launch_state().records.scene_sport);
    BodyWeight = body_weight(ws::Preferences::current());
}

void ActivityMeter::UI_Display_Arm(const ws::Time& time, float TpxA, float TpyA) {
    TpxyA = (TpxA + TpyA) * 0.5f;
    calorie_update(time, TpxyA, true);
    count_time(time, true);
}

void ActivityMeter::UI_Display_Arm(const ws::Time& time, const Watch_Controller* WC) {
    UI_Display_Arm(time, WC ? WC->TpxA : 0.0f, WC ? WC->TpyA : 0.0f);
}

void ActivityMeter::UI_Display_Running(const ws::Time& time, float speed) {
    sport = Sport::Running;
    const Watch_Controller* wc = launch_state().records.scene_watch;
    TpxyA = wc ? (wc->TpxA + wc->TpyA) * 0.5f : 0.0f;
    const bool running = speed > 0.0f; // false for NaN too
    calorie_update(time, TpxyA, running);
    count_time(time, running);
}

float ActivityMeter::play_mets(float motion_sample) {
    // Under touch control a watch may still be worn and reporting; its
    // motion is not the game being played: light play.
    if (!Watch_Controller::WatchC) return kLightPlayMETs;
    const float k = CalSeg > 0.0f ? std::min(1.0f, 1.0f / (CalSeg * kMotionSeconds)) : 1.0f;
    Motion += (plausible_motion(motion_sample) - Motion) * k;
    return watch_mets(met_row(sport), Motion);
}

void ActivityMeter::calorie_update(const ws::Time& time, float motion_sample, bool playing) {
    const double now = time.time;
    if (!(now > next_update_ + kDeadlineSlack)) return;
    // A runner who waits or has fallen is at rest: nothing above it.
    METs = playing ? play_mets(motion_sample) : kMinMETs;
    Cal = active_calories_per_update(METs, BodyWeight, CalSeg);
    CalSum += Cal;
    Graph_Manager::CalS += Cal;
    set_label(CalN, ws::format_number(CalSum, "N1") + " Kcal");
    // A meter that was never started (CalSeg 0) updates every frame rather
    // than dividing by zero; it adds nothing then.
    next_update_ = now + (CalSeg > 0.0f ? 1.0 / CalSeg : 0.0);
    CalTime = static_cast<float>(next_update_);
}

namespace {

// 0..99 as two digits ("07"); short enough to stay in the string's own room.
std::string two_digits(std::int32_t n) {
    const char text[2] = {static_cast<char>('0' + (n / 10) % 10), static_cast<char>('0' + n % 10)};
    return std::string(text, 2);
}

} // namespace

void ActivityMeter::count_time(const ws::Time& time, bool counting) {
    // The scaled frame time: nothing while the game is paused or covered.
    if (counting) ActTime += time.delta_time;
    TimeNum = static_cast<std::int32_t>(ActTime);
    Graph_Manager::TimeS = ActTime;
    // A clock reads 0:00:58: minutes and seconds always two digits.
    set_label(TimeHou, ws::to_text(TimeNum / 3600));
    set_label(TimeMin, two_digits((TimeNum % 3600) / 60));
    set_label(TimeSec, two_digits(TimeNum % 60));
}
