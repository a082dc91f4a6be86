#pragma once
// MeshRenderer: draws its object as one of the engine's primitive shapes in
// a flat colour. The shape's size is the transform's lossy scale times the
// primitive's unit size, as the phone engine's built-in shapes:
//   Box       1 x 1 x 1 cube, centred
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2, along y
//   Cylinder  diameter 1, height 2, along y
//   Plane     10 x 10 on x and z, facing up (+y), one-sided light
// Characters, rackets, bats and clubs are built by the scenes from these.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };

const char* primitive_name(Primitive primitive);

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(Primitive primitive_, Color color_) : primitive(primitive_), color(color_) {}

    std::string_view type_name() const override { return "MeshRenderer"; }

    Primitive primitive = Primitive::Box;
    Color color = Color::white();
    // Hidden without disabling the component (the phone engine's
    // renderer.enabled that game code toggles).
    bool visible = true;
    // Lit by the scene light; unlit shapes show their colour exactly
    // (markers on a mini-map, glowing targets).
    bool lit = true;
    // See-through parts of one body (a figure drawn with colour alpha < 1)
    // share a group other than 0: only the group's nearest surface is
    // blended, so its parts inside one another stay hidden. Group 0 blends
    // every shape on its own.
    int blend_group = 0;

    // Whether a camera should draw it now.
    bool drawn() const { return visible && is_active_and_enabled(); }
};

} // namespace ws
