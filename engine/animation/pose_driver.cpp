/*
 * Poses parts of an object from named tracks. bind() records each part's rest pose and the tracks
 * that drive it; late_update() then rebuilds every part from that rest, reads the tracks through
 * pose(), blends from the last shown pose and writes the transform. Bindings refer to parts by
 * index, so the part list may grow but must not be reordered. Exact parts are marked once, in the
 * first late_update(), so bindings and follows_exactly have to be in place before it.
 */
#include "engine/animation/pose_driver.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace ws {

namespace {

// Turns 350 into -10, so a small turn either side of zero blends through zero and not the long way
// round.
float signed_angle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Relies on the angle channels being declared after the position channels.
bool is_angle(PoseDriver::Channel c) { return c >= PoseDriver::Channel::AngleX; }

// AngleY is 4 and AngleX is 3, so AngleY gives axis 1, as PositionY does.
int axis_of(PoseDriver::Channel c) {
    return is_angle(c) ? static_cast<int>(c) - static_cast<int>(PoseDriver::Channel::AngleX) : static_cast<int>(c);
}

} // namespace

void PoseDriver::bind(const std::string& track, Transform& part, Channel channel, Mode mode) {
    const size_t index = part_index(part);
    parts_[index].has_angle |= is_angle(channel);
    if (!is_angle(channel)) parts_[index].bound_position[axis_of(channel)] = true;
    bindings_.push_back({track, index, channel, mode});
}

// One entry per transform, so all bindings of a part share one rest pose. The rest is read on the
// first bind only, so bind while the part still stands in it.
size_t PoseDriver::part_index(Transform& part) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].transform == &part) return i;
    }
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

void PoseDriver::mark_exact_parts() {
    exact_marked_ = true;
    if (!follows_exactly) return;
    for (Part& part : parts_) {
        if (!follows_exactly(*part.transform)) continue;
        // The part and every posed part it hangs from.
        for (Part& other : parts_) {
            // Ancestors count too: a parent lagging behind its pose would carry the exact part
            // away from its own.
            if (other.transform == part.transform || part.transform->is_child_of(*other.transform)) other.exact = true;
        }
    }
}

void PoseDriver::late_update() {
    if (!exact_marked_) mark_exact_parts();
    // With a follow time of 0.1 s, a frame of 1/60 s covers 1 - exp(-0.167), about 15% of the
    // remaining way.
    const float dt = world().time().delta_time;
    // The share of the way to the pose a part goes this frame.
    const float follow = follow_time > 0.0f ? 1.0f - std::exp(-std::max(0.0f, dt) / follow_time) : 1.0f;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& part = parts_[i];
        Vector3 position = part.transform->local_position();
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
        // Bindings apply in the order they were bound: Absolute 30 then Offset 5 gives 35, while
        // the reverse gives 30, because Absolute overwrites.
        for (const Binding& b : bindings_) {
            if (b.part != i) continue;
            const int axis = axis_of(b.channel);
            float& value = is_angle(b.channel) ? euler[axis] : position[axis];
            const float rest = is_angle(b.channel) ? part.rest_euler[axis] : part.rest_position[axis];
            if (b.mode == Mode::Absolute) {
                value = pose(b.track, rest);
            } else {
                value += pose(b.track, 0.0f); // offsets on one channel add up
            }
        }
        // A part not yet shown has no earlier pose to blend from, so it takes its first one whole.
        if (part.shown && !part.exact && follow < 1.0f) {
            euler = part.euler + (euler - part.euler) * follow;
            for (int axis = 0; axis < 3; ++axis) {
                // Only what a track moves: scripts own the other axes.
                if (part.bound_position[axis]) {
                    position[axis] = part.position[axis] + (position[axis] - part.position[axis]) * follow;
                }
            }
        }
        // Keeps the blended pose, not the target, so the next frame continues from what is on
        // screen.
        part.shown = true;
        part.euler = euler;
        part.position = position;
        if (moved) part.transform->set_local_position(position);
        if (part.has_angle) part.transform->set_local_euler_angles(euler);
    }
}

} // namespace ws
