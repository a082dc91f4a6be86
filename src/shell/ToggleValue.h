#pragma once
// ToggleValue: a flag that the scene gives and that inverts once when the
// scene starts.

#include "engine/core/behaviour.h"

class ToggleValue : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ToggleValue"; }

    bool ToggleBool = false;

    void start() override { ToggleBool = !ToggleBool; }
};
