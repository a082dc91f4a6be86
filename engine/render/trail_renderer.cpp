#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace ws {

void TrailRenderer::late_update() { record(transform().position(), world().time().time); }

void TrailRenderer::record(Vector3 position, double now) {
    const double oldest = now - static_cast<double>(std::max(time, 0.0f));
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [oldest](const TrailPoint& p) { return p.time < oldest; }),
                  points_.end());
    if (!emitting) {
        return;
    }
    if (!points_.empty() && Vector3::distance(points_.back().position, position) < min_vertex_distance) {
        // Still near the last point: the head follows the object without
        // adding a point, so a resting object leaves no smear.
        if (points_.size() >= 2) {
            points_.back().position = position;
            points_.back().time = now;
        }
        return;
    }
    points_.push_back({position, now});
}

float TrailRenderer::age_fraction(const TrailPoint& point, double now) const {
    if (time <= 0.0f) {
        return 1.0f;
    }
    return mathf::clamp01(static_cast<float>((now - point.time) / static_cast<double>(time)));
}

} // namespace ws
