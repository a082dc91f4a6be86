/*
 * Generates the unit shapes as indexed triangles with a normal at each vertex. Flat faces come
 * from quads and discs, round ones from a profile of rings swept around y. The helpers append to a
 * mesh and offset their indices by its current vertex count, so one shape can combine several
 * parts. primitive_mesh builds the whole set on its first call and then hands out references to
 * it.
 */
#include "engine/render/primitive_mesh.h"

#include <array>
#include <cmath>

namespace ws {

namespace {

constexpr int kSegments = 24; // around the y axis
constexpr int kRings = 16;    // pole to pole of a sphere

// The corners must run around the edge, as the two triangles share the diagonal from a to c. Each
// quad has its own four vertices, so neighbouring faces do not share normals and edges stay sharp.
void add_quad(PrimitiveMesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const Vector3& p : {a, b, c, d}) {
        m.vertices.push_back({p, n});
    }
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        m.indices.push_back(base + i);
    }
}

PrimitiveMesh make_box() {
    PrimitiveMesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            n[axis] = sign;
            // Taking the next two axes modulo 3 gives the face's own directions: axis 1 (y) uses z
            // and x. The untouched components must be zero, which relies on Vector3's default.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vector3 c = n * h;
            add_quad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return m;
}

// A surface of revolution around y: `profile` gives (radius, y, normal
// radial part, normal y part) for each ring from bottom to top.
struct RingPoint {
    float radius, y, nr, ny;
};

void add_revolution(PrimitiveMesh& m, const std::vector<RingPoint>& rings) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const RingPoint& r : rings) {
        // The closing vertex repeats the first one's place, giving 25 per ring, so the index loop
        // needs no wrap-around at the seam.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            const float cx = std::cos(a), sz = std::sin(a);
            m.vertices.push_back({{r.radius * cx, r.y, r.radius * sz}, Vector3{r.nr * cx, r.ny, r.nr * sz}.normalized()});
        }
    }
    const uint32_t row = kSegments + 1;
    // Written as i + 1 < size because size - 1 would wrap for an empty profile.
    for (uint32_t i = 0; i + 1 < rings.size(); ++i) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
            // a and b lie on the lower ring, c and d above them. For the first cell they are 0, 1,
            // 25 and 26, giving triangles 0, 25, 1 and 1, 25, 26.
            const uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            for (const uint32_t k : {a, c, b, b, c, d}) {
                m.indices.push_back(k);
            }
        }
    }
}

// The rim gets its own vertices with a straight up or down normal; sharing those of the cylinder's
// side would round off the edge in the lighting.
void add_disc(PrimitiveMesh& m, float y, float radius, float ny) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) {
        for (const uint32_t k : {centre, centre + 1 + s, centre + 2 + s}) {
            m.indices.push_back(k);
        }
    }
}

// Rings of a hemisphere cap of `radius` centred at `centre_y`, from angle
// lat0 to lat1 (radians from the equator, negative below).
void add_cap_rings(std::vector<RingPoint>& rings, float radius, float centre_y, float lat0, float lat1, int steps) {
    // Both ends are included, so `steps` yields steps + 1 rings; it must be above zero because it
    // divides.
    for (int i = 0; i <= steps; ++i) {
        const float lat = lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(steps);
        rings.push_back({radius * std::cos(lat), centre_y + radius * std::sin(lat), std::cos(lat), std::sin(lat)});
    }
}

PrimitiveMesh make_sphere() {
    PrimitiveMesh m;
    std::vector<RingPoint> rings;
    add_cap_rings(rings, 0.5f, 0.0f, -kPi / 2, kPi / 2, kRings);
    add_revolution(m, rings);
    return m;
}

PrimitiveMesh make_capsule() {
    PrimitiveMesh m;
    std::vector<RingPoint> rings;
    // The lower cap ends in an equator ring at y = -0.5 and the upper one starts with a ring at y
    // = 0.5. Sweeping the joined list fills the gap between them, which becomes the straight side,
    // so the order of the caps matters.
    add_cap_rings(rings, 0.5f, -0.5f, -kPi / 2, 0.0f, kRings / 2);
    add_cap_rings(rings, 0.5f, 0.5f, 0.0f, kPi / 2, kRings / 2);
    add_revolution(m, rings);
    return m;
}

PrimitiveMesh make_cylinder() {
    PrimitiveMesh m;
    add_revolution(m, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}});
    add_disc(m, 1.0f, 0.5f, 1.0f);
    add_disc(m, -1.0f, 0.5f, -1.0f);
    return m;
}

PrimitiveMesh make_plane() {
    PrimitiveMesh m;
    add_quad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, Vector3::up());
    return m;
}

} // namespace

const char* primitive_name(Primitive primitive) {
    switch (primitive) {
    case Primitive::Box: return "Box";
    case Primitive::Sphere: return "Sphere";
    case Primitive::Capsule: return "Capsule";
    case Primitive::Cylinder: return "Cylinder";
    case Primitive::Plane: return "Plane";
    }
    return "?";
}

const PrimitiveMesh& primitive_mesh(Primitive primitive) {
    // The order must match the Primitive enum, whose value is the index. The array is never
    // changed after it is built, so returned references stay valid while the program runs.
    static const std::array<PrimitiveMesh, 5> meshes{make_box(), make_sphere(), make_capsule(), make_cylinder(),
                                                      make_plane()};
    return meshes[static_cast<size_t>(primitive)];
}

} // namespace ws
