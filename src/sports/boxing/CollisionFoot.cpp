/*
 * Creates the touched ground's own effect at the foot when a trigger contact begins; ground
 * without the tag, the holder or an effect name makes nothing.
 */
#include "src/sports/boxing/CollisionFoot.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/sports/boxing/BoxingScene.h"
#include "src/kit/CollisionParticleEffect.h"

void CollisionFoot::on_trigger_enter(ws::Collider& other) {
    const ws::GameObject& o = other.game_object();
    if (!o.compare_tag(scenes::boxing_names::kLandTag)) return;
    const auto* holder = o.get_component<CollisionParticleEffect>();
    if (!holder || holder->effect.empty()) return;
    world().instantiate(holder->effect, transform().position(), transform().rotation());
}
