#pragma once
// The punches of boxing: the codes the controller sets in Boxing_Controller::Hand,
// the note kind each one is judged as, and what the boxer and the opponent
// play for it. Tables are indexed by the punch code, 0 (none) to 8.

#include <array>

namespace punch {

inline constexpr int kNone = 0;
inline constexpr int kLeftStraight = 1;
inline constexpr int kLeftHook = 2;
inline constexpr int kLeftTake = 3;
inline constexpr int kLeftUpper = 4;
inline constexpr int kRightStraight = 5;
inline constexpr int kRightHook = 6;
inline constexpr int kRightTake = 7;
inline constexpr int kRightUpper = 8;
inline constexpr int kLast = kRightUpper;

inline constexpr bool is_punch(int hand) { return hand > kNone && hand <= kLast; }

// Note kinds (Note::ID and Note::Call).
inline constexpr int kKindStraight = 1;  // either hand; a tap
inline constexpr int kKindLeftHook = 2;  // a swipe to the right
inline constexpr int kKindRightHook = 3; // a swipe to the left
inline constexpr int kKindUpper = 4;     // either hand; a swipe up
inline constexpr int kKinds = 4;

// The note kind each code is judged as, as a touch punch of that kind is.
inline constexpr std::array<int, kLast + 1> kKindOf{0,
                                                    kKindStraight, kKindLeftHook, kKindLeftHook, kKindUpper,
                                                    kKindStraight, kKindRightHook, kKindRightHook, kKindUpper};

// The hand selector of the wrist recogniser (Boxing_Controller::Combo).
inline constexpr int kLeftHand = 0;
inline constexpr int kRightHand = 1;

// The boxer's animator bool of each code.
inline constexpr const char* kIdleBool = "b_idle";
inline constexpr std::array<const char*, kLast + 1> kBoxerBool{
    kIdleBool,   "left_strate",  "left_hook",  "left_take",  "left_upper",
    "right_strate", "right_hook", "right_take", "right_upper"};

// The opponent's reaction index of each code, and the bool of each index.
inline constexpr std::array<int, kLast + 1> kReactionIndex{0, 4, 5, 5, 6, 7, 8, 8, 6};
inline constexpr std::array<const char*, 9> kReactionBool{"", "", "", "", "left_damage1", "left_damage2",
                                                          "front_damage", "right_damage1", "right_damage2"};
inline constexpr const char* kGuardBool = "Defence";
inline constexpr const char* kHeadDamage = "B_Head_damage";
inline constexpr const char* kHeadIdle = "B_Head_idle";

// The opponent's hit sound of each code.
enum class HitSound { None, LStraight, LHook, RStraight, RHook, UpperCut };
inline constexpr std::array<HitSound, kLast + 1> kHitSound{
    HitSound::None,      HitSound::LStraight, HitSound::LHook, HitSound::LHook,   HitSound::UpperCut,
    HitSound::RStraight, HitSound::RHook,     HitSound::RHook, HitSound::UpperCut};

} // namespace punch
