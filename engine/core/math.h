/*
 * Defines the value types and scalar helpers for geometry and colour, with short operations inline
 * and longer ones only declared. The types are plain groups of floats passed by value, so most
 * operations return a new value; compound assignments, the writable index and a spring's velocity
 * reference change data in place. Blends clamp t to 0..1 unless their name says unclamped. Vectors
 * are turned by Quaternion's operator*, which expects unit length. Equality is exact for every
 * type, and mathf::approximately is the tolerant test for single floats.
 */
#pragma once
// Small vector, quaternion and colour types with the usual game meanings.
// Conventions: y up, z forward, x right, left-handed; angles in degrees;
// Euler angles are applied Z, then X, then Y.

#include <algorithm>
#include <cmath>

namespace ws {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// The length at or below which a vector normalises to zero. look_rotation compares it with a
// squared length instead, so its cutoff is a different one.
constexpr float kEpsilon = 1e-5f;

namespace mathf {
// The upper bound is applied last, so hi wins if the bounds are crossed.
inline float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
// Keeps integers exact. A call that mixes int and float arguments matches neither overload better
// and does not compile.
inline int clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// lerp(10, 20, 0.25) is 12.5, and any t above 1 stops at b.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Extrapolates outside 0..1: lerp_unclamped(10, 20, 1.5) is 25.
inline float lerp_unclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 rather than dividing by zero. Descending ranges work: from 10 to 0, the
// value 4 gives -6 / -10 = 0.6.
inline float inverse_lerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
// A negative max_delta moves away from target.
float move_towards(float current, float target, float max_delta);
// Difference of two angles in degrees, in (-180, 180].
float delta_angle(float current, float target);
// Returns target as given when it is nearer than max_delta, otherwise an angle counted on from
// current that may lie outside 0..360.
float move_towards_angle(float current, float target, float max_delta);
// Takes the short way round without wrapping the result: halfway from 350 to 10 is 360.
float lerp_angle(float a, float b, float t);
// Critically damped spring towards target; velocity is kept by the caller.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float delta_time,
                  float max_speed = INFINITY);
// Wraps t into 0..length; length must be positive.
float repeat(float t, float length);
float ping_pong(float t, float length);
int ceil_to_int(float v);
int floor_to_int(float v);
// Rounds half to even, as the phone engine's Mathf.Round does.
int round_to_int(float v);
// Zero counts as positive, so the result is never 0, unlike the mathematical sign.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool approximately(float a, float b) {
    // The tolerance grows with the larger value but never drops below 8e-6: near 1000 it is about
    // 0.001, and for values under 8 the fixed floor applies.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
} // namespace mathf

// A 2D point or direction, zero by default. Division does not check for a zero divisor;
// normalized() handles the zero-length case.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when comparing lengths; the limit must then be squared too.
    constexpr float sqr_magnitude() const { return x * x + y * y; }
    Vector2 normalized() const;
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 lerp(Vector2 a, Vector2 b, float t);
    static Vector2 move_towards(Vector2 current, Vector2 target, float max_delta);
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
// Lets the scalar stand on the left, as in 2.0f * v.
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// A 3D point or direction with the same rules as Vector2, plus access by index for code that loops
// over axes.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately implicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0.
    // The way back drops z and must be asked for with xy().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // There is no range check: every index other than 0 and 1 means z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference into the vector, which lets the per-axis smooth_damp update velocity in
    // place.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqr_magnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const;
    Vector2 xy() const { return {x, y}; }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign. Here right x up = forward and up
    // x forward = right, which look_rotation relies on.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies matching components; it is neither a dot nor a cross product.
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 lerp(Vector3 a, Vector3 b, float t);
    static Vector3 lerp_unclamped(Vector3 a, Vector3 b, float t);
    static Vector3 move_towards(Vector3 current, Vector3 target, float max_delta);
    static Vector3 smooth_damp(Vector3 current, Vector3 target, Vector3& velocity, float smooth_time,
                               float delta_time, float max_speed = INFINITY);
    static Vector3 project(Vector3 v, Vector3 on_normal);
    // Removes the part of v along plane_normal, which need not be unit length.
    static Vector3 project_on_plane(Vector3 v, Vector3 plane_normal);
    static Vector3 reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle in degrees.
    static float angle(Vector3 from, Vector3 to);
    // Shortens v to max_length while keeping its direction; shorter vectors pass through
    // unchanged.
    static Vector3 clamp_magnitude(Vector3 v, float max_length);
    // Works per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0). Folding min and max over points yields a bounding box.
    static Vector3 min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation, identity by default. The four-float constructor stores its values as given, so the
// caller must supply unit length or call normalized().
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Exact comparison also separates q from -q, though both are the same rotation; angle()
    // reports 0 for that pair.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation by Z, then X, then Y degrees.
    static Quaternion euler(float x_deg, float y_deg, float z_deg);
    static Quaternion euler(Vector3 e) { return euler(e.x, e.y, e.z); }
    // The axis may have any non-zero length. 90 degrees about up gives (0, 0.707, 0, 0.707), which
    // turns forward into right.
    static Quaternion angle_axis(float degrees, Vector3 axis);
    // Turns the z axis to forward and the y axis as near to up as that allows. A near-zero forward
    // gives identity.
    static Quaternion look_rotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion from_to_rotation(Vector3 from, Vector3 to);
    // Turns at a constant rate as t advances, whereas lerp is cheaper but uneven over wide angles.
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    static Quaternion rotate_towards(Quaternion from, Quaternion to, float max_degrees);
    static float angle(Quaternion a, Quaternion b);
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Negating the vector part inverts only a unit quaternion, since nothing is divided by the
    // length.
    static Quaternion inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

    // Euler angles in degrees, each in [0, 360).
    Vector3 euler_angles() const;
    Quaternion normalized() const;

    // a * b applies b first and then a, so a parent's rotation goes on the left of its child's.
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
};

// Float channels with 1 as full intensity, opaque black by default. Nothing clamps them, so values
// outside 0..1 are kept.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static Color lerp(Color a, Color b, float t);
    // From 0xRRGGBB or 0xRRGGBBAA-style bytes.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        // Maps 255 to exactly 1 and 128 to about 0.502.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Transparent black, so a blend from here to white also passes through grey: halfway is 0.5 in
    // all four channels.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned box whose x and y are its lowest corner. Width and height are expected not to be
// negative, or contains() is false for every point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float x_max() const { return x + width; }
    constexpr float y_max() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on a shared edge belongs to both neighbours.
    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool overlaps(const Rect& o) const {
        // Strict comparisons mean boxes that only touch do not overlap: 0..10 and 10..20 fail on
        // 10 > 10.
        return o.x_max() > x && o.x < x_max() && o.y_max() > y && o.y < y_max();
    }
};

} // namespace ws
