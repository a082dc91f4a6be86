#pragma once
// PhysicMaterial: the surface values of a collider. Two touching colliders
// use the average of their values (the phone engine's default combine).

namespace ws {

struct PhysicMaterial {
    // Friction while sliding. The solver has one friction coefficient, so
    // this is the one it uses.
    float dynamic_friction = 0.6f;
    // Friction at rest; kept for scene data, the solver uses dynamic_friction.
    float static_friction = 0.6f;
    // 0: no bounce, 1: a bounce without loss of energy.
    float bounciness = 0.0f;
};

} // namespace ws
