/*
 * Applies the saved runner choice once on awake, then watches the back key, leaving the saving of
 * the run to Running_Controller.
 */
#include "src/sports/running/PlayerSpawn.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/SaveSystem.h"

void PlayerSpawn::awake() {
    gameData = SaveSystem::LoadPlayer();
    Index = gameData.chrIndex;
    if (Index != 0 && Index != 1) {
        return;
    }
    if (Players[0]) Players[0]->set_active(Index == 0);
    if (Players[1]) Players[1]->set_active(Index == 1);
}

void PlayerSpawn::update() {
    const ws::Input* input = ws::Input::of(world());
    // The key reads as held over many frames; the pending check keeps them from requesting the
    // load again.
    if (input && input->get_key(ws::KeyCode::Escape) && !world().scene_load_pending()) {
        world().load_scene(scene_names::kRunningResult);
    }
}
