#pragma once
// CollisionParticleEffect: a holder on touched ground (the ring's floor)
// naming the particle effect a foot's contact with it makes. Tennis keeps a
// class of this name for its court; this one stays in its own namespace so
// the two never meet in one program.

#include <string>

#include "engine/core/component.h"

namespace boxing {

class CollisionParticleEffect : public ws::Component {
public:
    std::string_view type_name() const override { return "CollisionParticleEffect"; }

    std::string effect; // scene: object template of the effect
};

} // namespace boxing
