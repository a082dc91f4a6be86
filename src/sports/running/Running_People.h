#pragma once
// Running_People: a walking figure beside the track. MoveCharacter moves it
// forward along its own facing by kWalkSpeed units a second of frame time,
// each time it is called (the scene's PeopleWalk calls it every frame).

#include "engine/core/behaviour.h"

class Running_People : public ws::Behaviour {
public:
    static constexpr float kWalkSpeed = 2.0f;

    std::string_view type_name() const override { return "Running_People"; }

    void MoveCharacter();
};
