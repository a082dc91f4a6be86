#pragma once
// CollisionParticleEffect: a holder on a touched object (the tennis court's
// ground, the bat, the ring's floor) naming the particle effect a contact
// with it spawns. Effects remove themselves when they are over.

#include <string>

#include "engine/core/component.h"

class CollisionParticleEffect : public ws::Component {
public:
    std::string_view type_name() const override { return "CollisionParticleEffect"; }

    std::string effect; // scene: object template of the effect
};
