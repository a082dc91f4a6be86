#pragma once
// SliderValueReciver: its slider follows another slider every frame.

#include "engine/core/behaviour.h"

class SliderValueReciver : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "SliderValueReciver"; }

    ws::GameObject* SliderController = nullptr;
    float SliderValue = 0.0f;

    void update() override;
};
