#pragma once
// RunDust: the run's small particle effects from a few bursts made as the
// scene loads and replayed in turn: a puff of dust at the runner's feet on
// each footstep (not in the air) and a golden sparkle where a coin is
// taken. A burst is moved and started again; nothing is made while the run
// goes on.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class ParticleBurst;
}

class RunDust : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "RunDust"; }

    static constexpr int kEach = 3; // of each kind: more than can play at once

    std::array<ws::ParticleBurst*, kEach> dust{};
    std::array<ws::ParticleBurst*, kEach> sparkle{};

    void Puff(ws::Vector3 feet);
    void Sparkle(ws::Vector3 at);
    // Both kinds as children of `holder`, parked under the ground.
    static RunDust& Build(ws::World& world, ws::GameObject& holder);

private:
    int nextDust_ = 0;
    int nextSparkle_ = 0;
};
