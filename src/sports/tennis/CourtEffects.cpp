#include "src/sports/tennis/CourtEffects.h"

#include "engine/core/world.h"
#include "engine/render/effect_pool.h"

void CourtEffects::start() {
    for (const std::string& e : effects) {
        ws::spawn_effect(world(), e, {0.0f, kOutOfSightY, 0.0f}, ws::Quaternion::identity());
    }
}
