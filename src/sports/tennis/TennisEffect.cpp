#include "src/sports/tennis/TennisEffect.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/effect_pool.h"
#include "src/kit/CollisionParticleEffect.h"
#include "src/sports/tennis/TennisScene.h"

void TennisEffect::on_trigger_enter(ws::Collider& other) {
    const ws::GameObject& o = other.game_object();
    if (!o.compare_tag(scenes::TennisScene::kLandTag)) return;
    const auto* holder = o.get_component<CollisionParticleEffect>();
    if (!holder || holder->effect.empty()) return;
    const ws::Vector3 at = transform().position();
    ws::spawn_effect(world(), holder->effect, at, transform().rotation());
    // A ball on a line lifts a puff of its chalk too, as players watch for.
    if (!chalk.empty() && scenes::TennisLayout::on_a_line(at.x, at.z)) {
        ws::spawn_effect(world(), chalk, at, transform().rotation());
    }
}
