/*
 * Spawns the touched bat's own hit effect at the ball, taking the template name from the bat.
 */
#include "src/sports/baseball/CollisionBat.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/kit/CollisionParticleEffect.h"

void CollisionBat::on_trigger_enter(ws::Collider& other) {
    const ws::GameObject& o = other.game_object();
    if (!o.compare_tag(scenes::BaseballScene::kTagBat)) return;
    const auto* holder = o.get_component<CollisionParticleEffect>();
    // A bat without a named effect is allowed and spawns nothing.
    if (!holder || holder->effect.empty()) return;
    world().instantiate(holder->effect, transform().position(), transform().rotation());
}
