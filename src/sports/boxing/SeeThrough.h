#pragma once
// SeeThrough: keeps the opponent's face in view behind the player's boxer.
// The camera looks over the boxer's shoulder, so the boxer stands to one
// side of the picture; a part of it that still comes between the camera
// and the face (a glove on its way out, the head in a lean) fades to
// kAlpha while it covers the face's box on the screen and back when it
// leaves it. The renderer draws shapes whose colour is see-through after
// the solid ones, blended over them.
//
// Works on the screen boxes of the parts (their primitive's corners
// projected through the main camera), a few dozen points a frame; the lists
// are filled when it starts, so a frame allocates nothing.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/matrix4.h"

namespace ws {
class MeshRenderer;
class World;
} // namespace ws

class SeeThrough : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "SeeThrough"; }

    static constexpr float kAlpha = 0.3f;        // a part over the face
    static constexpr float kFadeSeconds = 0.1f;  // from solid to kAlpha and back
    static constexpr float kFaceMargin = 0.15f;  // of the face box's size, on each side

    // Scene: what must stay in view (the opponent's head and its guard).
    std::vector<const ws::MeshRenderer*> Face;
    // Scene: shapes of the boxer the camera never sees past its solid parts
    // (its own face, seen from behind): hidden while any part is faded, as
    // they would show through it.
    std::vector<ws::MeshRenderer*> Behind;

    void start() override;
    void late_update() override;

    // The main camera's view as the screen shows it, worked out once a
    // frame: in a viewer one eye's, through the viewer's lens (the head's
    // turn moves the face and the boxer alike, so it is left out).
    struct Lens {
        ws::Matrix4 view;
        ws::Matrix4 view_projection;
        float width = 0.0f, height = 0.0f; // pixels
        float near_clip = 0.0f;
        // x, y in pixels from the bottom left, z the distance ahead.
        ws::Vector3 operator()(ws::Vector3 world_point) const;
    };
    // False without a main camera or a screen.
    static bool LensOf(ws::World& world, Lens& lens);

    // The screen box of a shape through the lens; false when the shape lies
    // wholly behind it.
    static bool ScreenBox(const Lens& lens, const ws::MeshRenderer& shape, ws::Rect& box);
    // The face's screen box, widened by kFaceMargin; false when not in view.
    bool FaceBox(const Lens& lens, ws::Rect& box) const;

    // Every shape of the boxer, in order, with the alpha it was built with.
    struct Part {
        ws::MeshRenderer* shape = nullptr;
        float solid = 1.0f;
    };
    const std::vector<Part>& parts() const { return parts_; }

private:
    std::vector<Part> parts_;
};
