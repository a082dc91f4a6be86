#pragma once
// FaceCamera: keeps a label or a sprite turned to the viewer: its forward
// axis points away from the main camera along the line of sight, so its
// front (the side a label is read from) faces the eye. It looks at its own
// position mirrored away from the camera, 2 x own - camera; the mirror
// through the camera, 2 x camera - own, would turn its back to the viewer.

#include "engine/core/behaviour.h"

class FaceCamera : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "FaceCamera"; }

    void update() override;
};
