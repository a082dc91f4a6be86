#pragma once
// The triangle meshes of the primitive shapes at their unit size (see
// mesh_renderer.h). Built once and shared by every renderer.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace ws {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle
};

const PrimitiveMesh& primitive_mesh(Primitive primitive);

} // namespace ws
