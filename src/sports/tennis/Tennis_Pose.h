#pragma once
// Tennis_Pose: moves a tennis character's limbs by the pose values of its
// animator's current state ("Tai" picks the state: standing, running,
// stroke, smash, serve). Each binding turns one part about one of its own
// axes by a track's value in degrees, on top of the angles the part had when
// bound; after the animators have advanced, so drawing and the next physics
// step see this frame's pose. A state without a track leaves the part at
// rest.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Animator;
class Transform;
} // namespace ws

class Tennis_Pose : public ws::Behaviour {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    struct Binding {
        std::string track;
        ws::Transform* target = nullptr;
        Axis axis = Axis::X;
        ws::Vector3 rest; // local Euler angles when bound
    };

    std::string_view type_name() const override { return "Tennis_Pose"; }

    ws::Animator* animator = nullptr;
    std::vector<Binding> bindings;

    void bind(const std::string& track, ws::Transform& target, Axis axis);
    void late_update() override;
};
