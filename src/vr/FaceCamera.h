#pragma once
// FaceCamera: keeps a label or a sprite turned to the viewer. It looks at
// the point mirrored through the main camera, so its forward axis points
// away from the camera along the line of sight and its front faces the eye.

#include "engine/core/behaviour.h"

class FaceCamera : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "FaceCamera"; }

    void update() override;
};
