/*
 * Copies animated track values onto parts of the scene. bind() records each part's rest value, and
 * late_update() then writes every binding's current value through value_of() and write(). The
 * target is kept as a plain pointer, so it must outlive its binding.
 */
#include "src/sports/bowling/PoseDriver.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/transform.h"

void PoseDriver::bind(const std::string& track, ws::Transform& target, Channel channel) {
    // The rest value is read now, so bind before anything has moved the part, or the moved pose
    // becomes its rest.
    bindings.push_back({track, &target, channel, read(target, channel)});
}

void PoseDriver::late_update() {
    for (const Binding& b : bindings) {
        if (b.target) {
            write(*b.target, b.channel, value_of(b));
        }
    }
}

float PoseDriver::value_of(const Binding& b) const {
    if (animation) {
        // Once an Animation is set, the Animator is not asked, even for a track the Animation
        // lacks.
        return animation->pose_value(b.track, b.rest);
    }
    if (animator) {
        return animator->pose_value(b.track, b.rest);
    }
    return b.rest;
}

float PoseDriver::read(const ws::Transform& t, Channel channel) {
    const ws::Vector3 p = t.local_position();
    const ws::Vector3 e = t.local_euler_angles();
    switch (channel) {
    case Channel::PositionX: return p.x;
    case Channel::PositionY: return p.y;
    case Channel::PositionZ: return p.z;
    case Channel::AngleX: return e.x;
    case Channel::AngleY: return e.y;
    case Channel::AngleZ: return e.z;
    }
    return 0.0f;
}

void PoseDriver::write(ws::Transform& t, Channel channel, float value) {
    ws::Vector3 p = t.local_position();
    switch (channel) {
    case Channel::PositionX: p.x = value; break;
    case Channel::PositionY: p.y = value; break;
    case Channel::PositionZ: p.z = value; break;
    default: {
        // Angles: one axis at a time, the limb swings about it alone.
        ws::Vector3 e = t.local_euler_angles();
        // The other two angles are written back as read, so several bindings can share one target.
        if (channel == Channel::AngleX) e.x = value;
        if (channel == Channel::AngleY) e.y = value;
        if (channel == Channel::AngleZ) e.z = value;
        t.set_local_euler_angles(e);
        return;
    }
    }
    t.set_local_position(p);
}
