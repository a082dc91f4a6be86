#include "engine/ui/viewer_space.h"

#include <cmath>

namespace ws {

Quaternion viewer_head_rotation(ViewerHead head) { return Quaternion::euler(head.pitch, head.yaw, 0.0f); }

Vector3 viewer_gaze_direction(ViewerHead head) { return viewer_head_rotation(head) * Vector3::forward(); }

float viewer_pixels_per_degree(Vector2 screen) {
    // The lens's perspective at the centre of view: half the height over
    // the tangent of half the field, per radian.
    return screen.y * 0.5f / std::tan(kViewerFieldOfView * 0.5f * kDeg2Rad) * kDeg2Rad;
}

ViewerPlacement viewer_placement(Vector2 screen, ViewerSurface surface, ViewerHead centre) {
    ViewerPlacement p;
    p.surface = surface;
    p.centre = centre;
    if (surface == ViewerSurface::Band) p.centre.pitch = 0.0f;
    const float ppd = viewer_pixels_per_degree(screen);
    p.field = {std::floor(kViewerCanvasDegrees.x * ppd), std::floor(kViewerCanvasDegrees.y * ppd)};
    p.degrees_per_pixel = ppd > 0.0f ? 1.0f / ppd : 1.0f;
    return p;
}

Vector3 ViewerPlacement::to_world(Vector2 q) const {
    // Longitude and latitude on the sphere about the head, from the field's
    // centre; the centre itself lies along the placement's direction.
    const float azimuth = (q.x - field.x * 0.5f) * degrees_per_pixel * kDeg2Rad;
    const float elevation = (q.y - field.y * 0.5f) * degrees_per_pixel * kDeg2Rad;
    const float c = std::cos(elevation);
    const Vector3 local{c * std::sin(azimuth), std::sin(elevation), c * std::cos(azimuth)};
    return viewer_head_rotation(centre) * (local * kViewerDistance);
}

bool ViewerPlacement::gaze_point(ViewerHead head, Vector2& q) const {
    const Vector3 d = Quaternion::inverse(viewer_head_rotation(centre)) * viewer_gaze_direction(head);
    const float azimuth = std::atan2(d.x, d.z) * kRad2Deg;
    const float elevation = std::asin(mathf::clamp(d.y, -1.0f, 1.0f)) * kRad2Deg;
    // Past a quarter turn either way the player faces away from the surface.
    if (std::fabs(azimuth) > 90.0f || degrees_per_pixel <= 0.0f) return false;
    q = {field.x * 0.5f + azimuth / degrees_per_pixel, field.y * 0.5f + elevation / degrees_per_pixel};
    return true;
}

bool covers_field(const Rect& r, Vector2 field) {
    // Within a pixel of every edge: layouts round.
    return r.x <= 1.0f && r.y <= 1.0f && r.x_max() >= field.x - 1.0f && r.y_max() >= field.y - 1.0f;
}

} // namespace ws
