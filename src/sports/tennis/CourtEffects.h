#pragma once
// CourtEffects: on the court's ground. When the scene starts it readies each
// effect a landing ball can throw up (the surface's dust, the chalk of a
// line) in the effect pool, so no effect object is made during play.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

class CourtEffects : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "CourtEffects"; }

    std::vector<std::string> effects; // scene: the templates to have ready

    void start() override;
};
