/*
 * Sums the animator's track values onto stored rest angles and writes each limb once per late
 * update.
 */
#include "src/sports/tennis/Tennis_Pose.h"

#include <map>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"

void Tennis_Pose::bind(const std::string& track, ws::Transform& target, Axis axis) {
    ws::Vector3 rest = target.local_euler_angles();
    // A part bound twice keeps the rest it had before the first binding.
    for (const Binding& b : bindings) {
        if (b.target == &target) rest = b.rest;
    }
    bindings.push_back({track, &target, axis, rest});
}

void Tennis_Pose::late_update() {
    if (!animator) return;
    std::map<ws::Transform*, ws::Vector3> angles;
    for (const Binding& b : bindings) {
        // Bindings of one part share an entry that starts from rest each frame, so nothing builds
        // up: rest (0, 0, 0) with X at -60 and Y at 30 gives (-60, 30, 0).
        auto it = angles.try_emplace(b.target, b.rest).first;
        it->second[static_cast<int>(b.axis)] += animator->pose_value(b.track, 0.0f);
    }
    for (auto& [target, euler] : angles) target->set_local_euler_angles(euler);
}
