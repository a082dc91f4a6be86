/*
 * Builds the renderer's transforms and applies them to points and directions. Each builder starts
 * from a default Matrix4, which is the identity, and overwrites the entries that differ. Because
 * points are columns, a full product reads projection * view * model from left to right.
 */
#include "engine/render/matrix4.h"

#include <cmath>

namespace ws {

Matrix4 Matrix4::trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Normalised first, since a quaternion of another length would not give unit axes and would
    // distort the result.
    const Quaternion q = rotation.normalized();
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    const float s[3] = {scale.x, scale.y, scale.z};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            r.at(row, c) = axes[c][row] * s[c];
        }
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::view(Vector3 eye, Quaternion rotation) {
    const Quaternion q = rotation.normalized();
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    // The inverse of a rotation is its transpose; the translation follows.
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            r.at(row, c) = axes[row][c];
        }
        // Minus the eye's distance along each axis: an unrotated eye at (0, 0, -10) gives a z
        // offset of 10, so the world origin lies 10 ahead.
        r.at(row, 3) = -Vector3::dot(axes[row], eye);
    }
    return r;
}

Matrix4 Matrix4::perspective(float fov_degrees, float aspect, float near_clip, float far_clip) {
    const float f = 1.0f / std::tan(fov_degrees * kDeg2Rad * 0.5f);
    const float depth = far_clip - near_clip;
    Matrix4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth is divided by w = z later. With near 1 and far 3 these entries are 2 and -3: z = 1
    // gives -1 / 1 = -1, z = 3 gives 3 / 3 = 1. Near and far must differ.
    r.at(2, 2) = (far_clip + near_clip) / depth;
    r.at(2, 3) = -2.0f * far_clip * near_clip / depth;
    r.at(3, 2) = 1.0f; // w is the forward distance
    // Clears the identity's 1, or w would be z + 1.
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix4 Matrix4::orthographic(float size, float aspect, float near_clip, float far_clip) {
    const float depth = far_clip - near_clip;
    Matrix4 r;
    r.at(0, 0) = 1.0f / (size * aspect);
    r.at(1, 1) = 1.0f / size;
    // Here w stays 1, so depth is linear: near 1 and far 3 give z - 2, which is -1 and 1 at the
    // planes.
    r.at(2, 2) = 2.0f / depth;
    r.at(2, 3) = -(far_clip + near_clip) / depth;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * o.at(k, c);
            }
            r.at(row, c) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::transform_point(Vector3 p) const {
    const float w = transform_w(p);
    // A point in the eye's plane has no projection; it comes back as zero instead of infinities. A
    // negative w still divides, so callers check transform_w for points behind the eye.
    const float inv = std::fabs(w) > 1e-12f ? 1.0f / w : 0.0f;
    return Vector3{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                   at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                   at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)} *
           inv;
}

Vector3 Matrix4::transform_direction(Vector3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

float Matrix4::transform_w(Vector3 p) const { return at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3); }

} // namespace ws
