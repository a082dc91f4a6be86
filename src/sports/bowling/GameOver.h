#pragma once
// GameOver: holds the bowling throw cycle. Hold() puts the controller into
// its tidy state and sets Bowling_Controller::ResetAble, so no further throw
// is taken while the scene lasts. The scene's quit confirmation calls it
// before it leaves the lane.

#include "engine/core/behaviour.h"

class Bowling_Controller;

class GameOver : public ws::Behaviour {
public:
    GameOver();
    std::string_view type_name() const override { return "GameOver"; }

    Bowling_Controller* BC = nullptr;

    void start() override;
    void Hold();
};
