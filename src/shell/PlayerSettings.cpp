/*
 * Reads and writes the settings in the preference store, saving on every write. The weight is
 * checked on reading as well as on writing, so callers get a usable number whatever is stored.
 */
#include "src/shell/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/preferences.h"

namespace player_settings {

namespace {
void store_flag(ws::Preferences& prefs, const char* key, bool on) {
    prefs.set_int(key, on ? 1 : 0);
    prefs.save();
}
} // namespace

float body_weight(const ws::Preferences& prefs) {
    if (!prefs.has_key(kBodyWeight)) return kDefaultBodyWeight;
    const float kg = prefs.get_float(kBodyWeight, kDefaultBodyWeight);
    // An out-of-range value is replaced, not clamped: a stored 300 reads as 80, not 250.
    return std::isfinite(kg) && kg >= kMinBodyWeight && kg <= kMaxBodyWeight ? kg : kDefaultBodyWeight;
}

float set_body_weight(ws::Preferences& prefs, float kg) {
    // Both limits are whole numbers, so rounding after the clamp cannot leave the range: 72.4
    // gives 72, 300 gives 250, and NaN or infinity gives 80.
    const float whole = std::isfinite(kg) ? std::round(std::clamp(kg, kMinBodyWeight, kMaxBodyWeight)) : kDefaultBodyWeight;
    prefs.set_float(kBodyWeight, whole);
    prefs.save();
    return whole;
}

bool reduced_motion(const ws::Preferences& prefs) { return prefs.get_int(kReducedMotion) != 0; }
void set_reduced_motion(ws::Preferences& prefs, bool on) { store_flag(prefs, kReducedMotion, on); }

bool fullscreen(const ws::Preferences& prefs) { return prefs.get_int(kFullscreen) != 0; }
void set_fullscreen(ws::Preferences& prefs, bool on) { store_flag(prefs, kFullscreen, on); }

} // namespace player_settings
