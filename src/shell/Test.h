#pragma once
// Test: turns the main camera around GBO, about the downward axis, at 60
// degrees per second.

#include "engine/core/behaviour.h"

class Test : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Test"; }

    ws::GameObject* GBO = nullptr;

    void update() override;
};
