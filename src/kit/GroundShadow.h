#pragma once
// GroundShadow: a soft dark blob on the ground under a ball, a player or a
// pin, so their height above the ground reads. It hangs under its object
// (and goes when the object goes), but stays flat on the ground plane,
// shrinks and fades as the object rises, and hides once the object falls
// below the ground (into a pit).
//
//   kit::ground_shadow(ball, 0.12f);   // ground at y 0

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class MeshRenderer;
}

class GroundShadow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "GroundShadow"; }

    static constexpr int kRings = 6; // concentric discs: a soft edge without a texture

    float radius = 0.3f;       // metres, with the object on the ground
    float ground_y = 0.0f;     // height of the ground it falls on
    float fade_height = 2.0f;  // above this the blob has faded away
    std::array<ws::MeshRenderer*, kRings> rings{};

    void late_update() override;
};

namespace kit {

// A blob shadow under `object` on the ground at `ground_y`.
GroundShadow& ground_shadow(ws::GameObject& object, float radius, float ground_y = 0.0f);

} // namespace kit
