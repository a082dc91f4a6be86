#pragma once
// CollisionRacket: on a racket. When a collider tagged "Ball" enters the
// racket's trigger volume and its object holds a CollisionParticleEffect1,
// that effect is created at the racket's position and rotation.

#include "engine/core/behaviour.h"

class CollisionRacket : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CollisionRacket"; }

    void on_trigger_enter(ws::Collider& other) override;
};
