#pragma once
// GolfSwing: how well a swing was made, the same rule for every control.
// Each control measures two things about a swing: its strength, 1 for the
// swing that plays the hole's power model as designed (by touch the swipe's
// length, by the watch how far the arm whips through, by keys the charge
// meter at release), and its lean, the sideways part (by touch the swipe's
// drift per unit of height, by the watch the wrist's roll at impact; keys
// swing straight). The judge turns them into the shot's power and side
// factor and names the shot:
//   - a strength inside the sweet spot plays power 1 exactly;
//   - short of it the power is the strength (the ball falls short);
//   - past it the power follows up to the cap, and the over-swing pulls
//     the ball left by how far the swing went past the sweet spot;
//   - a lean inside the straight band plays straight; beyond it the ball
//     leaves off line by the lean (left: a hook, right: a slice).

#include <string_view>

namespace golf_swing_judge {

inline constexpr float kSweetLow = 0.92f;  // strengths from here ...
inline constexpr float kSweetHigh = 1.08f; // ... to here play power 1
inline constexpr float kMaxPower = 1.2f;   // the swing's cap
inline constexpr float kStraight = 0.03f;  // leans within this play straight
inline constexpr float kMaxSide = 0.5f;    // the side factor's limit either way
// Side factor an over-swing adds (to the left) per unit of strength past the
// sweet spot: the keys meter's top leaves about seven degrees off line (a
// drive into the rough), a swipe or whip half again as strong as the sweet
// spot about twenty.
inline constexpr float kOverSwingPull = 1.0f;

enum class Verdict { Nice, Weak, OverSwing, Hook, Slice };

// The words the shot texts show for a verdict.
inline constexpr std::string_view kNice = "Nice Shot";
inline constexpr std::string_view kWeak = "Too weak";
inline constexpr std::string_view kOverSwing = "Over-swing";
inline constexpr std::string_view kHook = "Hook";
inline constexpr std::string_view kSlice = "Slice";

struct Shot {
    float power = 0.0f; // into the power model
    float side = 0.0f;  // the ball's sideways launch factor (negative: left)
    Verdict verdict = Verdict::Nice;
};

Shot judge(float strength, float lean);
std::string_view words(Verdict v);

} // namespace golf_swing_judge
