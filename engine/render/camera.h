#pragma once
// Camera: a view of the world into a rectangle of the screen. Cameras draw
// in order of depth (lower first, creation order among equals), so a second
// camera of greater depth with a small viewport draws a mini-map over the
// main view.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/matrix4.h"

namespace ws {

class World;

enum class CameraClear {
    SolidColor, // colour and depth
    DepthOnly,  // keeps what earlier cameras drew
    Nothing,
};

class Camera : public Component {
public:
    std::string_view type_name() const override { return "Camera"; }

    bool orthographic = false;
    float field_of_view = 60.0f;  // vertical, degrees
    float orthographic_size = 5.0f; // half the view height, metres
    float near_clip_plane = 0.3f;
    float far_clip_plane = 1000.0f;
    // The viewport in normalised screen coordinates, from the bottom left.
    Rect rect{0, 0, 1, 1};
    float depth = 0.0f;
    CameraClear clear_flags = CameraClear::SolidColor;
    Color background_color = Color::rgb8(49, 77, 121);
    // Bit n set: objects on layer n are drawn.
    uint32_t culling_mask = 0xffffffffu;
    // A shake of the picture only (kit::Feedback): metres in the camera's
    // own axes and degrees, added where the frame is drawn. The transform,
    // and all that aims or projects through it, stays where play put it.
    Vector3 shake_offset;
    Vector3 shake_angles;

    // The enabled camera on the active object tagged "MainCamera", else null.
    static Camera* main(const World& world);

    bool sees_layer(int layer) const {
        return layer >= 0 && layer < 32 && ((culling_mask >> static_cast<uint32_t>(layer)) & 1u) != 0;
    }
    // The viewport in pixels of a screen (clamped to the screen).
    Rect pixel_rect(int screen_width, int screen_height) const;
    float aspect(int screen_width, int screen_height) const;
    Matrix4 view_matrix() const;
    Matrix4 projection_matrix(float aspect) const;
    // The same through another lens (a viewer's): a perspective camera takes
    // that vertical field of view, a map camera stays as it is.
    Matrix4 projection_matrix(float aspect, float lens_field_of_view) const;

    // x, y in pixels from the screen's bottom left, z the distance in front
    // of the camera (negative behind it).
    Vector3 world_to_screen_point(Vector3 world_point, int screen_width, int screen_height) const;
};

// The same projection for a view given by its parts (the renderer's eyes).
Vector3 project_to_viewport(const Matrix4& view_projection, const Matrix4& view, Vector3 world_point);

} // namespace ws
