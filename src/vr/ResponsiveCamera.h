#pragma once
// ResponsiveCamera: one scene, two framings. The portrait camera is on while
// the screen is at least as tall as wide (a square screen counts as
// portrait), the landscape camera otherwise, each with the audio listener on
// its object, so exactly one camera and one listener are on. A turn of the
// phone switches them on the next frame.

#include "engine/core/behaviour.h"

namespace ws {
class Camera;
}

class ResponsiveCamera : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "ResponsiveCamera"; }

    ws::Camera* PortraitCamera = nullptr;
    ws::Camera* LandscapeCamera = nullptr;

    void update() override;

    static bool IsPortrait(int width, int height) { return height >= width; }
};
