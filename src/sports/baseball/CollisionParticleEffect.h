#pragma once
// CollisionParticleEffect: a holder on a touched object (the bat) naming the
// particle effect a contact with it spawns. The tennis court has the same
// holder; each sport keeps its own, since sports share no code, so this one
// lives in the baseball namespace.

#include <string>

#include "engine/core/component.h"

namespace baseball {

class CollisionParticleEffect : public ws::Component {
public:
    std::string_view type_name() const override { return "CollisionParticleEffect"; }

    std::string effect; // scene: object template of the effect
};

} // namespace baseball
