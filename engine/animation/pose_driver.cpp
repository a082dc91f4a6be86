/*
 * Turns named pose values into local positions and angles of the bound transforms. bind records a
 * part and its rest once and stores bindings that refer to it by index, awake settles where values
 * come from, and late_update rebuilds the bound channels from rest every frame. Bindings are
 * applied in the order they were bound. Parts are held by plain pointer, so a bound transform must
 * outlive the driver's updates.
 */
#include "engine/animation/pose_driver.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ws {

namespace {

// Brings an angle given as 0..360 into -180..180: 350 becomes -10, while 180 stays.
float signed_angle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Relies on the enum listing the position channels before the angle channels.
bool is_angle(PoseDriver::Channel c) { return c >= PoseDriver::Channel::AngleX; }

int axis_of(PoseDriver::Channel c) {
    // AngleY is 4 and AngleX is 3, so AngleY gives axis 1; position channels are 0..2 already.
    return is_angle(c) ? static_cast<int>(c) - static_cast<int>(PoseDriver::Channel::AngleX) : static_cast<int>(c);
}

} // namespace

void PoseDriver::bind(const std::string& track, Transform& part, Channel channel, Mode mode) {
    const size_t index = part_index(part);
    parts_[index].has_angle |= is_angle(channel);
    bindings_.push_back({track, index, channel, mode});
}

size_t PoseDriver::part_index(Transform& part) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].transform == &part) return i;
    }
    // Read only when the part is new, so a later bind of the same transform keeps the first rest
    // even if the part has moved since.
    const Vector3 e = part.local_euler_angles();
    parts_.push_back({&part, part.local_position(), {signed_angle(e.x), signed_angle(e.y), signed_angle(e.z)}, false});
    return parts_.size() - 1;
}

void PoseDriver::awake() {
    if (!animation && !animator) animator = game_object().get_component<Animator>();
}

float PoseDriver::pose(const std::string& track, float fallback) const {
    if (animation) return animation->pose_value(track, fallback);
    if (animator) return animator->pose_value(track, fallback);
    return fallback;
}

void PoseDriver::late_update() {
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& part = parts_[i];
        Vector3 position = part.transform->local_position();
        // Angles are written back as a whole, so axes without a binding return to rest too once
        // the part has any angle binding.
        Vector3 euler = part.rest_euler;
        bool moved = false;
        // Bound position channels start from their rest too, so offsets
        // never pile up from frame to frame.
        for (const Binding& b : bindings_) {
            if (b.part == i && !is_angle(b.channel)) {
                position[axis_of(b.channel)] = part.rest_position[axis_of(b.channel)];
                moved = true;
            }
        }
        for (const Binding& b : bindings_) {
            if (b.part != i) continue;
            const int axis = axis_of(b.channel);
            float& value = is_angle(b.channel) ? euler[axis] : position[axis];
            const float rest = is_angle(b.channel) ? part.rest_euler[axis] : part.rest_position[axis];
            if (b.mode == Mode::Absolute) {
                // This replaces what earlier bindings gave the channel, so an offset adds to an
                // Absolute value only when bound after it.
                value = pose(b.track, rest);
            } else {
                value += pose(b.track, 0.0f); // offsets on one channel add up
            }
        }
        if (moved) part.transform->set_local_position(position);
        if (part.has_angle) part.transform->set_local_euler_angles(euler);
    }
}

} // namespace ws
