// The run's dressing: kerbs, fences, verges with trees, islands, the sky.

#include "src/sports/running/RunningVenue.h"

#include <array>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/world_builders.h"
#include "src/sports/running/RunningScene.h"

namespace scenes::running_venue {

namespace {

using L = RunningLayout;
using ws::Color;
using ws::GameObject;
using P = ws::Primitive;
using kit::build::shape;

const Color kKerbRed = Color::rgb8(200, 50, 45);
const Color kKerbWhite = Color::rgb8(245, 242, 236);
const Color kVerge = Color::rgb8(96, 168, 76);
const Color kVergeStripe = Color::rgb8(110, 184, 88);
const Color kFenceWood = Color::rgb8(226, 214, 190);
const Color kTrunk = Color::rgb8(110, 76, 50);
const std::array<Color, 3> kLeaves{Color::rgb8(60, 140, 60), Color::rgb8(80, 160, 70), Color::rgb8(46, 120, 64)};
const Color kIsland = Color::rgb8(98, 150, 92);
const Color kIslandFar = Color::rgb8(120, 160, 150);
const Color kSand = Color::rgb8(226, 208, 160);

constexpr float kKerbWidth = 0.14f;
constexpr float kKerbBlock = 2.0f; // a white block every other 2 m
constexpr float kPostEvery = 5.0f;
constexpr float kFenceHeight = 0.9f;

// The walkway beside the track, then the fence, then the verge.
float walk_outer() { return L::kTrackHalfWidth + L::kWalkWidth; }

GameObject& unlit(GameObject& o) {
    o.get_component<ws::MeshRenderer>()->lit = false;
    return o;
}

// Kerbs along both track edges: a red strip with white blocks.
void kerbs(ws::World& world, ws::Transform& t, float side, float length) {
    const float x = side * (L::kTrackHalfWidth + kKerbWidth * 0.5f);
    shape(world, "Kerb", P::Box, kKerbRed, {x, 0.03f, length * 0.5f}, {kKerbWidth, 0.06f, length}, t);
    for (float z = kKerbBlock * 0.5f; z < length; z += 2.0f * kKerbBlock) {
        shape(world, "KerbBlock", P::Box, kKerbWhite, {x, 0.032f, z}, {kKerbWidth + 0.004f, 0.062f, kKerbBlock}, t);
    }
}

// A low wooden fence at the walkway's outer edge: posts and two rails.
void fence(ws::World& world, ws::Transform& t, float side, float length) {
    const float x = side * (walk_outer() + 0.05f);
    for (float z = 0.0f; z < length; z += kPostEvery) {
        shape(world, "FencePost", P::Box, kFenceWood, {x, kFenceHeight * 0.5f, z}, {0.08f, kFenceHeight, 0.08f}, t);
    }
    for (const float y : {0.4f, 0.8f}) {
        shape(world, "FenceRail", P::Box, kFenceWood, {x, y, length * 0.5f}, {0.04f, 0.07f, length}, t);
    }
}

// The grass verge between the fence and the water, mown in stripes, with a
// row of trees. The places are a fixed pattern (never the game's dice).
void verge(ws::World& world, ws::Transform& t, float side, float length) {
    const float inner = walk_outer() + 0.1f;
    const float width = water_inner_edge() - inner;
    const float centre = side * (inner + width * 0.5f);
    shape(world, "Verge", P::Box, kVerge, {centre, -0.06f, length * 0.5f}, {width, 0.1f, length}, t);
    for (float z = 5.0f; z < length; z += 20.0f) {
        shape(world, "VergeStripe", P::Box, kVergeStripe, {centre, -0.008f, z}, {width, 0.004f, 10.0f}, t);
    }
    // z along the segment, x share across the verge, size
    constexpr std::array<std::array<float, 3>, 7> kTrees{{
        {6, 0.45f, 1.0f}, {19, 0.7f, 1.25f}, {33, 0.35f, 0.9f}, {47, 0.6f, 1.15f},
        {61, 0.4f, 1.05f}, {76, 0.72f, 1.3f}, {90, 0.5f, 0.95f},
    }};
    int n = side < 0 ? 0 : 3; // the two sides differ
    for (const auto& tree : kTrees) {
        const float z = side < 0 ? tree[0] : length - tree[0];
        const float x = side * (inner + width * tree[1]);
        const float s = tree[2];
        shape(world, "Trunk", P::Cylinder, kTrunk, {x, 0.6f * s, z}, {0.22f * s, 0.6f * s, 0.22f * s}, t);
        const Color leaves = kLeaves[static_cast<size_t>(n++ % 3)];
        shape(world, "Crown", P::Sphere, leaves, {x, 1.6f * s, z}, {1.3f * s, 1.2f * s, 1.3f * s}, t);
        shape(world, "Crown", P::Sphere, leaves, {x + 0.25f * s * side, 2.2f * s, z + 0.15f}, {0.9f * s, 0.8f * s, 0.9f * s},
              t);
    }
}

// Islands out on the water: a hill with a beach, the far ones hazier.
void islands(ws::World& world, ws::Transform& t, float side, float length) {
    struct Island {
        float x, z, width, height, depth;
        bool far;
    };
    constexpr std::array<Island, 3> kIslands{{
        {18.0f, 30.0f, 12.0f, 3.0f, 18.0f, false},
        {34.0f, 78.0f, 26.0f, 9.0f, 34.0f, true},
        {22.0f, 95.0f, 10.0f, 3.0f, 14.0f, false},
    }};
    for (const Island& i : kIslands) {
        const float z = side < 0 ? i.z : length - i.z + 10.0f;
        const float x = side * (water_inner_edge() + i.x);
        shape(world, "Beach", P::Cylinder, kSand, {x, -0.3f, z}, {i.width * 1.1f, 0.05f, i.depth * 1.1f}, t);
        shape(world, "Hill", P::Sphere, i.far ? kIslandFar : kIsland, {x, -0.3f, z}, {i.width, i.height * 2.0f, i.depth},
              t);
    }
}

} // namespace

float water_inner_edge() { return L::kTrackHalfWidth + L::kWalkWidth + L::kVergeWidth; }

void dress_segment(ws::World& world, ws::Transform& segment) {
    const float length = static_cast<float>(L::kSegmentLength);
    for (const float side : {-1.0f, 1.0f}) {
        kerbs(world, segment, side, length);
        fence(world, segment, side, length);
        verge(world, segment, side, length);
        islands(world, segment, side, length);
    }
}

// The sky hangs before the camera, just inside its far plane, so it never
// comes nearer however far the runner goes: bands from a pale horizon to a
// deep blue, the sun high on the right, a few clouds.
void build_sky(ws::World& world, ws::Transform& camera) {
    GameObject& sky = world.create_object("Sky", &camera);
    ws::Transform& t = sky.transform();
    const float z = L::kSkyDistance;
    // The horizon in the camera's own axes: it looks down by its pitch.
    const float horizon = z * 0.2493f; // tan of the camera's 14 degree pitch
    const std::array<Color, 6> bands{Color::rgb8(214, 232, 246), Color::rgb8(196, 222, 244), Color::rgb8(178, 212, 242),
                                     Color::rgb8(160, 202, 240), Color::rgb8(142, 192, 236), Color::rgb8(124, 180, 232)};
    const float band = 12.0f;
    // The lowest band reaches below the horizon, behind the sea's far end;
    // the highest fills the rest of the sky.
    unlit(shape(world, "SkyBand", P::Box, bands[0], {0, horizon - 20.0f, z}, {1400.0f, 40.0f + band, 1.0f}, t));
    for (size_t i = 1; i < bands.size(); ++i) {
        const bool top = i + 1 == bands.size();
        const float h = top ? 200.0f : band;
        const float y = horizon + band * static_cast<float>(i) + h * 0.5f;
        unlit(shape(world, "SkyBand", P::Box, bands[i], {0, y, z - 0.1f * static_cast<float>(i)}, {1400.0f, h, 1.0f}, t));
    }
    const float sunZ = z - 2.0f;
    const ws::Vector3 sun{32.0f, horizon + 9.0f, sunZ}; // low, where no plate stands at any shape
    unlit(shape(world, "SunGlow", P::Sphere, Color::rgb8(255, 246, 214), sun, {16.0f, 16.0f, 1.0f}, t));
    unlit(shape(world, "Sun", P::Sphere, Color::rgb8(255, 236, 150), sun + ws::Vector3{0, 0, -1.0f}, {10.0f, 10.0f, 1.0f},
                t));
    struct Cloud {
        float x, y, w;
    };
    // Low over the horizon, clear of the labels in the HUD's corners (white
    // text on a white cloud cannot be read).
    constexpr std::array<Cloud, 4> kClouds{{{-150, 14, 30}, {-48, 20, 22}, {20, 12, 26}, {110, 26, 28}}};
    for (const Cloud& c : kClouds) {
        const float y = horizon + c.y;
        const float cz = z - 4.0f;
        unlit(shape(world, "Cloud", P::Sphere, Color::rgb8(250, 252, 255), {c.x, y, cz}, {c.w, c.w * 0.32f, 1.0f}, t));
        unlit(shape(world, "Cloud", P::Sphere, Color::rgb8(250, 252, 255), {c.x - c.w * 0.25f, y + c.w * 0.12f, cz - 0.5f},
                    {c.w * 0.5f, c.w * 0.34f, 1.0f}, t));
        unlit(shape(world, "Cloud", P::Sphere, Color::rgb8(238, 242, 250), {c.x + c.w * 0.2f, y + c.w * 0.08f, cz - 0.3f},
                    {c.w * 0.45f, c.w * 0.28f, 1.0f}, t));
    }
}

} // namespace scenes::running_venue
