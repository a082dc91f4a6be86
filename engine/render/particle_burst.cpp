/*
 * Launches a burst's particles, moves them each update and retires the object when their time is
 * up. All particles share one age, so they fade and end together. emit() resets the generator,
 * list and age as one step, which makes a repeated burst possible.
 */
#include "engine/render/particle_burst.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace ws {

namespace {

// A tiny generator of the burst's own: particles must not draw from the
// world's seeded source, or a visual effect would change the game's dice.
float next_unit(uint32_t& state) {
    // Unsigned wrap-around is intended. The upper 24 bits fit a float exactly, so the result lies
    // in [0, 1) and never rounds up to 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// A uniform height z with a uniform angle spreads directions evenly over the sphere, without
// crowding at the poles.
Vector3 random_direction(uint32_t& state) {
    const float z = next_unit(state) * 2.0f - 1.0f;
    const float a = next_unit(state) * 2.0f * kPi;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

} // namespace

void ParticleBurst::start() {
    if (!emitted_) emit();
}

void ParticleBurst::emit() {
    // Seeded from the object's id, so the same object with unchanged settings repeats the same
    // pattern.
    rng_ = static_cast<uint32_t>(game_object().id() * 2654435761u) ^ 0x9e3779b9u;
    particles_.clear();
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        const float s = speed * (0.4f + 0.6f * next_unit(rng_));
        particles_.push_back({origin, random_direction(rng_) * s, size * (0.6f + 0.4f * next_unit(rng_))});
    }
    age_ = 0.0f;
    emitted_ = true;
}

void ParticleBurst::update() {
    if (!emitted_) {
        return;
    }
    const float dt = world().time().delta_time;
    age_ += dt;
    const Vector3 fall{0, -9.81f * gravity * dt, 0};
    for (Particle& p : particles_) {
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    if (finished()) {
        particles_.clear();
        // Parking is tested first because destroy_object_when_done is on by default and would
        // otherwise remove a pooled object.
        if (park_when_done) {
            game_object().set_active(false);
        } else if (destroy_object_when_done) {
            world().destroy(&game_object());
        }
    }
}

Color ParticleBurst::current_color() const {
    return Color::lerp(start_color, end_color, lifetime > 0.0f ? age_ / lifetime : 1.0f);
}

} // namespace ws
