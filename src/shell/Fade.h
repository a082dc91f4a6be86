#pragma once
// Fade: blinks the canvas group on its object, its alpha running up and
// down between 0 and 1 by Step per frame.

#include "engine/core/behaviour.h"

class Fade : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Fade"; }

    float Transparence = 0.0f;
    bool FadeIn = true;
    float Step = 0.01f;

    void start() override;
    void update() override;
};
