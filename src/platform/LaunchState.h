#pragma once
// LaunchState: every value the game keeps for the whole process (the shared
// settings flags and advertisement counters, the pending statistics, the
// control mode, the sports' cross-scene flags, the advertisement service,
// the browser's notice host, the listener volume ...). Each class that the
// design gives a static field keeps it as a reference into this one struct:
//
//   class UI_Manager { public: inline static bool& Test_bool = launch_state().shell.Test_bool; };
//
// so a fresh launch, and every test that mimics one, is one assignment:
// reset_launch_state(). A new static cannot be forgotten by the reset: it has
// no storage of its own. Values here are plain data with their launch values
// as initialisers; nothing here is saved.
//
// It sits in src/platform, below every game module, so that each can reach
// its storage; a module's data that needs a type of its own module holds it
// by pointer to a forward-declared class. One sub-struct per module or sport,
// named after it, each in its own block (sports add theirs at the end).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/math.h"
#include "src/platform/AdService.h"
#include "src/platform/Browser.h"

class orrinAdsManager;
namespace platform {
class AdCard;
}

class Game_Manager;
class ObjectPoll;
class Watch_Controller;

struct LaunchState {
    // src/shell: UI_Manager's settings flags and advertisement counters.
    struct Shell {
        bool Sound_bool = false; // sound is muted
        bool Test_bool = false;  // test mode is on
        bool Stat_bool = false;  // the watch-status overlay is shown
        bool FPS_bool = false;   // the report-rate overlay is shown
        std::int32_t AdPlayCount = 0;
        std::int32_t AdRewardedCount = 0;
        // The palette chosen on the options screen, applied to every screen
        // built afterwards (BG_001, BG_002, Spot_001, Spot_002, Icon_001,
        // Text_001, Text_002); empty name: the house colours.
        std::string paletteName;
        ws::Color paletteColors[7] = {};
    } shell;

    // src/records: Graph_Manager's pending statistics (the running totals the
    // games write) and the bank that adds what they earn to the day.
    struct Records {
        float CalS = 0.0f;      // active kcal of the scene's games so far
        float TimeS = 0.0f;     // active seconds of the game in progress
        float TimeSS = 0.0f;    // carries TimeS while the screen opens
        float RunS = 0.0f;      // metres of the run in progress
        float TennisS = 0.0f;   // returns of the match in progress
        float BoxingS = 0.0f;   // punches of the boxing game in progress
        float BaseballS = 0.0f; // hits of the baseball game in progress
        float BowlingS = 0.0f;  // score of the bowling game in progress
        float GolfS = 0.0f;     // holes of the golf round in progress
        // RecordsBank: per day field (DailyRecord's order), the running total
        // it last read, and what of the increases has not reached the store.
        std::array<float, 8> seen{};
        std::array<float, 8> unbanked{};
        std::array<bool, 8> told_not_finite{}; // one log line per field and game
        long long game_day = 0;                // days since 1970 of the game in progress
        long long commits = 0;                 // the bank's commits to the store so far
        bool game_day_set = false;
        int scene_sport = 0;                      // ActivityMeter::Sport of the loaded scene
        Watch_Controller* scene_watch = nullptr;  // its watch controller (the running meter reads it)
    } records;

    // src/input: the control mode (Watch_Controller::WatchC, ControlMode::WatchC).
    struct Input {
        bool WatchC = false; // the sports are played with the watch
        std::string watch_record_file; // --watch-record: live callbacks are written there
        // Seconds a motion device's link lags, from its calibration; boxing's
        // timing judgement may allow it.
        float motion_timing_offset = 0.0f;
    } input;

    // src/ads: the app's advertisement configuration (AdSettings) and the
    // one orrinAdsManager of the process.
    struct Ads {
        struct Settings {
            std::string gameID = "1642051";
            bool testMode = true;
            std::string regularPlacementId = "video";
            std::string rewardedVideoPlacementId = "rewardedVideo";
            std::int32_t PlayVideoCount = 3;    // finished games before a regular advertisement
            std::int32_t PlayRewardedCount = 2; // rewarded opportunities before a rewarded one
        } settings;
        orrinAdsManager* instance = nullptr;
    } ads;

    // src/platform: the advertisement service and the browser.
    struct Platform {
        struct AdRequest {
            ws::World* world = nullptr;
            int scene_handle = 0; // the scene that asked
            std::string placement;
            platform::ShowOptions options;
        };
        struct AdServiceState {
            bool initialized = false;
            std::string game_id;
            bool test_mode = false;
            std::map<std::string, bool, std::less<>> ready;
            std::map<std::string, bool, std::less<>> fail_on_show;
            float ad_length = 5.0f;
            float skip_after = 0.0f; // seconds before Skip is offered
            platform::AdCard* card = nullptr;
            std::function<void(platform::ShowResult)> callback;
            std::deque<AdRequest> waiting; // shows asked for while a card is up
        } ad_service;
        struct BrowserState {
            std::string notice_host{platform::Browser::kDefaultNoticeHost};
            platform::Browser::Opener opener; // a stand-in for the desktop's opener (tests)
        } browser;
    } platform;

    // engine: the listener volume, kept here through AudioListener::keep_volume_in.
    struct Engine {
        float listener_volume = ws::AudioListener::kLaunchVolume;
    } engine;

    // Viewer mode: the two gaze-dwell menus' selections.
    struct Vr {
        struct Dwell {
            bool Hover_MB = false;   // the gaze rests on one of the menu's sport buttons
            std::int32_t ShotSN = 0; // the selected sport index
        };
        Dwell menu;    // Hover_Main / Hover_RBtn
        Dwell preview; // Hover_Main_View / Hover_View
    } vr;

    // src/sports/tennis
    struct Tennis {
        float ReadyTime = 0.0f; // Load_Text_Tennis: seconds left on the countdown
    } tennis;

    // src/sports/arcade_tennis
    struct ArcadeTennis {
        bool unreadable = false; // the tour's save file could not be read this launch: it is not written over
    } arcade_tennis;

    // src/sports/bowling
    struct Bowling {
        int FinalScore = 0;     // PinSetterControl: the last finished game's score
        bool goNext = false;    // Bowling_Controller: the next panel is asked for
        bool ResetAble = false; // Bowling_Controller: leaving holds the throw cycle
    } bowling;

    // Running: the living mission manager (kept across scene loads).
    struct Running {
        Game_Manager* GM = nullptr;
        // The latest run of this launch, for the run menu: its metres, its
        // coins and the runner that ran it (whose bonus its reward gets).
        bool hasLastRun = false;
        float lastRunMetres = 0.0f;
        int lastRunCoins = 0;
        int lastRunner = 0;
        std::vector<std::string> saveFileNotes; // the save file's problems said, so each is said once
        std::string saveJson, saveText;         // the save file's text, built in kept storage
    } running;
    // Boxing: what every note shares, and the note pool they return to.
    struct Boxing {
        int Call = 0;             // Note::Call, the kind of the punch being judged
        float noteSpeed = 0.0f;   // Note::noteSpeed, canvas units a second
        ObjectPoll* instance = nullptr; // ObjectPoll::instance, while its scene lives
    } boxing;
};

inline LaunchState& launch_state() {
    static LaunchState state;
    // The engine knows nothing of the game: it is told where the volume lives.
    static const bool volume_kept = (ws::AudioListener::keep_volume_in(&state.engine.listener_volume), true);
    (void)volume_kept;
    return state;
}

// Puts every launch value back as a fresh launch has it.
inline void reset_launch_state() { launch_state() = LaunchState{}; }
