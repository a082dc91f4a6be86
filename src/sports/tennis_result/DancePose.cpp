/*
 * Turns the animator's track values into local limb transforms. bind() fills two lists, the limbs
 * with their captured rest and the bindings that refer to them by index, and late_update()
 * combines both. Bind a limb while it still stands in its rest, since the first binding captures
 * it.
 */
#include "src/sports/tennis_result/DancePose.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {
// Brings the upper half turn below zero: 350 becomes -10, while 180 stays 180.
float signed_angle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
} // namespace

void DancePose::bind(const std::string& track, ws::Transform& limb, Channel channel) {
    bindings_.push_back({track, limb_index(limb), channel});
}

size_t DancePose::limb_index(ws::Transform& limb) {
    for (size_t i = 0; i < limbs_.size(); ++i) {
        if (limbs_[i].transform == &limb) return i;
    }
    const ws::Vector3 e = limb.local_euler_angles();
    // Only the address is kept, so the limb must outlive the updates of this component.
    limbs_.push_back({&limb, limb.local_position(), {signed_angle(e.x), signed_angle(e.y), signed_angle(e.z)}});
    return limbs_.size() - 1;
}

void DancePose::awake() {
    if (!animator) animator = game_object().get_component<ws::Animator>();
}

void DancePose::late_update() {
    if (!animator) return;
    // Every limb is posed from its rest each frame, all its channels at
    // once, so angles on one limb never drift through repeated conversions.
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const Limb& limb = limbs_[i];
        ws::Vector3 position = limb.rest_position;
        ws::Vector3 euler = limb.rest_euler;
        for (const Binding& b : bindings_) {
            if (b.limb != i) continue;
            switch (b.channel) {
            // The value so far is the fallback, so of two bindings on one channel the later wins
            // wherever its track exists.
            case Channel::PositionY: position.y = animator->pose_value(b.track, position.y); break;
            case Channel::AngleX: euler.x = animator->pose_value(b.track, euler.x); break;
            case Channel::AngleY: euler.y = animator->pose_value(b.track, euler.y); break;
            case Channel::AngleZ: euler.z = animator->pose_value(b.track, euler.z); break;
            }
        }
        limb.transform->set_local_position(position);
        limb.transform->set_local_euler_angles(euler);
    }
}
