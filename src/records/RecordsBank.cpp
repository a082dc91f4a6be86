#include "src/records/RecordsBank.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/LaunchState.h"
#include "src/records/ActivityMeter.h"
#include "src/records/DailyRecord.h"
#include "src/records/Records_Keeper.h"

namespace {

using Records = LaunchState::Records;

// The pending statistics in the order of the day's fields.
std::array<float*, DailyRecord::kFieldCount> pending(Records& r) {
    return {&r.CalS, &r.TimeS, &r.RunS, &r.TennisS, &r.BoxingS, &r.BaseballS, &r.BowlingS, &r.GolfS};
}

bool nothing_unbanked(const Records& r) {
    for (const float v : r.unbanked) {
        if (v != 0.0f) return false;
    }
    return true;
}

void start_day_today(Records& r) {
    r.game_day = ws::Date::today().days();
    r.game_day_set = true;
}

} // namespace

RecordsBank::RecordsBank(ws::World& world) : world_(world) { fix_clock_from_environment(); }

RecordsBank::~RecordsBank() {
    // The end of the run (a quit, the last frame, a closed window): the game
    // in progress is kept too.
    bank_now();
    if (clock_fixed_) ws::set_local_clock({});
}

void RecordsBank::fix_clock_from_environment() {
    const char* text = std::getenv(kFixedClockVariable);
    if (!text || !*text) return;
    const std::optional<ws::DateTime> start = ws::DateTime::parse(text);
    if (!start) {
        ws::Log::error(std::string("Records: ") + kFixedClockVariable + " is not a local time like 2024-03-07T23:59:30 (" +
                       ws::Log::excerpt(text) + "); the machine's clock is used");
        return;
    }
    const ws::World* world = &world_;
    ws::set_local_clock([start = *start, world] { return start.plus_seconds(world->time().unscaled_time); });
    clock_fixed_ = true;
}

void RecordsBank::frame_begin(ws::World&) {
    // The running meter reads the scene's watch controller; gone, it reads none.
    launch_state().records.scene_watch = watch_.get();
}

void RecordsBank::frame_end(ws::World& world) {
    observe();
    const bool held = world.time().time_scale <= 0.0f || world.application_paused();
    if (held && !held_) bank();
    held_ = held;
    if (world.quit_requested()) bank();
}

void RecordsBank::on_scene_loaded(ws::World& world, const std::string& scene_name) {
    // The scene that has gone wrote its last frame before the load. Its
    // totals stay readable (a result screen shows them); the bank goes on
    // from them, and a new game that starts again from 0 is new.
    bank_now();
    begin_game();
    Records& r = launch_state().records;
    r.scene_sport = static_cast<int>(ActivityMeter::sport_of_scene(scene_name));
    watch_ = world.find_object_of_type<Watch_Controller>(true);
    r.scene_watch = watch_.get();
    held_ = false;
    keep_watch_on_pauses(world);
}

void RecordsBank::keep_watch_on_pauses(ws::World& world) {
    if (keeper_) return;
    ws::GameObject& object = world.create_object(Records_Keeper::kObjectName);
    world.mark_survive_load(object);
    keeper_ = &object.add_component<Records_Keeper>();
}

void RecordsBank::observe() {
    Records& r = launch_state().records;
    const auto values = pending(r);
    bool restarted = false;
    for (size_t f = 0; f < values.size(); ++f) {
        const float v = *values[f];
        if (std::isfinite(v) && v < r.seen[f]) restarted = true;
    }
    if (restarted) {
        // A new game: what the last one earned stays on its day.
        const ws::Date today = ws::Date::today();
        if (!r.game_day_set || today.days() != r.game_day) {
            bank();
            start_day_today(r);
        }
    }
    for (size_t f = 0; f < values.size(); ++f) {
        const float v = *values[f];
        if (!std::isfinite(v)) {
            // A total that is only ever added to would stay broken for good.
            if (!r.told_not_finite[f]) {
                r.told_not_finite[f] = true;
                ws::Log::error("Records: the game's " + std::string(DailyRecord::kSuffixes[f]) +
                               " total is not a number; it is not banked");
            }
            continue;
        }
        const float grown = v < r.seen[f] ? std::max(v, 0.0f) : v - r.seen[f];
        r.seen[f] = v;
        if (grown > 0.0f) r.unbanked[f] += grown;
    }
}

long long RecordsBank::commits() { return launch_state().records.commits; }

bool RecordsBank::bank() {
    Records& r = launch_state().records;
    if (nothing_unbanked(r)) return false;
    if (!r.game_day_set) start_day_today(r);
    ws::Preferences& prefs = ws::Preferences::current();
    const ws::Date day = ws::Date::from_days(r.game_day);
    for (int f = 0; f < DailyRecord::kFieldCount; ++f) {
        const std::string key = DailyRecord::key(day, static_cast<DailyRecord::Field>(f));
        const float stored = DailyRecord::stored_value(prefs, key);
        const float sum = stored + r.unbanked[static_cast<size_t>(f)];
        if (!std::isfinite(sum)) {
            ws::Log::error("Records: " + key + " would become " + std::to_string(sum) +
                           "; the amount is not banked");
            prefs.set_float(key, stored);
            continue;
        }
        // Every field of the day is written, 0 where nothing was earned: a
        // day that was played on has all eight.
        prefs.set_float(key, sum);
    }
    // One line a commit (never a steady frame's), which says what was added.
    std::string line = "Records: banked into " + day.yyyymmdd() + ":";
    for (int f = 0; f < DailyRecord::kFieldCount; ++f) {
        line += " " + std::string(DailyRecord::kSuffixes[f]) + "+" + ws::to_text(r.unbanked[static_cast<size_t>(f)]);
    }
    ws::Log::debug(line);
    // What a failed commit could not write stays in the store, marked for
    // the next one.
    r.unbanked = {};
    ++r.commits;
    return prefs.save();
}

bool RecordsBank::bank_now() {
    observe();
    return bank();
}

void RecordsBank::begin_game() {
    Records& r = launch_state().records;
    r.told_not_finite = {};
    start_day_today(r);
}

void RecordsBank::clear_pending() {
    bank_now();
    Records& r = launch_state().records;
    for (float* v : pending(r)) *v = 0.0f;
    r.TimeSS = 0.0f;
    r.seen = {};
}

ws::Date RecordsBank::game_day() {
    const Records& r = launch_state().records;
    return r.game_day_set ? ws::Date::from_days(r.game_day) : ws::Date::today();
}
