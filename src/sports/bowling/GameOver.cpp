#include "src/sports/bowling/GameOver.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/sports/bowling/Bowling_Controller.h"

GameOver::GameOver() { register_method("Hold", [this] { Hold(); }); }

void GameOver::start() {
    if (ws::GameObject* manager = world().find("Player_Manager")) {
        BC = manager->get_component<Bowling_Controller>();
    }
}

void GameOver::Hold() {
    if (BC) {
        BC->Swing = 4;
    }
    Bowling_Controller::ResetAble = true;
    ws::Log::debug(std::string("  Bowling_Controller.ResetAble") + (Bowling_Controller::ResetAble ? "True" : "False"));
}
