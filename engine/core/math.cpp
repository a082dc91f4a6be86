/*
 * Computes the longer scalar, vector and quaternion operations: stepping and smoothing towards a
 * target, wrapping angles, and building, blending and reading rotations. delta_angle rests on
 * repeat and in turn carries the other two angle helpers, while the vector smooth_damp runs the
 * scalar one per axis. Rotations are meant to be unit quaternions, which slerp and the vector
 * product rely on without checking. Nothing is stored between calls; a spring's velocity lives
 * with its caller.
 */
#include "engine/core/math.h"

namespace ws {

namespace mathf {

float move_towards(float current, float target, float max_delta) {
    // Returning target itself ends the motion exactly, with no overshoot or jitter: 9 towards 10
    // by 3 gives 10, while 0 towards 10 by 3 gives 3.
    if (std::fabs(target - current) <= max_delta) {
        return target;
    }
    return current + sign(target - current) * max_delta;
}

float repeat(float t, float length) {
    // floor, unlike a cast, rounds down below zero, so negative input wraps upwards: -30 with
    // length 360 gives -30 + 360 = 330. The clamp catches rounding that lands just outside the
    // range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float ping_pong(float t, float length) {
    // One full cycle is up and back, hence twice the length. With length 5, t = 7 stays 7 and
    // gives 5 - |7 - 5| = 3, already on the way down.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float delta_angle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    // Beyond half a turn the other way round is shorter: from 10 to 350 the raw 340 becomes -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float move_towards_angle(float current, float target, float max_delta) {
    const float delta = delta_angle(current, target);
    if (-max_delta < delta && delta < max_delta) {
        return target;
    }
    // Aims at current + delta rather than target, so the step takes the short way. The result is
    // not wrapped: 350 towards 10 by 15 gives 365.
    return move_towards(current, current + delta, max_delta);
}

float lerp_angle(float a, float b, float t) {
    return a + delta_angle(a, b) * clamp01(t);
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed) {
    // The floor keeps omega finite when the caller passes a zero or negative smooth_time.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float original_to = target;
    const float max_change = max_speed * smooth_time;
    // Limiting the distance the spring sees limits its speed. The default infinite max_speed
    // leaves change as it was.
    change = clamp(change, -max_change, max_change);
    // The working target moves with the clamped change, which is why original_to was saved for the
    // overshoot test below.
    target = current - change;
    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * exp;
    // From 0 at rest towards 10, with smooth_time 1 and delta_time 0.1, exp is about 0.819, so
    // output is 10 - 12 * 0.819 = 0.17 and velocity becomes about 3.28.
    float output = target + (change + temp) * exp;
    // True when output has passed the real target from the side it started on; the value then
    // snaps there instead of swinging back.
    if ((original_to - current > 0.0f) == (output > original_to)) {
        output = original_to;
        velocity = (output - original_to) / delta_time;
    }
    return output;
}

// The rounding must precede the cast, which alone cuts towards zero: -1.5 gives -1 here and -2 in
// floor_to_int. The rounded value must fit an int, or the cast is undefined.
int ceil_to_int(float v) { return static_cast<int>(std::ceil(v)); }
int floor_to_int(float v) { return static_cast<int>(std::floor(v)); }
int round_to_int(float v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace mathf

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : Vector2{};
}

Vector2 Vector2::lerp(Vector2 a, Vector2 b, float t) {
    t = mathf::clamp01(t);
    return a + (b - a) * t;
}

Vector2 Vector2::move_towards(Vector2 current, Vector2 target, float max_delta) {
    const Vector2 d = target - current;
    const float m = d.magnitude();
    // The zero test matters for a negative max_delta, where the first test fails and d / m would
    // be 0 / 0.
    if (m <= max_delta || m == 0.0f) {
        return target;
    }
    return current + d / m * max_delta;
}

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > kEpsilon ? *this / m : Vector3{};
}

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) { return lerp_unclamped(a, b, mathf::clamp01(t)); }
Vector3 Vector3::lerp_unclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 Vector3::move_towards(Vector3 current, Vector3 target, float max_delta) {
    const Vector3 d = target - current;
    const float m = d.magnitude();
    if (m <= max_delta || m == 0.0f) {
        return target;
    }
    return current + d / m * max_delta;
}

Vector3 Vector3::smooth_damp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time,
                             float delta_time, float max_speed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        // Each axis is smoothed and speed-limited on its own, so a diagonal move can exceed
        // max_speed in total length.
        out[i] = mathf::smooth_damp(current[i], target[i], velocity[i], smooth_time, delta_time, max_speed);
    }
    return out;
}

Vector3 Vector3::project(Vector3 v, Vector3 on_normal) {
    const float sq = on_normal.sqr_magnitude();
    if (sq < kEpsilon * kEpsilon) {
        return {};
    }
    // Dividing by the squared length lets on_normal have any length: (2, 3, 0) onto (0, 2, 0) is 6
    // / 4 = 1.5 times it, giving (0, 3, 0).
    return on_normal * (dot(v, on_normal) / sq);
}

// For a near-zero normal, project returns zero and v comes back unchanged.
Vector3 Vector3::project_on_plane(Vector3 v, Vector3 plane_normal) { return v - project(v, plane_normal); }

Vector3 Vector3::reflect(Vector3 direction, Vector3 normal) {
    // Needs a unit normal. (1, -1, 0) against (0, 1, 0) has dot -1 and comes out as (1, 1, 0).
    return direction - normal * (2.0f * dot(normal, direction));
}

float Vector3::angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.sqr_magnitude() * to.sqr_magnitude());
    if (denom < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    return std::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 Vector3::clamp_magnitude(Vector3 v, float max_length) {
    const float m = v.magnitude();
    return m > max_length ? v / m * max_length : v;
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::cross(u, v) * 2.0f;
    // Expands q * v * inverse(q) into two cross products; the shortcut holds only for a unit
    // quaternion.
    return v + t * w + Vector3::cross(u, t);
}

Quaternion Quaternion::angle_axis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(float x_deg, float y_deg, float z_deg) {
    // The rightmost factor acts on a vector first, which gives the Z, X, Y order.
    return angle_axis(y_deg, Vector3::up()) * angle_axis(x_deg, Vector3::right()) *
           angle_axis(z_deg, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < kEpsilon) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

namespace {
float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    // A tiny negative angle would otherwise come out as almost 360 instead of 0.
    if (a >= 360.0f - 1e-4f) {
        a = 0.0f;
    }
    return a;
}
} // namespace

Vector3 Quaternion::euler_angles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    const Quaternion q = normalized();
    const float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near the pole the general formulas for y and z lose their meaning. The limit is reached
    // about 0.26 degrees short of 90, and it also keeps asin within its domain.
    if (std::fabs(sinx) >= 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ez = 0.0f;
        // At the pole only the sum of y and z is defined; fold it into y.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    } else {
        ex = std::asin(sinx) * kRad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
    }
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quaternion Quaternion::look_rotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqr_magnitude() < kEpsilon) {
        return identity();
    }
    Vector3 r = Vector3::cross(up, f);
    if (r.sqr_magnitude() < 1e-10f) {
        // Looking straight up or down: pick any right vector.
        r = Vector3::cross(Vector3::forward(), f);
        // Reached when up gave no usable right vector and the view lies along the z axis too.
        if (r.sqr_magnitude() < 1e-10f) {
            r = Vector3::right();
        }
    }
    r = r.normalized();
    // Rebuilt from f and r because the up passed in need not be perpendicular to the view.
    const Vector3 u = Vector3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root of a component known to be large, so s stays well away from zero.
    // Looking back along (0, 0, -1) gives diagonal -1, 1, -1, so the y branch has s = 4 and yields
    // (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::from_to_rotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::dot(a, b);
    // Opposite directions have no cross product to serve as axis, so a perpendicular one is
    // chosen; up replaces right when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqr_magnitude() < 1e-6f) {
            axis = Vector3::cross(Vector3::up(), a);
        }
        return angle_axis(180.0f, axis);
    }
    const Vector3 c = Vector3::cross(a, b);
    // Adding 1 to the cosine gives the half-angle form once normalised: at 90 degrees both the
    // axis length and w become 0.707.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    // q and -q are the same rotation; flipping b blends along the shorter arc.
    if (dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // With unit inputs less than about 3.6 degrees apart, sin(theta) is too small to divide by
    // well, and the straight blend is nearly the same.
    if (d > 0.9995f) {
        return lerp(a, b, t);
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations closer than
    // about 0.16 degrees count as equal.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::rotate_towards(Quaternion from, Quaternion to, float max_degrees) {
    const float a = angle(from, to);
    if (a == 0.0f) {
        return to;
    }
    // Turns the limit into a fraction of the arc: 30 of 90 degrees is t = 1/3. The zero case above
    // has already avoided the division.
    return slerp(from, to, std::min(1.0f, max_degrees / a));
}

Color Color::lerp(Color a, Color b, float t) {
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace ws
