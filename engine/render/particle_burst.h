#pragma once
// ParticleBurst: a small burst of coloured particles flung out from the
// object when it starts. Each particle flies, falls and fades over its
// lifetime; when the last one is gone the burst removes its object, so a
// template holding a burst can be instantiated at a contact point and
// forgotten (the racket's, bat's and foot's hit effects).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 0.1f;
};

class ParticleBurst : public Component {
public:
    std::string_view type_name() const override { return "ParticleBurst"; }

    int count = 24;
    float lifetime = 0.6f;   // seconds of game time
    float speed = 3.0f;      // largest launch speed, metres per second
    float size = 0.1f;       // edge of a particle's square, metres
    float gravity = 1.0f;    // multiples of 9.81 m/s^2 downwards
    Color start_color = Color::white();
    Color end_color{1, 1, 1, 0};
    // Off: the object stays when the burst is over (a burst on a
    // long-lived object).
    bool destroy_object_when_done = true;
    // Set by the effect pool: when the burst is over its object is made
    // inactive (parked for the next spawn) instead of removed.
    bool park_when_done = false;

    void start() override;
    void update() override;

    // Starts the burst again from the object's position.
    void emit();
    const std::vector<Particle>& particles() const { return particles_; }
    float age() const { return age_; }
    bool finished() const { return emitted_ && age_ >= lifetime; }
    Color current_color() const;

private:
    std::vector<Particle> particles_;
    float age_ = 0.0f;
    bool emitted_ = false;
    uint32_t rng_ = 0;
};

} // namespace ws
