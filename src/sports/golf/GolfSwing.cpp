/*
 * Judges a swing in one stateless pass: power and side are worked out first, then the verdict is
 * read from the strength and the clamped side.
 */
#include "src/sports/golf/GolfSwing.h"

#include <algorithm>
#include <cmath>

namespace golf_swing_judge {

Shot judge(float strength, float lean) {
    Shot s;
    // Non-finite input counts as zero, so an infinite strength gives no power.
    const float r = std::isfinite(strength) ? std::max(strength, 0.0f) : 0.0f;
    const float l = std::isfinite(lean) ? lean : 0.0f;
    float side = std::fabs(l) <= kStraight ? 0.0f : l;
    if (r < kSweetLow) {
        s.power = r;
    } else if (r <= kSweetHigh) {
        s.power = 1.0f;
    } else {
        s.power = std::min(r, kMaxPower);
        // Strength 1.2 with no lean gives side of about -0.12.
        side -= (r - kSweetHigh) * kOverSwingPull;
    }
    s.side = std::clamp(side, -kMaxSide, kMaxSide);
    // Tested first: the pull alone makes side negative, which would read as a hook.
    if (r > kSweetHigh) {
        s.verdict = Verdict::OverSwing;
    } else if (s.side < 0.0f) {
        s.verdict = Verdict::Hook;
    } else if (s.side > 0.0f) {
        s.verdict = Verdict::Slice;
    } else if (r < kSweetLow) {
        s.verdict = Verdict::Weak;
    } else {
        s.verdict = Verdict::Nice;
    }
    return s;
}

std::string_view words(Verdict v) {
    switch (v) {
    case Verdict::Nice: return kNice;
    case Verdict::Weak: return kWeak;
    case Verdict::OverSwing: return kOverSwing;
    case Verdict::Hook: return kHook;
    case Verdict::Slice: return kSlice;
    }
    // Reached only by a value outside the enumerators.
    return kNice;
}

} // namespace golf_swing_judge
