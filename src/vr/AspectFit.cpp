/*
 * Compares two shapes as a signed factor, then scales a zoom vector by it to shift a point along a
 * transform's own axes.
 */
#include "src/vr/AspectFit.h"

#include "engine/core/transform.h"

namespace vr {

float aspect_correction(ws::Vector2 reference, float screen_width, float screen_height) {
    if (reference.x == 0.0f || reference.y == 0.0f || screen_width <= 0.0f || screen_height <= 0.0f) return 0.0f;
    // A 16:9 reference on a 2:1 screen gives 1 - 1.778 / 2, about 0.111.
    return 1.0f - (reference.x / reference.y) / (screen_width / screen_height);
}

ws::Vector3 aspect_fitted_position(const ws::Transform& own, ws::Vector3 origin, float k, ws::Vector3 zoom) {
    return origin + own.forward() * (k * zoom.z) + own.right() * (k * zoom.x) + own.up() * (k * zoom.y);
}

} // namespace vr
