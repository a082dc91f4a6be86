#pragma once
// RenderFrame: everything one frame draws, worked out from the world without
// touching a graphics device: the camera passes in drawing order with their
// viewports and matrices, the shapes each camera sees, trail and particle
// triangles, the light, and the viewer's reticles. The GL renderer draws it;
// the null renderer keeps it so tests can ask what a frame would show.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/matrix4.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/ui/text.h"
#include "engine/ui/viewer_space.h"

namespace ws {

class World;
class GameObject;

struct MeshDraw {
    Primitive primitive = Primitive::Box;
    Matrix4 model;
    Color color;
    bool lit = true;
    const GameObject* object = nullptr;
    int blend_group = 0; // MeshRenderer::blend_group
};

struct ColorVertex {
    Vector3 position;
    Color color;
};

enum class Eye { Both, Left, Right };

struct CameraPass {
    const Camera* camera = nullptr;
    std::string camera_name;
    Eye eye = Eye::Both;
    Rect viewport;       // pixels from the screen's bottom left
    Matrix4 view;
    Matrix4 projection;
    Vector3 eye_position;
    CameraClear clear = CameraClear::SolidColor;
    Color clear_color;
    // A perspective view of a world that clears to a colour shows a sky
    // made from it (a menu's camera, with nothing to look at, shows the colour).
    bool sky = false;
    SkyLook sky_look;
    std::vector<MeshDraw> meshes;
    std::vector<ColorVertex> effects; // unlit, blended triangles: trails and particles

    // Where a world point lands: pixels from the bottom left, z the distance
    // in front of the eye.
    Vector3 world_to_pixel(Vector3 world_point) const;
    const MeshDraw* find_mesh(std::string_view object_name) const;
};

struct SceneLight {
    Vector3 direction{0.3f, -0.8f, 0.5f}; // the way the light travels
    Color color = Color::white();
    Color ambient{0.38f, 0.38f, 0.42f, 1};
};

// Pixels of a picture the canvas draws (a sprite's texture): RGBA, 4 bytes
// a pixel, bottom row first. The pixels are shared with their owner, which
// also tells the texture cache whether it is still the same picture;
// `version` changes when the pixels do.
struct CanvasTexture {
    int width = 0;
    int height = 0;
    uint64_t version = 0;
    std::shared_ptr<const std::vector<uint8_t>> rgba;

    bool empty() const { return !rgba || width <= 0 || height <= 0; }
};

struct CanvasVertex {
    Vector2 position; // pixels from the screen's bottom left
    Vector2 uv;       // 0..1 across the picture, v from its bottom row
};

// One thing drawn on the canvas, in drawing order: coloured (and maybe
// textured) triangles, or a text label laid out in a box.
struct CanvasDraw {
    enum class Kind { Triangles, Text };
    Kind kind = Kind::Triangles;
    Color color = Color::white();
    const GameObject* object = nullptr;

    // Triangles: three vertices each. No texture: plain colour.
    std::vector<CanvasVertex> vertices;
    CanvasTexture texture;

    // Text: wrapped to the box's width and aligned in it.
    Rect box; // pixels from the bottom left
    std::string text;
    float font_size = 24.0f; // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool shadow = false;
    Color shadow_color{0, 0, 0, 0.5f};
    Vector2 shadow_offset{2, -2}; // pixels, y up
    bool outline = false;         // the shadow drawn all round, as far out as the offset
    float rotation = 0.0f;        // degrees counter-clockwise about the box centre
    bool wrap = true;             // break lines at the box's width
    // In a viewer: triangles that cover the whole field (a dimmer, a
    // background), drawn over the whole of each eye.
    bool backdrop = false;

    // A whole rectangle as two triangles (corners from the bottom left, counter-clockwise).
    static CanvasDraw quad(const Vector2 (&corners)[4], Color color);
    static CanvasDraw label(Rect box, std::string text, float font_size, Color color);
};

// The 2D layer drawn over the cameras: the canvas first, then the overlay.
// Items are in the canvas's own pixels (the screen, or in a viewer the field
// that stands in the world: each eye draws it through the frame's placement
// from where that eye is).
struct CanvasLayer {
    std::vector<CanvasDraw> items;
    // Texts of every label drawn, for tests and the glyph cache.
    std::vector<const CanvasDraw*> texts() const;
    const CanvasDraw* find_text(std::string_view text) const;
};

struct FrameSettings {
    int width = 1280;
    int height = 720;
    // A head-mounted viewer: each camera is drawn once per eye, side by side.
    bool viewer = false;
    // Head turn in the viewer, degrees (yaw about y, pitch about x).
    float head_yaw = 0.0f;
    float head_pitch = 0.0f;
    float eye_separation = kViewerEyeSeparation; // metres between the eyes
    // Where the canvases stand in the viewer (the event system's).
    ViewerPlacement placement;
};

struct RenderFrame {
    int width = 0;
    int height = 0;
    bool viewer = false;
    SceneLight light;
    std::vector<CameraPass> passes; // in drawing order
    std::vector<Vector2> reticles;  // viewer gaze marks, pixels from the bottom left
    ViewerHead head;                // the viewer's head turn
    ViewerPlacement placement;      // where the viewer's canvases stand
    float eye_separation = kViewerEyeSeparation;
    float gaze_progress = 0.0f;     // 0..1: how far the dwell under the gaze has filled
    CanvasLayer canvas;

    const CameraPass* find_pass(std::string_view camera_name, Eye eye = Eye::Both) const;
};

// The head turn of the viewer as a rotation in the camera's own axes.
Quaternion head_rotation(float yaw_degrees, float pitch_degrees);

// In a viewer, where canvas points (field pixels, y from the bottom) land on
// the screen for one eye (pixels from the bottom left, z the distance in
// front of the eye: at or below zero it lies behind). Made once per eye and
// frame; each point is then a few multiplications.
class ViewerEyeProjection {
public:
    ViewerEyeProjection(const RenderFrame& frame, Eye eye);
    Vector3 operator()(Vector2 field_point) const;

private:
    Quaternion surface_to_eye_; // the canvas centre's axes into the eye's
    Vector3 eye_at_;            // the eye in the canvas centre's axes
    Vector2 field_centre_;
    float radians_per_pixel_ = 0.0f;
    float left_ = 0.0f, half_ = 0.0f, height_ = 0.0f;
    float sx_ = 1.0f, sy_ = 1.0f; // the lens: 1 / (tan of half the field, times the aspect)
};
Vector3 viewer_canvas_to_screen(const RenderFrame& frame, Eye eye, Vector2 field_point);

RenderFrame build_render_frame(World& world, const FrameSettings& settings);

} // namespace ws
