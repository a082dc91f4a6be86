/*
 * Hands each name in the scene's list to prepare_effect once; an empty list readies nothing.
 */
#include "src/sports/tennis/CourtEffects.h"

#include "engine/core/world.h"
#include "engine/render/effect_pool.h"

void CourtEffects::start() {
    for (const std::string& e : effects) {
        ws::prepare_effect(world(), e);
    }
}
