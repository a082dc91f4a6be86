// The hall round the ring:
//
//   1. ring      canvas and weave, the painted ring, apron and skirt
//   2. corners   posts, turnbuckle pads, ropes and their ties
//   3. rig       the truss above the ring, its lamps, the sun as their light
//   4. hall      floor, ringside tables, barrier, stands, walls and signs

#include "src/sports/boxing/boxing_venue.h"

#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "src/kit/CollisionParticleEffect.h"
#include "src/kit/world_builders.h"
#include "src/sports/boxing/BoxingScene.h"

namespace scenes {

namespace {

using L = BoxingLayout;
using kit::build::shape;
using ws::Color;
using ws::GameObject;
using ws::Primitive;
using ws::Vector3;

constexpr float kHalf = L::kRingHalf;
constexpr float kCanvasTop = 0.0f; // the fighters stand on it
constexpr float kEpsilon = 0.002f; // a painted layer's thickness
// The middle of painted layer n on the canvas: each clear of the one below.
constexpr float layer(int n) { return kCanvasTop + kEpsilon * (1.5f * static_cast<float>(n) + 1.0f); }

// ---------------------------------------------------------------- 1. ring

// Paint on the canvas: a flat patch (a plane has no sides to catch the
// light), `size` metres across x and z.
GameObject& paint(ws::World& world, const std::string& name, Color color, Vector3 at, ws::Vector2 size) {
    constexpr float kPlaneSide = 10.0f; // the plane primitive's size
    return shape(world, name, Primitive::Plane, color, at, {size.x / kPlaneSide, 1.0f, size.y / kPlaneSide});
}

// The canvas: stretched cloth in broad slightly lighter and darker bands
// both ways (its weave under the lights), a painted ring in the middle and
// a darker border where it folds over the edge.
void build_canvas(ws::World& world) {
    const Color cloth = Color::rgb8(62, 104, 168);
    GameObject& floor = shape(world, "Ring", Primitive::Box, cloth, {0.0f, kCanvasTop - 0.1f, 0.0f},
                              {kHalf * 2.0f, 0.2f, kHalf * 2.0f});
    floor.set_tag(scenes::boxing_names::kLandTag);
    floor.add_component<ws::BoxCollider>();
    floor.add_component<CollisionParticleEffect>().effect = scenes::boxing_names::kDustEffect;

    // The weave: fine threads both ways, a shade darker, each layer a
    // little above the last so no two faces share a depth.
    const float pitch = 2.0f * kHalf / static_cast<float>(L::kWeaveThreads);
    for (int i = 1; i < L::kWeaveThreads; ++i) {
        const float at = -kHalf + pitch * static_cast<float>(i);
        paint(world, "Weave", Color::rgb8(58, 99, 161), {at, layer(0), 0.0f}, {L::kThreadWidth, kHalf * 2.0f});
        paint(world, "Weave", Color::rgb8(59, 100, 163), {0.0f, layer(1), at}, {kHalf * 2.0f, L::kThreadWidth});
    }
    // The painted ring and the house star in the middle.
    shape(world, "Logo", Primitive::Cylinder, Color::rgb8(235, 235, 240), {0.0f, layer(2), 0.0f},
          {2.2f, kEpsilon * 0.5f, 2.2f});
    shape(world, "Logo", Primitive::Cylinder, Color::rgb8(200, 40, 50), {0.0f, layer(3), 0.0f},
          {2.0f, kEpsilon * 0.5f, 2.0f});
    for (const float yaw : {0.0f, 60.0f, 120.0f}) {
        paint(world, "Logo", Color::rgb8(250, 210, 60), {0.0f, layer(4), 0.0f}, {0.22f, 1.3f})
            .transform()
            .set_euler_angles({0.0f, yaw, 0.0f});
    }
    // The border: the cloth's fold, darker, all round.
    const Color fold = Color::rgb8(40, 70, 120);
    const float edge = 0.18f;
    for (const float s : {-1.0f, 1.0f}) {
        paint(world, "Border", fold, {0.0f, layer(2), s * (kHalf - edge * 0.5f)}, {kHalf * 2.0f, edge});
        paint(world, "Border", fold, {s * (kHalf - edge * 0.5f), layer(2), 0.0f}, {edge, kHalf * 2.0f});
    }
}

// The apron round the ropes and the skirt down to the hall floor, red with
// a white band.
void build_apron(ws::World& world) {
    const float apron = kHalf + 0.35f;
    shape(world, "Apron", Primitive::Box, Color::rgb8(40, 42, 52), {0.0f, kCanvasTop - 0.17f, 0.0f},
          {apron * 2.0f, 0.24f, apron * 2.0f});
    for (const float s : {-1.0f, 1.0f}) {
        shape(world, "Skirt", Primitive::Box, Color::rgb8(170, 30, 40), {0.0f, L::kHallFloor * 0.5f, s * apron},
              {apron * 2.0f, -L::kHallFloor, 0.04f});
        shape(world, "Skirt", Primitive::Box, Color::rgb8(170, 30, 40), {s * apron, L::kHallFloor * 0.5f, 0.0f},
              {0.04f, -L::kHallFloor, apron * 2.0f});
        shape(world, "SkirtBand", Primitive::Box, Color::rgb8(235, 235, 235), {0.0f, -0.42f, s * (apron + 0.02f)},
              {apron * 2.0f, 0.08f, 0.02f});
        shape(world, "SkirtBand", Primitive::Box, Color::rgb8(235, 235, 235), {s * (apron + 0.02f), -0.42f, 0.0f},
              {0.02f, 0.08f, apron * 2.0f});
    }
}

// ---------------------------------------------------------------- 2. corners

// A rope between two corners, as a cylinder lying along that side.
void rope(ws::World& world, Vector3 from, Vector3 to, Color color) {
    const Vector3 mid = (from + to) * 0.5f;
    const bool alongX = std::abs(to.x - from.x) > std::abs(to.z - from.z);
    const float half = 0.5f * (alongX ? std::abs(to.x - from.x) : std::abs(to.z - from.z));
    shape(world, "Rope", Primitive::Cylinder, color, mid, {L::kRopeThickness, half, L::kRopeThickness})
        .transform()
        .set_euler_angles(alongX ? Vector3{0.0f, 0.0f, 90.0f} : Vector3{90.0f, 0.0f, 0.0f});
}

void build_corners(ws::World& world) {
    // One red and one blue corner facing each other, the other two neutral.
    const Color padColors[] = {Color::rgb8(210, 40, 45), Color::rgb8(235, 235, 240), Color::rgb8(40, 80, 210),
                               Color::rgb8(235, 235, 240)};
    const Vector3 corners[] = {{-kHalf, 0.0f, kHalf}, {kHalf, 0.0f, kHalf}, {kHalf, 0.0f, -kHalf}, {-kHalf, 0.0f, -kHalf}};
    const Color post = Color::rgb8(190, 192, 200);
    for (int c = 0; c < 4; ++c) {
        const Vector3 at = corners[c];
        shape(world, "Post", Primitive::Cylinder, post, {at.x, L::kPostHeight * 0.5f, at.z},
              {0.1f, L::kPostHeight * 0.5f, 0.1f});
        shape(world, "PostCap", Primitive::Sphere, post, {at.x, L::kPostHeight, at.z}, Vector3::one() * 0.12f);
        // The pad: one tall cushion over the turnbuckles, turned to the ring.
        const Vector3 inward = Vector3{-at.x, 0.0f, -at.z}.normalized();
        shape(world, "CornerPad", Primitive::Capsule, padColors[c],
              Vector3{at.x, L::kRopeHeights[1], at.z} + inward * 0.1f, {0.2f, 0.5f, 0.14f})
            .transform()
            .set_rotation(ws::Quaternion::look_rotation(inward));
    }
    const Color ropeColors[] = {Color::rgb8(220, 45, 45), Color::rgb8(240, 240, 240), Color::rgb8(45, 85, 220)};
    for (std::size_t r = 0; r < L::kRopeHeights.size(); ++r) {
        const float y = L::kRopeHeights[r];
        for (int c = 0; c < 4; ++c) {
            const Vector3 a = corners[c], b = corners[(c + 1) % 4];
            rope(world, {a.x, y, a.z}, {b.x, y, b.z}, ropeColors[r]);
        }
    }
    // The ties that hold the ropes together halfway along each side.
    for (int c = 0; c < 4; ++c) {
        const Vector3 mid = (corners[c] + corners[(c + 1) % 4]) * 0.5f;
        const float low = L::kRopeHeights.front(), high = L::kRopeHeights.back();
        shape(world, "RopeTie", Primitive::Box, Color::rgb8(235, 235, 235), {mid.x, 0.5f * (low + high), mid.z},
              {0.03f, 0.5f * (high - low), 0.03f});
    }
}

// ---------------------------------------------------------------- 3. rig

// A square truss over the ring with lamp cans round it; each lamp's lens is
// a disc drawn unlit, so it glows. The scene's one light comes from above,
// as the rig's would.
void build_rig(ws::World& world) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({70.0f, 25.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    const Color truss = Color::rgb8(70, 72, 80);
    const float half = kHalf + 0.6f;
    const float y = L::kRigHeight;
    for (const float s : {-1.0f, 1.0f}) {
        shape(world, "Truss", Primitive::Box, truss, {0.0f, y, s * half}, {half * 2.0f + 0.3f, 0.3f, 0.3f});
        shape(world, "Truss", Primitive::Box, truss, {s * half, y, 0.0f}, {0.3f, 0.3f, half * 2.0f + 0.3f});
    }
    for (const float x : {-half, half}) {
        for (const float z : {-half, half}) {
            shape(world, "Chain", Primitive::Box, truss, {x, y + 2.0f, z}, {0.04f, 4.0f, 0.04f});
        }
    }
    const Color can = Color::rgb8(30, 30, 34);
    const Color lens = Color::rgb8(255, 244, 214);
    for (int i = 0; i < L::kLampsPerSide; ++i) {
        const float along = -half + 2.0f * half * (static_cast<float>(i) + 0.5f) / static_cast<float>(L::kLampsPerSide);
        const Vector3 spots[] = {{along, y, half}, {along, y, -half}, {half, y, along}, {-half, y, along}};
        for (const Vector3& at : spots) {
            // Tilted in towards the middle of the ring.
            const Vector3 down = (Vector3{0.0f, 0.0f, 0.0f} - at).normalized();
            const ws::Quaternion aim = ws::Quaternion::from_to_rotation(Vector3::down(), down);
            GameObject& lamp = shape(world, "Lamp", Primitive::Cylinder, can, at + down * 0.3f, {0.26f, 0.16f, 0.26f});
            lamp.transform().set_rotation(aim);
            GameObject& glow = shape(world, "LampLens", Primitive::Cylinder, lens, at + down * 0.47f,
                                     {0.22f, 0.01f, 0.22f});
            glow.transform().set_rotation(aim);
            glow.get_component<ws::MeshRenderer>()->lit = false;
        }
    }
}

// ---------------------------------------------------------------- 4. hall

// One stand: kStandRows steps rising away from the ring, each a riser with
// a row of seats on it, dim under the lights that point at the ring.
void build_stand(ws::World& world, float yaw) {
    GameObject& stand = world.create_object("Stand");
    stand.transform().set_euler_angles({0.0f, yaw, 0.0f});
    ws::Transform& t = stand.transform();
    const Color risers[] = {Color::rgb8(34, 32, 44), Color::rgb8(40, 37, 50)};
    const Color seats[] = {Color::rgb8(70, 30, 40), Color::rgb8(60, 28, 36)};
    for (int row = 0; row < L::kStandRows; ++row) {
        const float z = L::kStandFront + L::kStandStep * static_cast<float>(row);
        const float h = L::kHallFloor + L::kStandRise * static_cast<float>(row + 1);
        const std::size_t k = static_cast<std::size_t>(row % 2);
        shape(world, "Riser", Primitive::Box, risers[k], {0.0f, 0.5f * (h + L::kHallFloor), z},
              {L::kStandWidth, h - L::kHallFloor, L::kStandStep}, t);
        shape(world, "Seats", Primitive::Box, seats[k], {0.0f, h + 0.2f, z + 0.2f},
              {L::kStandWidth - 0.4f, 0.4f, 0.3f}, t);
    }
    // The aisles up the middle and at the ends.
    for (const float x : {-0.5f * L::kStandWidth + 0.6f, 0.0f, 0.5f * L::kStandWidth - 0.6f}) {
        const float depth = L::kStandStep * static_cast<float>(L::kStandRows);
        shape(world, "Aisle", Primitive::Box, Color::rgb8(52, 50, 62),
              {x, L::kHallFloor + 0.5f * L::kStandRise * static_cast<float>(L::kStandRows) + 0.25f,
               L::kStandFront + 0.5f * depth - 0.5f * L::kStandStep},
              {0.8f, 0.05f, depth}, t)
            .transform()
            .set_local_euler_angles({-std::atan2(L::kStandRise, L::kStandStep) * ws::kRad2Deg, 0.0f, 0.0f});
    }
    // The wall behind, with the exit sign over the middle aisle.
    const float back = L::kStandFront + L::kStandStep * static_cast<float>(L::kStandRows) + 0.5f;
    shape(world, "Wall", Primitive::Box, Color::rgb8(22, 20, 30), {0.0f, 4.0f, back}, {L::kStandWidth + 8.0f, 10.0f, 0.3f},
          t);
    // Banners of the house's colours hang above the top row.
    const Color banners[] = {Color::rgb8(120, 30, 40), Color::rgb8(30, 50, 120), Color::rgb8(140, 110, 30)};
    for (int i = 0; i < L::kBannersPerWall; ++i) {
        const float x = L::kStandWidth * ((static_cast<float>(i) + 0.5f) / static_cast<float>(L::kBannersPerWall) - 0.5f);
        shape(world, "Banner", Primitive::Box, banners[i % 3],
              {x, L::kHallFloor + L::kStandRise * static_cast<float>(L::kStandRows) + 3.0f, back - 0.2f},
              {1.2f, 3.2f, 0.04f}, t);
    }
}

void build_hall(ws::World& world) {
    shape(world, "Hall", Primitive::Box, Color::rgb8(28, 26, 36), {0.0f, L::kHallFloor - 0.5f, 0.0f},
          {60.0f, 1.0f, 60.0f});
    // Ringside: the judges' tables on two sides, a barrier round the floor.
    for (const float yaw : {0.0f, 90.0f}) {
        GameObject& side = world.create_object("Ringside");
        side.transform().set_euler_angles({0.0f, yaw, 0.0f});
        ws::Transform& t = side.transform();
        const float z = kHalf + 1.6f;
        shape(world, "Table", Primitive::Box, Color::rgb8(50, 44, 40), {0.0f, L::kHallFloor + 0.72f, z},
              {3.6f, 0.06f, 0.8f}, t);
        shape(world, "TableCloth", Primitive::Box, Color::rgb8(30, 50, 110), {0.0f, L::kHallFloor + 0.37f, z - 0.38f},
              {3.6f, 0.7f, 0.03f}, t);
        for (const float x : {-1.1f, 0.0f, 1.1f}) {
            GameObject& screen = shape(world, "Monitor", Primitive::Box, Color::rgb8(120, 170, 230),
                                       {x, L::kHallFloor + 0.92f, z + 0.1f}, {0.45f, 0.3f, 0.03f}, t);
            screen.get_component<ws::MeshRenderer>()->lit = false;
        }
    }
    const float barrier = L::kStandFront - 1.2f;
    for (const float s : {-1.0f, 1.0f}) {
        shape(world, "Barrier", Primitive::Box, Color::rgb8(60, 62, 74), {0.0f, L::kHallFloor + 0.5f, s * barrier},
              {barrier * 2.0f, 1.0f, 0.08f});
        shape(world, "Barrier", Primitive::Box, Color::rgb8(60, 62, 74), {s * barrier, L::kHallFloor + 0.5f, 0.0f},
              {0.08f, 1.0f, barrier * 2.0f});
    }
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) build_stand(world, yaw);
}

} // namespace

void build_boxing_venue(ws::World& world) {
    build_canvas(world);
    build_apron(world);
    build_corners(world);
    build_rig(world);
    build_hall(world);
}

} // namespace scenes
