#pragma once
// Matrix4: a 4x4 float matrix for the renderer, stored column by column as
// OpenGL takes it. Points are columns; a * b applies b first.
//
// Camera space follows the engine's left-handed convention: x right, y up,
// z forward. The projections map it to OpenGL clip space (depth -1 at the
// near plane, +1 at the far plane), so nothing is mirrored on screen.

#include "engine/core/math.h"

namespace ws {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    // Translation, then rotation, then scale applied to a point (T * R * S).
    static Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
    // The inverse of a translation and rotation: world to camera space.
    static Matrix4 view(Vector3 eye, Quaternion rotation);
    // Vertical field of view in degrees.
    static Matrix4 perspective(float fov_degrees, float aspect, float near_clip, float far_clip);
    // Half the view height is `size`, as an orthographic camera's size.
    static Matrix4 orthographic(float size, float aspect, float near_clip, float far_clip);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    // A point with w = 1, divided by the resulting w.
    Vector3 transform_point(Vector3 p) const;
    // A direction (w = 0).
    Vector3 transform_direction(Vector3 d) const;
    // The resulting w of a point; negative or zero behind a perspective eye.
    float transform_w(Vector3 p) const;
};

} // namespace ws
