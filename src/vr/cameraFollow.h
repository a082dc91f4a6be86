#pragma once
// cameraFollow: a camera that follows the player along the track only: it
// keeps its height and its sideways place, and its distance along z from the
// player as it was when the scene started.

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class Transform;
}

class cameraFollow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "cameraFollow"; }

    static constexpr const char* kPlayerTag = "Player";

    ws::Transform* player = nullptr; // the object tagged "Player", found at start
    ws::Vector3 Offset;              // own position - player position at start

    void start() override;
    // After every frame update, so the player has moved this frame.
    void late_update() override;
};
