#pragma once
// CollisionFoot: on a foot's trigger volume. When it touches ground tagged
// "Land" whose object holds a CollisionParticleEffect, that effect is made
// at the foot's position and rotation; it removes itself when it is over.

#include "engine/core/behaviour.h"

class CollisionFoot : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CollisionFoot"; }

    void on_trigger_enter(ws::Collider& other) override;
};
