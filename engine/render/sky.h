#pragma once
// Sky: what a perspective camera that clears to a colour shows behind the
// world, worked out from that colour, so every 3D scene gains a sky without
// its builder asking. Outdoors (a light, bluish background) it is a gradient
// from a pale horizon to a deeper zenith with a sun disc and a few clouds;
// indoors (a dark background: an arena, a hall) only a soft gradient that
// keeps the colour the scene chose near the horizon.

#include "engine/core/math.h"

namespace ws {

struct SceneLight;

struct SkyLook {
    Color horizon;
    Color zenith;
    Color below; // under the horizon, where no ground was built
    bool outdoor = false;
    Vector3 sun_direction{0, 1, 0}; // towards the sun, unit length
    float sun_size = 0.03f;         // the disc's radius, radians
    float clouds = 0.0f;            // 0: a clear sky; 1: overcast
};

// Backgrounds dimmer than this are rooms, not skies.
inline constexpr float kOutdoorLuminance = 0.32f;

SkyLook sky_look(Color background, const SceneLight& light);

} // namespace ws
