/*
 * Stands both dancers on the stage when the component wakes. It places the opponent, then the
 * player, stills the behaviours on them and writes their animators into the scene's DanceScene,
 * which picks the dance through them. The spots and the dance controller must be set before awake
 * runs.
 */
#include "src/sports/tennis_result/DanceSetup.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/sports/tennis_result/DanceScene.h"

void DanceSetup::awake() {
    const ws::Resources& res = world().resources();
    if (!res.has_template(playerTemplate) || !res.has_template(opponentTemplate)) {
        ws::Log::warning(kMissingTemplateLine);
        return;
    }
    opponent_ = place(opponentTemplate, opponentPosition);
    player_ = place(playerTemplate, playerPosition);
    ws::Animator* const opponent = opponent_ ? prepare(*opponent_) : nullptr;
    ws::Animator* const player = player_ ? prepare(*player_) : nullptr;
    if (DanceScene* scene = world().find_object_of_type<DanceScene>(true)) {
        scene->player = player;
        scene->opponent = opponent;
    }
}

ws::GameObject* DanceSetup::place(const std::string& name, const ws::Transform* at) {
    // A spot left null puts the character at the world origin, unturned.
    const ws::Vector3 position = at ? at->position() : ws::Vector3::zero();
    const ws::Quaternion rotation = at ? at->rotation() : ws::Quaternion::identity();
    return world().instantiate(name, position, rotation);
}

ws::Animator* DanceSetup::prepare(ws::GameObject& character) {
    // Whatever plays a match on the character stays still on this screen;
    // only the limb posing (an engine component, not a behaviour) goes on.
    for (ws::Behaviour* b : character.get_components_in_children<ws::Behaviour>(true)) {
        b->set_enabled(false);
    }
    ws::Animator* animator = character.get_component_in_children<ws::Animator>(true);
    // With no danceController set, the animator keeps the controller its template gave it.
    if (animator && danceController) animator->set_controller(danceController);
    return animator;
}
