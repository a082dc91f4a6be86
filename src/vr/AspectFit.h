#pragma once
// Fitting a sport camera to the screen's shape: a scene laid out for one
// aspect ratio moves its camera along its own axes on a wider or narrower
// screen. The aspect fitters of tennis, bowling and golf share this rule;
// each keeps its own choice of when to apply it.

#include "engine/core/math.h"

namespace ws {
class Transform;
}

namespace vr {

// 1 - reference aspect / screen aspect: 0 on a screen of the reference
// shape, positive on a wider one (the camera moves forward), negative on a
// narrower one. 0 when a size is missing.
float aspect_correction(ws::Vector2 reference, float screen_width, float screen_height);

// `origin` moved along `own`'s forward, right and up axes by the
// correction `k` times the zoom factors (z, x and y).
ws::Vector3 aspect_fitted_position(const ws::Transform& own, ws::Vector3 origin, float k, ws::Vector3 zoom);

} // namespace vr
