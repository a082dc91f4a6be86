#pragma once
// SliderValueSender: writes its slider's value, truncated to a whole
// number, into another object's label every frame.

#include "engine/core/behaviour.h"

class SliderValueSender : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "SliderValueSender"; }

    ws::GameObject* SliderValueTarget = nullptr;
    float SliderValue = 0.0f;

    void update() override;
};
