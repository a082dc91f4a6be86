/*
 * Finds the main camera and turns a camera's fields and pose into a pixel viewport, matrices and
 * screen points. world_to_screen_point chains the others: the clamped viewport gives the aspect,
 * the aspect shapes the projection, and the projected point is scaled back into that viewport.
 * Nothing is cached, so a changed field counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace ws {

Camera* Camera::main(const World& world) {
    Camera* found = nullptr;
    world.find_with_tag_if("MainCamera", [&found](const GameObject& o) {
        o.for_each_component<Camera>([&found](Camera& c) {
            if (!found && c.enabled()) found = &c;
        });
        // Stays false for a tagged object whose cameras are all disabled, so that object is not
        // accepted.
        return found != nullptr;
    });
    return found;
}

Rect Camera::pixel_rect(int screen_width, int screen_height) const {
    const float w = static_cast<float>(screen_width), h = static_cast<float>(screen_height);
    const float x0 = mathf::clamp01(rect.x), y0 = mathf::clamp01(rect.y);
    // Clamping the far edge, not the size, cuts off what hangs outside: x -0.25 with width 0.5
    // covers 0 to 0.25.
    const float x1 = mathf::clamp01(rect.x + rect.width), y1 = mathf::clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect(int screen_width, int screen_height) const {
    const Rect r = pixel_rect(screen_width, screen_height);
    // An empty viewport gives 1 instead of dividing by zero.
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::view_matrix() const { return Matrix4::view(transform().position(), transform().rotation()); }

Matrix4 Camera::projection_matrix(float aspect) const {
    const float n = std::max(near_clip_plane, 1e-4f);
    // Keeps the depth range above zero: near 0.3 with far 0.1 gives far 0.301.
    const float f = std::max(far_clip_plane, n + 1e-3f);
    return orthographic ? Matrix4::orthographic(std::max(orthographic_size, 1e-4f), aspect, n, f)
                        : Matrix4::perspective(mathf::clamp(field_of_view, 1.0f, 179.0f), aspect, n, f);
}

Matrix4 Camera::projection_matrix(float aspect, float lens_field_of_view) const {
    if (orthographic) return projection_matrix(aspect);
    const float n = std::max(near_clip_plane, 1e-4f);
    const float f = std::max(far_clip_plane, n + 1e-3f);
    return Matrix4::perspective(mathf::clamp(lens_field_of_view, 1.0f, 179.0f), aspect, n, f);
}

Vector3 project_to_viewport(const Matrix4& view_projection, const Matrix4& view, Vector3 world_point) {
    const Vector3 ndc = view_projection.transform_point(world_point);
    const float distance = view.transform_point(world_point).z;
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, distance};
}

Vector3 Camera::world_to_screen_point(Vector3 world_point, int screen_width, int screen_height) const {
    const Rect r = pixel_rect(screen_width, screen_height);
    const Matrix4 view = view_matrix();
    const Vector3 v = project_to_viewport(projection_matrix(aspect(screen_width, screen_height)) * view, view, world_point);
    // Not clamped: points outside the view land outside the viewport, and callers must check z for
    // points behind.
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

} // namespace ws
