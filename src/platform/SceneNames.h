#pragma once
// The names of the game's scenes and the way each is opened: sports through
// the scene transition, every menu and result screen by a direct load. The
// scene builders of each module register under these names; a name
// without a builder yet loads nothing (the engine logs an error).

#include <array>
#include <string_view>

namespace scene_names {

inline constexpr const char* kLogo = "00_Logo";
inline constexpr const char* kTitle = "title";         // loaded by the logo
inline constexpr const char* kTitleAlias = "0_Title";  // UI_Manager.Main_Title; the same scene
inline constexpr const char* kHomeMenu = "01_Home_Menu";
inline constexpr const char* kHomeOption = "01_Home_Option";
inline constexpr const char* kRecord = "02_Record";
inline constexpr const char* kRunning = "Running_P3";
inline constexpr const char* kRunningAlias = "Running_p3"; // the running menu's name for it
inline constexpr const char* kTennis = "Tennis_P3";
inline constexpr const char* kBoxing = "Boxing_P2";
inline constexpr const char* kBaseball = "Baseball_P1";
inline constexpr const char* kBowling = "Bowling_P1";
inline constexpr const char* kGolf = "Golf_P1";
inline constexpr const char* kRunningResult = "Running_Result";
inline constexpr const char* kTennisResult = "Tennis_Result";
inline constexpr const char* kTennisTour = "Tennis_Tour";              // the arcade tour's lobby
inline constexpr const char* kTennisTourMatch = "Tennis_Tour_Match";   // a tour match
inline constexpr const char* kTennisTourResult = "Tennis_Tour_Result"; // its diamonds
inline constexpr const char* kMotionOptions = "Options_Motion";        // the motion controller's set-up
inline constexpr const char* kEngineDemo = "Engine_Demo"; // the engine's own demo, for tests and the window smoke test

enum class Way { Direct, Transition, Both };

struct Route {
    const char* name;
    Way way;
};

inline constexpr std::array<Route, 18> kRoutes{{
    {kTitle, Way::Direct},
    {kTitleAlias, Way::Direct},
    {kHomeMenu, Way::Direct},
    {kHomeOption, Way::Direct},
    {kRecord, Way::Direct},
    {kRunning, Way::Transition},
    {kRunningAlias, Way::Transition},
    {kTennis, Way::Transition},
    {kBoxing, Way::Transition},
    {kBaseball, Way::Transition},
    {kBowling, Way::Transition},
    {kGolf, Way::Transition},
    {kRunningResult, Way::Both},
    {kTennisResult, Way::Direct},
    {kTennisTour, Way::Direct},
    {kTennisTourMatch, Way::Transition},
    {kTennisTourResult, Way::Direct},
    {kLogo, Way::Direct},
}};

// The sports in the order of the gaze buttons' sport index (0 running .. 5 golf).
inline constexpr std::array<const char*, 6> kSportsByIndex{kRunning, kTennis, kBoxing, kBaseball, kBowling, kGolf};

} // namespace scene_names
