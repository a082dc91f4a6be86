#pragma once
// PeopleWalk: the scene's driver of a walking figure. It has the figure walk
// every frame (Running_People.MoveCharacter) along its walkway and, once it
// has walked off one end, puts it back at the other, so the figures of a
// segment stay on it however long the run lasts.

#include "engine/core/behaviour.h"

class Running_People;

class PeopleWalk : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PeopleWalk"; }

    Running_People* people = nullptr;
    float fromZ = 0.0f; // local z where the walkway begins (the figure walks towards it)
    float toZ = 0.0f;   // local z where it ends (the figure comes back here)

    void update() override;
};
