#pragma once
// RecordsBank: adds what the games earn to the day's record in the
// preference store as they are played, so that no game waits for a visit to
// the records screen (and none is lost with the process).
//
// The games keep writing the running totals of the game in progress into
// the pending statistics of Graph_Manager (the meter's CalS and TimeS, a
// sport's TennisS, RunS ...), assigned every frame. The bank reads them at
// the end of every frame and adds to the day what each grew by since it last
// read it. A total that drops is a new game that started again from 0: its
// value is new, and the bank goes on from it, so a second game never wipes
// the first.
//
// It commits (one transaction, every field of the day) when a scene is left,
// when the game stops under a pause, a covering panel, an end card or an
// advertisement (time scale 0), when the app is paused or sent to the
// background, when it quits, and when the world ends. Between those points
// a frame only compares numbers, so a steady frame allocates nothing: a
// killed process loses at most the game in progress.
//
// A game banks into the day it began on (the scene it is played in was
// entered, or its running total started again): a game across midnight
// stays on its day, and a later visit to the records screen moves nothing.
//
// The bank is a system of the world (added with the records screen's
// scenes). It also tells the activity meters which sport the loaded scene
// is and where its watch controller is. For tests of midnight, the
// environment variable WRISTSPORTS_FIXED_CLOCK ("2024-03-07T23:59:30") fixes
// the local clock at that time when the world starts; it then runs with the
// frame clock.

#include <string>
#include <string_view>

#include "engine/core/system.h"
#include "engine/core/weak_ref.h"
#include "engine/format/date.h"

class Watch_Controller;
class Records_Keeper;

class RecordsBank : public ws::System {
public:
    static constexpr const char* kFixedClockVariable = "WRISTSPORTS_FIXED_CLOCK";

    explicit RecordsBank(ws::World& world);
    ~RecordsBank() override;
    RecordsBank(const RecordsBank&) = delete;
    RecordsBank& operator=(const RecordsBank&) = delete;

    std::string_view system_name() const override { return "RecordsBank"; }
    void frame_begin(ws::World& world) override;
    void frame_end(ws::World& world) override;
    void on_scene_loaded(ws::World& world, const std::string& scene_name) override;

    // Reads the pending statistics and keeps what they grew by.
    static void observe();
    // Adds what was kept to the game's day and commits the store; false when
    // there was nothing to add or the commit failed (the amounts then wait
    // for the next commit).
    static bool bank();
    // observe() then bank(): everything the games have written so far.
    static bool bank_now();
    // How many commits the bank has made this launch (frames that make one
    // sync the store to disk).
    static long long commits();
    // A scene's first frame: a new game, from today.
    static void begin_game();
    // Banks everything, then sets the pending statistics to 0 (the records
    // screen does, as it opens).
    static void clear_pending();
    // The day the game in progress banks into.
    static ws::Date game_day();

private:
    ws::World& world_;
    ws::WeakRef<Watch_Controller> watch_;
    ws::WeakRef<Records_Keeper> keeper_;
    bool held_ = false;        // the last frame ended with the game stopped
    bool clock_fixed_ = false; // this bank set the local clock

    void fix_clock_from_environment();
    void keep_watch_on_pauses(ws::World& world);
};
