#pragma once
// FadeScreen: fades the canvas group on its object in (FadeIn) or out by
// Step per frame.

#include "engine/core/behaviour.h"

class FadeScreen : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "FadeScreen"; }

    float Transparence = 0.0f;
    bool FadeIn = false;
    float Step = 0.01f;

    void start() override { Transparence = 0.0f; }
    void update() override;
};
