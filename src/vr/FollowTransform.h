#pragma once
// FollowTransform: eases towards a target with critically damped smoothing
// (no overshoot, settles in about smoothTime), and optionally turns to the
// target's forward direction.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Transform;
}

class FollowTransform : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "FollowTransform"; }

    ws::Transform* targetTransform = nullptr;
    bool faceForward = false;
    float smoothTime = 0.1f;
    ws::Vector3 velocity;                 // the smoothing's state
    ws::Transform* thisTransform = nullptr;
    ws::Transform* YTransform = nullptr;  // scene data; not read

    void start() override;
    void update() override;
};
