#pragma once
// Lifetime: its object is destroyed `lifetime` seconds after the scene
// starts it.

#include "engine/core/behaviour.h"

class Lifetime : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Lifetime"; }

    float lifetime = 0.0f;

    void start() override;
};
