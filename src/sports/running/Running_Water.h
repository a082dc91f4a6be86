#pragma once
// Running_Water: scrolls the water surface's texture diagonally at 0.07
// texture widths a second of game time. The engine draws flat colours, so
// the surface's "texture" is its row of wave crests (the children of the
// object): each crest sits at its rest place plus the texture offset, wrapped
// to one tile, which is what a scrolling texture shows.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace ws {
class MeshRenderer;
}

class Running_Water : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Running_Water"; }

    float offset = 0.0f;
    ws::MeshRenderer* rend = nullptr;
    ws::Vector2 mainTextureOffset; // the material's main-texture offset
    float tileSize = 4.0f;         // (scene) metres one texture width covers

    void start() override;
    void update() override;

private:
    std::vector<ws::Transform*> crests_;
    std::vector<ws::Vector3> rest_;
};
