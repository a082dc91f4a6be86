#include "engine/render/sky.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_frame.h"

namespace ws {

namespace {

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Color scaled(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), 1}; }

// The sun's height over the horizon: low enough to be in the view of a
// camera that looks along the court or the lane, high enough to read as day.
constexpr float kSunElevationDegrees = 15.0f;
constexpr float kClearDay = 0.35f; // a few clouds, never overcast

} // namespace

SkyLook sky_look(Color background, const SceneLight& light) {
    SkyLook s;
    Color bg = background;
    bg.a = 1;
    s.outdoor = luminance(bg) >= kOutdoorLuminance && bg.b >= bg.r;
    if (!s.outdoor) {
        // A room: the chosen colour at eye height, darker above and below.
        s.horizon = scaled(bg, 1.25f);
        s.zenith = scaled(bg, 0.55f);
        s.below = scaled(bg, 0.8f);
        return s;
    }
    s.horizon = Color::lerp(bg, Color::white(), 0.45f);
    s.zenith = Color::lerp(scaled(bg, 0.78f), Color{0.16f, 0.36f, 0.78f, 1}, 0.35f);
    s.below = Color::lerp(bg, Color::white(), 0.25f);
    // The sun stands on the side the scene's light comes from across, in
    // front of the cameras (which look along +z): the light travels away
    // from the viewer in every sport, so its source would sit behind them.
    const Vector3 travel = light.direction;
    const Vector3 flat = Vector3{-travel.x, 0.0f, std::fabs(travel.z) + 0.35f}.normalized();
    const float e = kSunElevationDegrees * kDeg2Rad;
    s.sun_direction = {flat.x * std::cos(e), std::sin(e), flat.z * std::cos(e)};
    s.clouds = kClearDay;
    return s;
}

} // namespace ws
