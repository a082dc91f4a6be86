#pragma once
// The player's settings of the options screen that outlive a launch, with
// their preference keys: fullscreen, body weight (the activity meter's
// kilocalories), reduced motion (no camera shakes, no slow motion).

namespace ws {
class Preferences;
}

namespace player_settings {

inline constexpr const char* kFullscreen = "Fullscreen";       // int 0/1
inline constexpr const char* kBodyWeight = "BodyWeight";       // float, kg
inline constexpr const char* kReducedMotion = "ReducedMotion"; // int 0/1

inline constexpr float kDefaultBodyWeight = 80.0f;
inline constexpr float kMinBodyWeight = 30.0f;
inline constexpr float kMaxBodyWeight = 250.0f;

// The stored body weight; the default when none is stored or the stored one
// is not a weight (outside the range, or not a number).
float body_weight(const ws::Preferences& prefs);
// Stores a weight, brought within the range (whole kilograms), and saves.
float set_body_weight(ws::Preferences& prefs, float kg);

bool reduced_motion(const ws::Preferences& prefs);
void set_reduced_motion(ws::Preferences& prefs, bool on);

bool fullscreen(const ws::Preferences& prefs);
void set_fullscreen(ws::Preferences& prefs, bool on);

} // namespace player_settings
