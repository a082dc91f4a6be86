#include "src/kit/GroundShadow.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/world_builders.h"

namespace {
// Just above the ground, so the blob never fights it for depth.
constexpr float kLift = 0.006f;
// Each ring's share of the radius and its darkness; together they darken
// the middle most and fade in even steps to nothing at the rim.
constexpr std::array<float, GroundShadow::kRings> kRingScale{1.0f, 0.86f, 0.72f, 0.58f, 0.44f, 0.3f};
constexpr float kRingAlpha = 0.085f;
constexpr float kFlat = 0.001f; // a cylinder this tall is a disc
} // namespace

void GroundShadow::late_update() {
    ws::Transform* parent = transform().parent();
    if (!parent) return;
    const ws::Vector3 at = parent->position();
    const float height = at.y - ground_y;
    const bool shown = height > -0.1f && height < fade_height;
    for (ws::MeshRenderer* r : rings) {
        if (r) r->visible = shown;
    }
    if (!shown) return;
    const float rise = std::clamp(height / fade_height, 0.0f, 1.0f);
    transform().set_position_and_rotation({at.x, ground_y + kLift, at.z}, ws::Quaternion::identity());
    // The object's own scale is taken out, so the blob has its size in metres.
    const ws::Vector3 s = parent->lossy_scale();
    const float k = radius * 2.0f * (1.0f - 0.5f * rise);
    transform().set_local_scale({k / std::max(s.x, 1e-4f), 1.0f / std::max(s.y, 1e-4f), k / std::max(s.z, 1e-4f)});
    for (ws::MeshRenderer* r : rings) {
        if (r) r->color.a = kRingAlpha * (1.0f - rise);
    }
}

namespace kit {

GroundShadow& ground_shadow(ws::GameObject& object, float radius, float ground_y) {
    ws::World& world = object.world();
    ws::GameObject& blob = world.create_object("GroundShadow", &object.transform());
    GroundShadow& g = blob.add_component<GroundShadow>();
    g.radius = radius;
    g.ground_y = ground_y;
    for (int i = 0; i < GroundShadow::kRings; ++i) {
        const float r = kRingScale[static_cast<size_t>(i)];
        ws::MeshRenderer* m = build::shape(world, "Ring", ws::Primitive::Cylinder, ws::Color{0, 0, 0, kRingAlpha},
                                           {0.0f, kFlat * static_cast<float>(i), 0.0f}, {r, kFlat, r}, blob.transform())
                                  .get_component<ws::MeshRenderer>();
        m->lit = false;
        g.rings[static_cast<size_t>(i)] = m;
    }
    g.late_update();
    return g;
}

} // namespace kit
