#pragma once
// CourtEffects: on the court's ground. When the scene starts it plays each
// effect a landing ball can throw up (the surface's dust, the chalk of a
// line) once, out of sight under the court, so the effect pool holds one of
// each before the first rally and no effect object is made during play.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

class CourtEffects : public ws::Behaviour {
public:
    static constexpr float kOutOfSightY = -50.0f; // far under the court

    std::string_view type_name() const override { return "CourtEffects"; }

    std::vector<std::string> effects; // scene: the templates to have ready

    void start() override;
};
