#include "src/sports/tennis/TennisVenue.h"

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/figure.h"
#include "src/kit/world_builders.h"
#include "src/sports/tennis/TennisScene.h"

// Index:
//   surfaces      the three kinds and their colours
//   the surface   run-off, court, the brush's bands or the mower's stripes
//   lines, net    the markings and the net on its posts with its cords
//   surroundings  windscreens on posts, the stands behind them
//   people        the umpire on the chair, the ball kids

namespace scenes {

namespace {

using L = TennisLayout;
using V = TennisVenueLayout;
using kit::build::shape;
using ws::Color;
using ws::GameObject;
using ws::Transform;
using ws::Vector3;

const Color kLineWhite = Color::rgb8(245, 245, 240);
const Color kNetDark = Color::rgb8(30, 34, 40);
const Color kPostPaint = Color::rgb8(28, 70, 48);
const Color kWindscreen = Color::rgb8(26, 64, 46);
const Color kWindscreenBand = Color::rgb8(236, 236, 226);
const Color kFencePost = Color::rgb8(90, 96, 104);
const Color kConcrete = Color::rgb8(150, 150, 156);
const Color kChairPaint = Color::rgb8(36, 92, 62);

// The run-off reaches this far from the centre: the whole ground the
// camera sees inside the windscreens.
constexpr float kGroundHalfX = V::kFenceX;
constexpr float kGroundHalfZ = V::kFenceZ;

// A colour a little lighter (t > 0) or darker (t < 0), for the bands of a
// surface: near enough to read as one court, far enough to show texture.
Color shade(Color c, float t) {
    return t >= 0.0f ? Color::lerp(c, Color::white(), t) : Color::lerp(c, Color::black(), -t);
}

ws::MeshRenderer& flat(GameObject& o) {
    ws::MeshRenderer& r = *o.get_component<ws::MeshRenderer>();
    return r;
}

// ---------------------------------------------------------------- the surface

// Bands across the court (along x), `band` metres deep, alternating two
// shades, covering the whole ground: the texture of clay and grass. Each
// band is a slab of the ground itself, so no two surfaces share a plane.
void banded_ground(ws::World& world, Transform& venue, Color base, float band, float light, float dark) {
    const int bands = static_cast<int>(kGroundHalfZ * 2.0f / band + 0.5f);
    for (int i = 0; i < bands; ++i) {
        const float z = -kGroundHalfZ + (static_cast<float>(i) + 0.5f) * band;
        const Color c = shade(base, i % 2 == 0 ? light : dark);
        shape(world, "Band_" + std::to_string(i), ws::Primitive::Box, c, {0.0f, -0.05f, z},
              {kGroundHalfX * 2.0f, 0.1f, band}, venue);
    }
}

void build_surface(ws::World& world, Transform& venue, const CourtSurface& s) {
    switch (s.kind) {
    case CourtSurface::Kind::Hard: {
        // The painted court in its own colour on the run-off's, with a
        // darker apron a metre wide around the lines, as painted courts have.
        shape(world, "RunOff", ws::Primitive::Box, s.runoff, {0.0f, -0.05f, 0.0f},
              {kGroundHalfX * 2.0f, 0.1f, kGroundHalfZ * 2.0f}, venue);
        shape(world, "Apron", ws::Primitive::Box, shade(s.runoff, -0.12f), {0.0f, -0.047f, 0.0f},
              {L::kHalfWidth * 2.0f + 3.0f, 0.1f, L::kHalfLength * 2.0f + 4.0f}, venue);
        shape(world, "Court", ws::Primitive::Box, s.court, {0.0f, -0.045f, 0.0f},
              {L::kHalfWidth * 2.0f + 1.0f, 0.1f, L::kHalfLength * 2.0f + 1.0f}, venue);
        break;
    }
    case CourtSurface::Kind::Clay: {
        // The drag brush leaves narrow bands; the players' feet wear the
        // top dressing lighter behind both baselines.
        banded_ground(world, venue, s.court, 0.7f, 0.05f, -0.04f);
        for (const float side : {-1.0f, 1.0f}) {
            shape(world, side < 0 ? "Scuff_Near" : "Scuff_Far", ws::Primitive::Cylinder, shade(s.court, 0.08f),
                  {0.0f, -0.045f, side * (L::kHalfLength + 0.8f)}, {3.0f, 0.05f, 1.1f}, venue);
        }
        break;
    }
    case CourtSurface::Kind::Grass: {
        // Mown stripes across the court, and the worn patches where the
        // players stand behind the baselines.
        banded_ground(world, venue, s.court, 2.0f, 0.08f, -0.06f);
        for (const float side : {-1.0f, 1.0f}) {
            shape(world, side < 0 ? "Worn_Near" : "Worn_Far", ws::Primitive::Cylinder,
                  Color::lerp(s.court, Color::rgb8(170, 150, 95), 0.55f), {0.0f, -0.045f, side * (L::kHalfLength + 0.6f)},
                  {2.2f, 0.05f, 0.9f}, venue);
        }
        break;
    }
    }
}

// ---------------------------------------------------------------- lines, net

void build_lines(ws::World& world, Transform& venue) {
    // Baselines, doubles and singles sidelines, service lines, centre line.
    const float y = 0.008f;
    const float w = 0.06f;
    auto line = [&](const std::string& name, Vector3 centre, Vector3 size) {
        flat(shape(world, name, ws::Primitive::Box, kLineWhite, centre, size, venue)).lit = false;
    };
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_Near" : "_Far";
        line("Baseline" + s, {0.0f, y, side * L::kHalfLength}, {L::kHalfWidth * 2.0f + w, 0.01f, w});
        line("ServiceLine" + s, {0.0f, y, side * L::kServiceLine}, {(L::kHalfWidth - 1.0f) * 2.0f, 0.01f, w});
        line("Sideline" + s, {side * L::kHalfWidth, y, 0.0f}, {w, 0.01f, L::kHalfLength * 2.0f});
        line("SinglesLine" + s, {side * (L::kHalfWidth - 1.0f), y, 0.0f}, {w, 0.01f, L::kHalfLength * 2.0f});
        line("CentreMark" + s, {0.0f, y, side * (L::kHalfLength - 0.15f)}, {w, 0.01f, 0.3f});
    }
    line("CentreLine", {0.0f, y, 0.0f}, {w, 0.01f, L::kServiceLine * 2.0f});
}

// The net: posts with their caps and winders, the mesh with its cords,
// the white band along the top and the centre strap. It is only drawn: the
// ball's arc is scripted and clears it.
void build_net(ws::World& world, Transform& venue) {
    const float half = L::kHalfWidth + 0.5f;
    const float h = L::kNetHeight;
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_L" : "_R";
        shape(world, "NetPost" + s, ws::Primitive::Cylinder, kPostPaint, {side * half, h * 0.55f, 0.0f},
              {0.09f, h * 0.55f, 0.09f}, venue);
        shape(world, "NetPostCap" + s, ws::Primitive::Sphere, kPostPaint, {side * half, h * 1.1f, 0.0f},
              Vector3::one() * 0.11f, venue);
        shape(world, "NetWinder" + s, ws::Primitive::Box, kNetDark, {side * (half + 0.07f), h * 0.7f, 0.0f},
              {0.06f, 0.05f, 0.12f}, venue);
    }
    shape(world, "Net", ws::Primitive::Box, Color{0.1f, 0.12f, 0.14f, 0.6f}, {0.0f, h * 0.5f, 0.0f},
          {half * 2.0f, h, 0.02f}, venue);
    // The mesh's cords, half a metre apart, a shade darker than the net.
    constexpr float kCordSpacing = 0.5f;
    const int cords = static_cast<int>(half * 2.0f / kCordSpacing);
    for (int i = 1; i < cords; ++i) {
        const float x = -half + static_cast<float>(i) * kCordSpacing;
        shape(world, "Cord_" + std::to_string(i), ws::Primitive::Box, kNetDark, {x, h * 0.5f, 0.0f},
              {0.012f, h, 0.026f}, venue);
    }
    for (const float y : {h * 0.33f, h * 0.66f}) {
        shape(world, "CordRow", ws::Primitive::Box, kNetDark, {0.0f, y, 0.0f}, {half * 2.0f, 0.012f, 0.026f}, venue);
    }
    flat(shape(world, "NetBand", ws::Primitive::Box, kLineWhite, {0.0f, h, 0.0f}, {half * 2.0f, 0.06f, 0.035f}, venue))
        .lit = false;
    flat(shape(world, "CentreStrap", ws::Primitive::Box, kLineWhite, {0.0f, h * 0.5f, 0.0f}, {0.05f, h, 0.03f}, venue))
        .lit = false;
}

// ---------------------------------------------------------------- surroundings

// One windscreen: the dark cloth on its posts with a pale band along its
// top, from `from` to `to` on the ground.
void windscreen(ws::World& world, Transform& venue, const std::string& name, Vector3 from, Vector3 to) {
    const Vector3 mid = (from + to) * 0.5f;
    const Vector3 span = to - from;
    const float length = span.magnitude();
    const bool along_z = std::abs(span.z) > std::abs(span.x);
    const float t = 0.06f;
    const Vector3 size = along_z ? Vector3{t, V::kFenceHeight, length} : Vector3{length, V::kFenceHeight, t};
    shape(world, name, ws::Primitive::Box, kWindscreen, {mid.x, V::kFenceHeight * 0.5f, mid.z}, size, venue);
    const Vector3 band = along_z ? Vector3{t + 0.01f, 0.14f, length} : Vector3{length, 0.14f, t + 0.01f};
    shape(world, name + "_Band", ws::Primitive::Box, kWindscreenBand, {mid.x, V::kFenceHeight - 0.22f, mid.z}, band, venue);
    constexpr float kPostSpacing = 3.5f;
    const int posts = static_cast<int>(length / kPostSpacing);
    for (int i = 0; i <= posts; ++i) {
        const Vector3 at = from + span * (static_cast<float>(i) / static_cast<float>(posts));
        shape(world, name + "_Post", ws::Primitive::Cylinder, kFencePost, {at.x, V::kFenceHeight * 0.5f + 0.05f, at.z},
              {0.08f, V::kFenceHeight * 0.5f + 0.05f, 0.08f}, venue);
    }
}

// Tiers rising away from the court behind a windscreen: the concrete step
// and a row of seats in the seat colour on each. `out` points away from the
// court; the tiers run `length` along the fence, centred on `at`.
void stand(ws::World& world, Transform& venue, const std::string& name, Vector3 at, Vector3 out, float length,
           Color seats) {
    const bool along_z = std::abs(out.x) > 0.5f;
    for (int i = 0; i < V::kStandSteps; ++i) {
        const float d = 0.6f + (static_cast<float>(i) + 0.5f) * V::kStepDepth;
        const float top = V::kFenceHeight * 0.4f + static_cast<float>(i + 1) * V::kStepRise;
        const Vector3 c = at + out * d;
        const Vector3 step = along_z ? Vector3{V::kStepDepth, top, length} : Vector3{length, top, V::kStepDepth};
        shape(world, name + "_Step" + std::to_string(i), ws::Primitive::Box, shade(kConcrete, -0.08f * static_cast<float>(i)),
              {c.x, top * 0.5f, c.z}, step, venue);
        const Vector3 row = along_z ? Vector3{0.45f, 0.4f, length - 0.4f} : Vector3{length - 0.4f, 0.4f, 0.45f};
        const Vector3 back = c + out * (V::kStepDepth * 0.2f);
        shape(world, name + "_Seats" + std::to_string(i), ws::Primitive::Box, seats, {back.x, top + 0.2f, back.z}, row,
              venue);
    }
}

void build_surroundings(ws::World& world, Transform& venue, const CourtSurface& s) {
    const float x = V::kFenceX;
    const float z = V::kFenceZ;
    windscreen(world, venue, "Windscreen_L", {-x, 0.0f, -z}, {-x, 0.0f, z});
    windscreen(world, venue, "Windscreen_R", {x, 0.0f, -z}, {x, 0.0f, z});
    windscreen(world, venue, "Windscreen_Far", {-x, 0.0f, z}, {x, 0.0f, z});
    // The seats take the court's own colour, deeper: each venue its own.
    const Color seats = shade(s.court, -0.25f);
    stand(world, venue, "Stand_L", {-x, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, z * 2.0f, seats);
    stand(world, venue, "Stand_R", {x, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, z * 2.0f, seats);
    const float corner = 0.6f + V::kStepDepth * static_cast<float>(V::kStandSteps);
    stand(world, venue, "Stand_Far", {0.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, (x + corner) * 2.0f, seats);
}

// ---------------------------------------------------------------- people

// A person of the venue: the kit figure in its rest pose (no animator, so
// no cost beyond its blink), turned to watch the court.
kit::Figure official(ws::World& world, Transform& venue, const std::string& name, Color shirt, Color trousers,
                     float height, Vector3 at, float yaw) {
    kit::FigureLook look;
    look.shirt = shirt;
    look.trousers = trousers;
    look.sleeves = true;
    look.height = height;
    const kit::Figure f = kit::humanoid(world, name, look, nullptr, &venue);
    f.root->transform().set_local_position(at);
    f.root->transform().set_local_euler_angles({0.0f, yaw, 0.0f});
    return f;
}

// The umpire's chair beside the net, the umpire on it facing the court.
void build_umpire(ws::World& world, Transform& venue) {
    GameObject& chair = world.create_object("UmpireChair", &venue);
    chair.transform().set_local_position({V::kUmpireX, 0.0f, 0.0f});
    Transform& c = chair.transform();
    constexpr float kSeat = 1.7f;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) {
            shape(world, "Leg", ws::Primitive::Box, kChairPaint, {0.3f * sx, kSeat * 0.5f, 0.32f * sz},
                  {0.07f, kSeat, 0.07f}, c);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        shape(world, "Rung", ws::Primitive::Box, kChairPaint, {-0.3f, kSeat * 0.25f * static_cast<float>(i), 0.0f},
              {0.05f, 0.05f, 0.64f}, c);
    }
    shape(world, "Seat", ws::Primitive::Box, kChairPaint, {0.0f, kSeat, 0.0f}, {0.72f, 0.08f, 0.78f}, c);
    shape(world, "Back", ws::Primitive::Box, kChairPaint, {-0.34f, kSeat + 0.35f, 0.0f}, {0.06f, 0.62f, 0.78f}, c);
    shape(world, "Footrest", ws::Primitive::Box, kChairPaint, {0.55f, kSeat * 0.6f, 0.0f}, {0.3f, 0.05f, 0.6f}, c);
    shape(world, "Parasol", ws::Primitive::Cylinder, Color::rgb8(240, 240, 232), {0.0f, kSeat + 1.2f, 0.0f},
          {1.3f, 0.03f, 1.3f}, c);
    shape(world, "ParasolPole", ws::Primitive::Cylinder, kFencePost, {-0.3f, kSeat + 0.6f, 0.3f},
          {0.03f, 0.6f, 0.03f}, c);

    // Seated: the hips on the seat, the legs forward onto the footrest.
    constexpr float kHeight = 1.75f;
    constexpr float kHipOnSeat = 0.86f; // the figure's hip joints stand this far up a 1.8 m figure
    const float k = kHeight / 1.8f;
    const kit::Figure umpire = official(world, c, "Umpire", Color::rgb8(30, 44, 80), Color::rgb8(210, 205, 190), kHeight,
                                        {0.0f, kSeat + 0.04f - kHipOnSeat * k, 0.0f}, 90.0f);
    umpire.leg_l->set_local_euler_angles({-80.0f, 0.0f, 0.0f});
    umpire.leg_r->set_local_euler_angles({-80.0f, 0.0f, 0.0f});
}

// Ball kids: one crouched at the far end of the net, two behind the far
// baseline's corners, all in the venue's shirts.
void build_ball_kids(ws::World& world, Transform& venue) {
    const Color shirt = Color::rgb8(120, 60, 150);
    const Color shorts = Color::rgb8(40, 40, 48);
    struct Spot {
        Vector3 at;
        float yaw;
    };
    const Spot spots[] = {
        {{-V::kUmpireX, 0.0f, 0.4f}, -90.0f},
        {{-(L::kHalfWidth + 2.5f), 0.0f, L::kHalfLength + 3.2f}, 160.0f},
        {{L::kHalfWidth + 2.5f, 0.0f, L::kHalfLength + 3.2f}, 200.0f},
    };
    int i = 0;
    for (const Spot& s : spots) {
        const kit::Figure kid = official(world, venue, "BallKid_" + std::to_string(i++), shirt, shorts, 1.3f, s.at, s.yaw);
        // Ready to run: a little bent forward, hands on the knees.
        kid.hips->set_local_euler_angles({25.0f, 0.0f, 0.0f});
        kid.shoulder_l->set_local_euler_angles({-35.0f, 0.0f, 0.0f});
        kid.shoulder_r->set_local_euler_angles({-35.0f, 0.0f, 0.0f});
    }
}

} // namespace

CourtSurface hard_court() { return {}; }

CourtSurface hard_court(Color court, Color runoff, Color sky) {
    return {CourtSurface::Kind::Hard, court, runoff, sky};
}

CourtSurface clay_court() {
    return {CourtSurface::Kind::Clay, Color::rgb8(196, 98, 52), Color::rgb8(196, 98, 52), Color::rgb8(130, 180, 225)};
}

CourtSurface grass_court() {
    return {CourtSurface::Kind::Grass, Color::rgb8(78, 150, 70), Color::rgb8(78, 150, 70), Color::rgb8(140, 190, 230)};
}

void build_tennis_venue(ws::World& world, const CourtSurface& surface) {
    GameObject& venue = world.create_object("Venue");
    Transform& v = venue.transform();
    build_surface(world, v, surface);
    build_lines(world, v);
    build_net(world, v);
    build_surroundings(world, v, surface);
    build_umpire(world, v);
    build_ball_kids(world, v);
}

} // namespace scenes
