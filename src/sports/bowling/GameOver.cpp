/*
 * Stops the throw cycle on request. Hold() is registered by name, so it can also be invoked as a
 * message.
 */
#include "src/sports/bowling/GameOver.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/bowling/BowlingScene.h"
#include "src/sports/bowling/Bowling_Controller.h"

GameOver::GameOver() { register_method("Hold", [this] { Hold(); }); }

void GameOver::start() {
    BC = kit::require_component<Bowling_Controller>(world(), scenes::BowlingScene::kManager, "GameOver");
}

void GameOver::Hold() {
    if (BC) {
        BC->Swing = Bowling_Controller::kSwingTidy;
    }
    // ResetAble is static, so it is set even when start() found no controller.
    Bowling_Controller::ResetAble = true;
    ws::Log::debug(std::string("  Bowling_Controller.ResetAble") + (Bowling_Controller::ResetAble ? "True" : "False"));
}
