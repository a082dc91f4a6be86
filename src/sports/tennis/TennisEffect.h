#pragma once
// TennisEffect: on the ball. When a collider tagged "Land" enters the ball's
// trigger volume and its object holds a CollisionParticleEffect, that effect
// is created at the ball's position and rotation (dust where it lands), and
// a puff of chalk as well when it lands on a line.

#include <string>

#include "engine/core/behaviour.h"

class TennisEffect : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "TennisEffect"; }

    std::string effect; // never read
    std::string chalk;  // scene: the effect of a ball that lands on a line (held here: no string is made mid-rally)

    void on_trigger_enter(ws::Collider& other) override;
};
