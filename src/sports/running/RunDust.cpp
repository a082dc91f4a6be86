/*
 * Keeps two rings of ready-made bursts, one for dust and one for sparkles, each with its own
 * cursor. Build has to run first, since it fills the slots that Puff and Sparkle then take in
 * turn. Both hand their slot to replay, which skips one that is still null.
 */
#include "src/sports/running/RunDust.h"

#include <string>

#include "engine/core/world.h"
#include "engine/render/particle_burst.h"
#include "src/kit/world_builders.h"

namespace {
// Parked below the ground: the bursts start once as the scene starts, where
// no one sees them.
constexpr ws::Vector3 kParked{0.0f, -20.0f, 0.0f};

void replay(ws::ParticleBurst* burst, ws::Vector3 at) {
    if (!burst) return;
    // The move comes before the emit so that the new particles start at the given point, not where
    // this slot last played.
    burst->transform().set_position(at);
    burst->emit();
}
} // namespace

void RunDust::Puff(ws::Vector3 feet) {
    replay(dust[static_cast<size_t>(nextDust_)], feet);
    // The cursor runs 0, 1, 2, 0. At the controller's quickest step of 0.3 s a slot comes round
    // after 0.9 s, well past the dust's 0.45 s lifetime.
    nextDust_ = (nextDust_ + 1) % kEach;
}

void RunDust::Sparkle(ws::Vector3 at) {
    replay(sparkle[static_cast<size_t>(nextSparkle_)], at);
    nextSparkle_ = (nextSparkle_ + 1) % kEach;
}

RunDust& RunDust::Build(ws::World& world, ws::GameObject& holder) {
    auto& fx = holder.add_component<RunDust>();
    const kit::build::BurstLook dustLook{.count = 8,
                                         .speed = 0.8f,
                                         .gravity = 0.12f,
                                         .from = ws::Color::rgb8(240, 226, 210, 220),
                                         .to = ws::Color::rgb8(250, 244, 236, 0),
                                         .lifetime = 0.45f,
                                         .size = 0.1f};
    const kit::build::BurstLook sparkleLook{.count = 12,
                                            .speed = 1.8f,
                                            .gravity = 0.3f,
                                            .from = ws::Color::rgb8(255, 236, 120),
                                            .to = ws::Color::rgb8(255, 250, 220, 0),
                                            .lifetime = 0.4f,
                                            .size = 0.06f};
    const auto make = [&](const kit::build::BurstLook& look, const std::string& name) {
        ws::GameObject& o = kit::build::burst(world, name, look);
        o.transform().set_parent(&holder.transform());
        o.transform().set_position(kParked);
        auto* b = o.get_component<ws::ParticleBurst>();
        // A finished burst must keep its object, because the arrays hold plain pointers to it and
        // replay it for the whole run.
        b->destroy_object_when_done = false;
        return b;
    };
    for (int i = 0; i < kEach; ++i) {
        fx.dust[static_cast<size_t>(i)] = make(dustLook, "Dust" + std::to_string(i));
        fx.sparkle[static_cast<size_t>(i)] = make(sparkleLook, "Sparkle" + std::to_string(i));
    }
    return fx;
}
