#pragma once
// Canvas: the root of a screen-space interface. Everything below a canvas
// object is laid out in canvas units, which the canvas scaler maps to screen
// pixels from a reference resolution. Canvases draw in ascending sort order
// (ties: creation order), each in hierarchy order, later siblings on top.
//
// CanvasGroup: alpha, interactable and raycast blocking for a subtree.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/viewer_space.h"

namespace ws {

class World;

// The size in pixels of the space canvases are laid out in: the screen (from
// ws::Input; 1280 x 720 without one), or in a head-mounted viewer the field
// that stands in the world round the player (viewer_canvas_size).
Vector2 screen_size(World& world);

// In a viewer canvases stand in the world (engine/ui/viewer_space.h): they
// are laid out in a field of kViewerCanvasDegrees, one pixel of it an eye
// pixel at the centre of view.
Vector2 viewer_canvas_size(Vector2 screen);

class Canvas : public Component {
public:
    std::string_view type_name() const override { return "Canvas"; }

    int sort_order = 0;
    // How the canvas stands in a viewer: a panel where the head faced when
    // its scene opened, or a band round the horizon (a sport's HUD). One
    // band canvas makes its scene's canvases a band.
    ViewerSurface viewer_surface = ViewerSurface::Panel;

    // Canvas units to pixels: from the CanvasScaler on the same object, or 1.
    float scale_factor() const;
    // The canvas's size in canvas units (the screen divided by the scale).
    Vector2 size() const;
    // The canvas that lays out this object: the nearest Canvas up the
    // hierarchy whose object has no Canvas above it (nested canvases join
    // their root canvas).
    static Canvas* root_of(const GameObject& object);
};

class CanvasScaler : public Component {
public:
    std::string_view type_name() const override { return "CanvasScaler"; }

    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };

    Mode mode = Mode::ScaleWithScreenSize;
    Vector2 reference_resolution{800, 600};
    // 0 follows the width, 1 the height, between them a blend in log space
    // (so a screen twice as wide and half as high scales by 1 at 0.5).
    float match_width_or_height = 0.0f;
    // ConstantPixelSize only.
    float constant_scale = 1.0f;

    float scale_for(Vector2 screen) const;
};

class CanvasGroup : public Component {
public:
    std::string_view type_name() const override { return "CanvasGroup"; }

    float alpha = 1.0f;
    // False: the controls below refuse input (they still stop the pointer).
    bool interactable = true;
    // False: the pointer passes through everything below to what lies under.
    bool blocks_raycasts = true;
    // True: the groups above this one have no say below it.
    bool ignore_parent_groups = false;
};

// What the canvas groups above an object (itself included) say, combined.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;
};
GroupState group_state(const GameObject& object);

} // namespace ws
