#pragma once
// The viewer's canvases in the world. Inside a head-mounted viewer a canvas
// is not glued to the eye: it stands on a curved surface round the player,
// kViewerDistance away, and the head turns across it. The surface is a
// piece of a sphere about the head, so a canvas pixel is the same angle
// wherever it lies: the field (the space canvases are laid out in) spans
// kViewerCanvasDegrees, and one field pixel is one eye pixel at the centre
// of view. Two placements:
//
// - Panel (menus, cards): centred where the head faced when the scene
//   opened, yaw and pitch.
// - Band (a sport's HUD, Canvas::viewer_surface): centred on the horizon
//   ahead, so its top row stands above the line of sight and its foot below
//   it, and the middle, where the game is played, stays clear.
//
// The gaze is the head's line of sight: the field point it meets is where
// the event system's gaze pointer rests. The reticle stays at the centre of
// each eye. A canvas item that covers the whole field (a dimmer, a palette
// background) is drawn over the whole of each eye instead, so no bright
// frame is left round it.

#include "engine/core/math.h"

namespace ws {

// The head's turn, degrees: yaw turning right positive, pitch as the render
// system keeps it (positive turns the view down, as a mouse moved down).
struct ViewerHead {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// What keeps the viewer's head (the render system). The event system asks
// once a frame, where it works out the gaze; the keeper takes any fresh pose
// of its sources first.
class ViewerHeadSource {
public:
    virtual ~ViewerHeadSource() = default;
    virtual ViewerHead poll_viewer_head() = 0;
};

enum class ViewerSurface { Panel, Band };

// The lens: each eye's vertical field of view, degrees. It sets how many eye
// pixels a degree is, and so the field's size in pixels.
inline constexpr float kViewerFieldOfView = 60.0f;
// The angle the canvas field spans: the reference canvas's smallest body
// text comes to about kViewerMinTextDegrees on it.
inline constexpr Vector2 kViewerCanvasDegrees{80.0f, 45.0f};
// Metres from the eyes to the canvas: a comfortable reading distance, and
// what the eyes' offset is worked out against.
inline constexpr float kViewerDistance = 2.0f;
// The least angular height of a text's em in the viewer: smaller is not
// read through a phone viewer's lens.
inline constexpr float kViewerMinTextDegrees = 1.0f;
// Metres between the eyes.
inline constexpr float kViewerEyeSeparation = 0.064f;

// The head turn as a rotation in the player's own axes.
Quaternion viewer_head_rotation(ViewerHead head);
// Where the head looks, in the player's axes.
Vector3 viewer_gaze_direction(ViewerHead head);

// Eye pixels per degree at the centre of view, for a screen of that size
// (each eye has the full height).
float viewer_pixels_per_degree(Vector2 screen);

struct ViewerPlacement {
    ViewerSurface surface = ViewerSurface::Panel;
    ViewerHead centre;   // the direction the field's centre lies in
    Vector2 field;       // the field's size, pixels
    float degrees_per_pixel = 1.0f;

    // A field point (pixels, y from the bottom) to its point in the
    // player's axes (metres, the head at the origin).
    Vector3 to_world(Vector2 field_point) const;
    // The field point a head turned so sees at the centre of view; false
    // when it looks away from the surface (behind the player).
    bool gaze_point(ViewerHead head, Vector2& field_point) const;
    // The angle a field length spans.
    float degrees(float pixels) const { return pixels * degrees_per_pixel; }
};

// The placement of a field for a screen, centred on a head direction (the
// band keeps only its yaw).
ViewerPlacement viewer_placement(Vector2 screen, ViewerSurface surface, ViewerHead centre);

// Whether a rectangle (pixels) covers the whole field: a backdrop.
bool covers_field(const Rect& r, Vector2 field);

} // namespace ws
