#pragma once
// CollisionBat: on the ball. When a collider tagged "Bat" enters the ball's
// volume and the bat's object holds a CollisionParticleEffect, a new
// instance of that effect is made at the ball's position and rotation.

#include "engine/core/behaviour.h"

class CollisionBat : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CollisionBat"; }

    void on_trigger_enter(ws::Collider& other) override;
};
