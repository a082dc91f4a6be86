#pragma once
// MoveUp: moves its object up at `speed` units per second.

#include "engine/core/behaviour.h"

class MoveUp : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "MoveUp"; }

    float speed = 0.0f;

    void update() override;
};
