#pragma once
// TrailRenderer: a ribbon behind a moving object. Each frame after the
// updates the object's position is recorded; points older than `time`
// seconds of game time fall off the tail, so a paused game keeps its trail.
// The ribbon narrows from start_width at the object to end_width at the
// tail and fades from start_color to end_color.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

struct TrailPoint {
    Vector3 position;
    double time = 0.0; // game time it was recorded
};

class TrailRenderer : public Component {
public:
    std::string_view type_name() const override { return "TrailRenderer"; }

    float time = 0.5f;
    float start_width = 0.1f;
    float end_width = 0.0f;
    Color start_color = Color::white();
    Color end_color{1, 1, 1, 0};
    // A new point only after the object moved this far.
    float min_vertex_distance = 0.05f;
    // Off: no new points; the tail still fades away.
    bool emitting = true;

    void late_update() override;
    void on_disable() override { clear(); }

    // Drops every point (a ball put back for a new serve).
    void clear() { points_.clear(); }
    // Oldest first; the last point is the object's latest position.
    const std::vector<TrailPoint>& points() const { return points_; }
    // Records a position at a game time and drops points older than `time`.
    void record(Vector3 position, double now);

    // 0 at the object, 1 at a point `time` old.
    float age_fraction(const TrailPoint& point, double now) const;

private:
    std::vector<TrailPoint> points_;
};

} // namespace ws
