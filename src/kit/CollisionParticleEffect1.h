#pragma once
// CollisionParticleEffect1: the twin of CollisionParticleEffect, held by the
// tennis ball, so that the racket's hit effect is told apart from the ground's.

#include <string>

#include "engine/core/component.h"

class CollisionParticleEffect1 : public ws::Component {
public:
    std::string_view type_name() const override { return "CollisionParticleEffect1"; }

    std::string effect; // scene: object template of the effect
};
