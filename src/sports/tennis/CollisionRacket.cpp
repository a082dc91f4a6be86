/*
 * Spawns an effect chosen by the ball, not by the racket: the handler reads it from the ball's
 * object and leaves early if the tag, the component or the effect is missing.
 */
#include "src/sports/tennis/CollisionRacket.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/effect_pool.h"
#include "src/kit/CollisionParticleEffect1.h"
#include "src/sports/tennis/TennisScene.h"

void CollisionRacket::on_trigger_enter(ws::Collider& other) {
    const ws::GameObject& o = other.game_object();
    if (!o.compare_tag(scenes::TennisScene::kBallTag)) return;
    const auto* holder = o.get_component<CollisionParticleEffect1>();
    if (!holder || holder->effect.empty()) return;
    ws::spawn_effect(world(), holder->effect, transform().position(), transform().rotation());
}
