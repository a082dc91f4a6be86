#pragma once
// rotate: a spinning pick-up. It turns about its Z axis at `speed` degrees
// per second and disappears when the player touches it.

#include "engine/core/behaviour.h"

class rotate : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "rotate"; }

    float speed = 4.0f;

    void update() override;
    void on_trigger_enter(ws::Collider& other) override;
};
