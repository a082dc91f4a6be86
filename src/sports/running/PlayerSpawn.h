#pragma once
// PlayerSpawn: shows the chosen runner's model in the run scene (runner 0
// or 1; any other saved value leaves the models as the scene has them).
// Holding the back key leaves for the run menu.

#include <array>

#include "engine/core/behaviour.h"
#include "src/sports/running/GameData.h"

class PlayerSpawn : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PlayerSpawn"; }

    std::array<ws::GameObject*, 2> Players{}; // (scene) runner 0 and runner 1
    GameData gameData;
    int Index = 0;

    void awake() override;
    void update() override;
};
