#include "src/sports/baseball/BaseballScene.h"

// The batting stage "Baseball_P1".
//
//   the field ........ light, grass, infield dirt, bases, plate, mound, lines, fence
//   the zones ........ "Area", "SwingZone", "HitZone", "HomeRunZone", "FaulZone"
//   the people ....... the pitcher with "Ready" / "Throw", the batter with "Bai" and the bat
//   the ball ......... a light physics ball with its trail, sounds and effect
//   the camera rig ... "VRcam" behind the plate, turned by the ball
//   the interface .... the HUD, the calls on "Panel_Next", the card "Panel_Card",
//                      the game, quit and next panels, their buttons

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Crowd.h"
#include "src/kit/Feedback.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/Reflow.h"
#include "src/kit/sound_bank.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/kit/SoundFX.h"
#include "src/kit/TimeScale.h"
#include "src/shell/UI_Manager.h"
#include "src/vr/ResponsiveCamera.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseBall_Pitcher.h"
#include "src/sports/baseball/BaseBall_Player.h"
#include "src/sports/baseball/Baseball_Score.h"
#include "src/sports/baseball/BaseBall_Load.h"
#include "src/sports/baseball/CollisionBat.h"
#include "src/kit/CollisionParticleEffect.h"
#include "src/sports/baseball/Load_Text.h"
#include "src/sports/baseball/MenuManager_BaseBall_Card.h"

namespace scenes {

namespace {

namespace ui = kit::ui;
using S = BaseballScene;
using kit::build::shape;
using kit::build::zone;
using ws::Color;
using ws::GameObject;
using ws::Vector3;

const Color kGrass = Color::rgb8(58, 128, 62);
const Color kGrassDark = Color::rgb8(46, 108, 52);
const Color kGrassLight = Color::rgb8(72, 146, 72);
const Color kDirt = Color::rgb8(176, 128, 84);
const Color kChalk = Color::rgb8(245, 245, 240);
const Color kFence = Color::rgb8(30, 70, 60);
const Color kPole = Color::rgb8(250, 210, 40);
const Color kBallWhite = Color::rgb8(248, 248, 244);
const Color kWood = Color::rgb8(196, 150, 90);

constexpr float kBaseLine = 27.4f; // home to first base
constexpr int kStripes = 16;          // mowing bands from the plate to the fence
constexpr float kStripeWidth = BaseballScene::kFenceRadius / kStripes;
constexpr Vector3 kBatRackPos{-3.6f, 0.0f, 1.2f};
constexpr int kFenceSegments = 18;
constexpr float kZoneDepth = 0.6f; // ground volumes reach 0.3 m up: a pitch flies above them

// A flat unlit mark on the ground.
void mark(ws::World& world, const std::string& name, Color color, Vector3 centre, Vector3 size, float yaw = 0.0f) {
    GameObject& m = shape(world, name, ws::Primitive::Box, color, centre, size);
    m.transform().set_euler_angles({0.0f, yaw, 0.0f});
    m.get_component<ws::MeshRenderer>()->lit = false;
}

// A point on the field at `degrees` from the +z axis (positive towards +x)
// and `radius` from the plate.
Vector3 polar(float degrees, float radius, float y = 0.0f) {
    const float a = degrees * ws::kDeg2Rad;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

// ---------------------------------------------------------------- the field

void build_field(ws::World& world) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({50.0f, -25.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    // The ground: solid, its top at y = 0, far beyond the fence so a home
    // run lands somewhere.
    GameObject& ground = shape(world, "Ground", ws::Primitive::Box, kGrassDark, {0.0f, -0.5f, 60.0f}, {400.0f, 1.0f, 400.0f});
    auto& groundBox = ground.add_component<ws::BoxCollider>();
    groundBox.set_material({0.5f, 0.5f, 0.35f});
    mark(world, "Outfield", kGrass, {0.0f, 0.002f, S::kFenceRadius * 0.5f}, {S::kFenceRadius * 1.5f, 0.004f, S::kFenceRadius}, 0.0f);
    // Mowing stripes across the outfield, every other band a lighter green
    // (the fence hides their ends beyond it).
    for (int i = 0; i < kStripes; i += 2) {
        const float z = (static_cast<float>(i) + 0.5f) * kStripeWidth;
        mark(world, "GrassStripe", kGrassLight, {0.0f, 0.004f, z}, {S::kFenceRadius * 1.5f, 0.004f, kStripeWidth});
    }

    // The infield: a dirt square with its corner at the plate, the grass
    // inside, the bases, the mound and the plate.
    const float half = kBaseLine / std::sqrt(2.0f);
    mark(world, "Infield", kDirt, {0.0f, 0.006f, half}, {kBaseLine + 4.0f, 0.004f, kBaseLine + 4.0f}, 45.0f);
    mark(world, "InfieldGrass", kGrass, {0.0f, 0.01f, half}, {kBaseLine - 4.0f, 0.004f, kBaseLine - 4.0f}, 45.0f);
    shape(world, "Mound", ws::Primitive::Cylinder, kDirt, {0.0f, 0.1f, S::kPitcherPos.z}, {3.0f, 0.1f, 3.0f});
    mark(world, "Rubber", kChalk, {0.0f, 0.21f, S::kPitcherPos.z - 0.3f}, {0.6f, 0.02f, 0.15f});
    shape(world, "HomeCircle", ws::Primitive::Cylinder, kDirt, {0.0f, 0.008f, 0.0f}, {7.0f, 0.004f, 7.0f});
    mark(world, "HomePlate", kChalk, {0.0f, 0.016f, 0.0f}, {0.43f, 0.01f, 0.43f}, 45.0f);
    mark(world, "FirstBase", kChalk, {half, 0.05f, half}, {0.38f, 0.08f, 0.38f});
    mark(world, "SecondBase", kChalk, {0.0f, 0.05f, 2.0f * half}, {0.38f, 0.08f, 0.38f}, 45.0f);
    mark(world, "ThirdBase", kChalk, {-half, 0.05f, half}, {0.38f, 0.08f, 0.38f});
    // The three swing bands, drawn faintly over the plate: low, middle, high.
    const float bands[] = {S::kBandFloor, S::kLowBandTop, S::kHighBandBottom, S::kBandCeiling};
    const Color bandColors[] = {Color{0.3f, 0.6f, 1.0f, 0.3f}, Color{1.0f, 1.0f, 1.0f, 0.22f},
                                Color{1.0f, 0.55f, 0.2f, 0.3f}};
    for (int k = 0; k < 3; ++k) {
        GameObject& band = shape(world, "SwingBand", ws::Primitive::Box, bandColors[k],
                                 {0.0f, 0.5f * (bands[k] + bands[k + 1]), 0.0f},
                                 {0.6f, bands[k + 1] - bands[k] - 0.01f, 0.02f});
        band.get_component<ws::MeshRenderer>()->lit = false;
    }
    // The batter's boxes on both sides of the plate: chalk frames on the
    // dirt. (The catcher's box behind the plate would lie under the camera
    // and draw a big frame across the foreground.)
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * std::fabs(S::kBatterPos.x);
        mark(world, side < 0 ? "BatterBox_L" : "BatterBox_R", kChalk, {x, 0.014f, 0.0f}, {0.9f, 0.006f, 1.8f});
        mark(world, side < 0 ? "BatterBox_LIn" : "BatterBox_RIn", kDirt, {x, 0.016f, 0.0f}, {0.8f, 0.006f, 1.7f});
    }
    // The base paths' cut-outs round the bases and the running lane.
    for (const Vector3 base : {Vector3{half, 0.0f, half}, Vector3{0.0f, 0.0f, 2.0f * half}, Vector3{-half, 0.0f, half}}) {
        shape(world, "BaseCut", ws::Primitive::Cylinder, kDirt, {base.x, 0.012f, base.z}, {4.0f, 0.002f, 4.0f});
    }
    mark(world, "RunningLane", kChalk, polar(45.0f, 0.75f * kBaseLine, 0.022f) + Vector3{0.45f, 0.0f, -0.45f},
         {0.06f, 0.004f, 0.5f * kBaseLine}, 45.0f);

    // Foul lines from the plate to the poles.
    for (const float side : {-1.0f, 1.0f}) {
        const float yaw = side * 45.0f;
        mark(world, side < 0 ? "FoulLine_L" : "FoulLine_R", kChalk, polar(yaw, S::kFenceRadius * 0.5f, 0.02f),
             {0.1f, 0.006f, S::kFenceRadius}, yaw);
        shape(world, side < 0 ? "FoulPole_L" : "FoulPole_R", ws::Primitive::Cylinder, kPole,
              polar(yaw, S::kFenceRadius, 5.0f), {0.25f, 5.0f, 0.25f});
    }

    // The fence: solid panels on the arc between the poles.
    const float step = 90.0f / kFenceSegments;
    const float width = 2.0f * S::kFenceRadius * std::tan(0.5f * step * ws::kDeg2Rad) + 0.1f;
    for (int i = 0; i < kFenceSegments; ++i) {
        const float a = -45.0f + step * (static_cast<float>(i) + 0.5f);
        GameObject& panel = shape(world, "Fence", ws::Primitive::Box, kFence,
                                  polar(a, S::kFenceRadius + 0.15f, 0.5f * S::kFenceHeight),
                                  {width, S::kFenceHeight, 0.3f});
        panel.transform().set_euler_angles({0.0f, a, 0.0f});
        panel.add_component<ws::BoxCollider>().set_material({0.6f, 0.6f, 0.2f});
        // The padding's yellow top and a distance mark on every third panel.
        GameObject& rail = shape(world, "FenceTop", ws::Primitive::Box, kPole,
                                 polar(a, S::kFenceRadius, S::kFenceHeight + 0.05f), {width, 0.1f, 0.34f});
        rail.transform().set_euler_angles({0.0f, a, 0.0f});
        if (i % 3 == 1) {
            GameObject& sign = shape(world, "DistanceMark", ws::Primitive::Box, kChalk,
                                     polar(a, S::kFenceRadius - 0.02f, 0.6f * S::kFenceHeight), {1.2f, 0.5f, 0.02f});
            sign.transform().set_euler_angles({0.0f, a, 0.0f});
            sign.get_component<ws::MeshRenderer>()->lit = false;
        }
    }
    // Warning track: a band of dirt in front of the wall.
    for (int i = 0; i < kFenceSegments; ++i) {
        const float a = -45.0f + step * (static_cast<float>(i) + 0.5f);
        mark(world, "WarningTrack", kDirt, polar(a, S::kFenceRadius - 1.5f, 0.008f), {width, 0.004f, 3.0f}, a);
    }
    // The stands beyond it.
    for (int i = 0; i < 6; ++i) {
        const float a = -45.0f + 15.0f * (static_cast<float>(i) + 0.5f);
        GameObject& stand = shape(world, "Stand", ws::Primitive::Box, Color::rgb8(70, 66, 96),
                                  polar(a, S::kFenceRadius + 14.0f, 5.0f), {24.0f, 10.0f, 8.0f});
        stand.transform().set_euler_angles({-20.0f, a, 0.0f});
        // Spectators between the wall and the stand, facing the plate (the
        // sport plays its own cheer).
        kit::add_crowd(world, {.centre = polar(a, S::kFenceRadius + 1.0f, 0.0f), .yaw = a + 180.0f, .width = 12.0f,
                               .rows = 4, .spacing = 1.0f, .row_depth = 1.5f, .row_rise = 1.0f,
                               .seed = static_cast<uint32_t>(i + 1), .voice = false});
    }
    kit::add_ambience(world, kit::kAmbienceCrowd);
    kit::add_feedback(world);
}

// The bat rack by the third-base line, in view left of the batter: two
// posts, a rail with its slots, bats leaning on it and a spare helmet.
void build_bat_rack(ws::World& world) {
    GameObject& rack = world.create_object("BatRack");
    rack.transform().set_position(kBatRackPos);
    rack.transform().set_euler_angles({0.0f, 20.0f, 0.0f});
    ws::Transform& r = rack.transform();
    const Color frame = Color::rgb8(70, 60, 52);
    for (const float x : {-0.7f, 0.7f}) {
        shape(world, "Post", ws::Primitive::Box, frame, {x, 0.45f, 0.0f}, {0.08f, 0.9f, 0.08f}, r);
    }
    shape(world, "Rail", ws::Primitive::Box, frame, {0.0f, 0.85f, 0.0f}, {1.5f, 0.08f, 0.16f}, r);
    shape(world, "Foot", ws::Primitive::Box, frame, {0.0f, 0.05f, 0.25f}, {1.5f, 0.1f, 0.3f}, r);
    for (int k = 0; k < 5; ++k) {
        const float x = -0.5f + 0.25f * static_cast<float>(k);
        GameObject& bat = world.create_object("RackBat", &r);
        bat.transform().set_local_position({x, 0.45f, 0.12f});
        bat.transform().set_local_euler_angles({-12.0f + 3.0f * static_cast<float>(k % 2), 0.0f, 0.0f});
        const Color wood = k % 2 == 0 ? kWood : Color::rgb8(150, 100, 60);
        shape(world, "Barrel", ws::Primitive::Cylinder, wood, {0.0f, -0.1f, 0.0f}, {0.07f, 0.3f, 0.07f}, bat.transform());
        shape(world, "Handle", ws::Primitive::Cylinder, wood, {0.0f, 0.35f, 0.0f}, {0.035f, 0.15f, 0.035f},
              bat.transform());
    }
    shape(world, "SpareHelmet", ws::Primitive::Sphere, Color::rgb8(20, 30, 60), {0.9f, 0.12f, 0.1f},
          {0.27f, 0.2f, 0.28f}, r);
}

// ---------------------------------------------------------------- the zones

void build_zones(ws::World& world) {
    // "Area": the last 9 m of the pitch before the plate; swing input is
    // taken while the ball is in it. "SwingZone": from 4.5 m before the plate
    // to behind the batter; a requested swing starts as the ball enters it,
    // early enough for the bat to meet even the fastest pitch.
    zone(world, "Area", S::kTagArea, {0.0f, 1.2f, 4.5f}, {3.0f, 2.4f, 9.0f});
    zone(world, "SwingZone", S::kTagSwingZone, {0.0f, 1.2f, 1.5f}, {3.0f, 2.4f, 6.0f});

    // "HitZone": fair ground inside the fence, as a fan of ground volumes.
    constexpr int kFan = 9;
    for (int i = 0; i < kFan; ++i) {
        const float a = -45.0f + 10.0f * (static_cast<float>(i) + 0.5f);
        const float length = S::kFenceRadius - 1.0f;
        zone(world, "HitZone", S::kTagHit, polar(a, 0.5f * length + 0.5f), {7.6f, kZoneDepth, length}, nullptr, a);
    }
    // "HomeRunZone": everything over the fence in fair ground, up high.
    for (int i = 0; i < kFenceSegments; ++i) {
        const float step = 90.0f / kFenceSegments;
        const float a = -45.0f + step * (static_cast<float>(i) + 0.5f);
        const float width = 2.0f * (S::kFenceRadius + 3.0f) * std::tan(0.5f * step * ws::kDeg2Rad) + 0.2f;
        zone(world, "HomeRunZone", S::kTagHomeRun, polar(a, S::kFenceRadius + 2.5f, 50.0f), {width, 100.0f, 4.0f}, nullptr,
             a);
    }
    // "FaulZone": the ground outside the foul lines, behind the plate too.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 normal = Vector3{side, 0.0f, -1.0f} * (1.0f / std::sqrt(2.0f));
        zone(world, side < 0 ? "FaulZone_L" : "FaulZone_R", S::kTagFaul, normal * 100.0f, {200.0f, kZoneDepth, 400.0f},
             nullptr, side * 45.0f);
    }
}

// ---------------------------------------------------------------- the people

kit::FigureLook uniform(Color shirt, Color trousers) {
    kit::FigureLook look;
    look.shirt = shirt;
    look.trousers = trousers;
    look.sleeves = true;
    return look;
}

// The pitcher: "Ready" (set, the ball in the glove at the chest) and
// "Throw": the hands rise together over the head, the front knee lifts as
// the hips turn away from the plate, the stride lands with the glove aimed
// at the plate and the ball reaching back, the hips open and the arm whips
// over the top to the release (0.8 s in, when the ball leaves: see
// BaseBall_Pitcher), then the body bends over the front leg, the back leg
// comes through and the pitcher settles back into the set.
std::shared_ptr<const ws::AnimatorController> pitcher_controller() {
    using namespace kit::pose;
    using ws::Curve;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Pitcher";
    c->add_bool(BaseBall_Pitcher::kReady, true);
    c->add_bool(BaseBall_Pitcher::kThrow);
    c->add_state("Ready", 2.0f, true)
        .with_pose(kArmRPitch, -40.0f)
        .with_pose(kArmRYaw, -30.0f)
        .with_pose(kElbowR, -80.0f)
        .with_pose(kArmLPitch, -40.0f)
        .with_pose(kArmLYaw, 30.0f)
        .with_pose(kElbowL, -80.0f)
        .with_pose(kLegL, -4.0f)
        .with_pose(kLegR, 4.0f)
        .with_pose(kHeadPitch, Curve{{0.0f, 0.0f}, {1.0f, 4.0f}, {2.0f, 0.0f}})
        .with_pose(kLean, Curve{{0.0f, 4.0f}, {1.0f, 7.0f}, {2.0f, 4.0f}});
    // Keys: 0.3 hands up, 0.5 knee up, 0.62 stride down and the ball back,
    // 0.72 over the top, 0.8 release, 1.05 follow-through, 1.5 set again.
    c->add_state("Throw", 1.5f)
        .with_pose(kArmRPitch, Curve{{0.0f, -40.0f}, {0.3f, -170.0f}, {0.5f, -195.0f}, {0.62f, -255.0f},
                                     {0.72f, -185.0f}, {0.8f, -90.0f}, {1.05f, -15.0f}, {1.5f, -40.0f}})
        .with_pose(kArmRYaw, Curve{{0.0f, -30.0f}, {0.3f, -10.0f}, {0.62f, 10.0f}, {0.8f, -5.0f}, {1.05f, -40.0f},
                                   {1.5f, -30.0f}})
        .with_pose(kElbowR, Curve{{0.0f, -80.0f}, {0.3f, -50.0f}, {0.5f, -40.0f}, {0.62f, -25.0f}, {0.72f, -60.0f},
                                  {0.8f, -10.0f}, {1.05f, -30.0f}, {1.5f, -80.0f}})
        .with_pose(kArmLPitch, Curve{{0.0f, -40.0f}, {0.3f, -170.0f}, {0.5f, -190.0f}, {0.62f, -95.0f},
                                     {0.8f, -30.0f}, {1.05f, -20.0f}, {1.5f, -40.0f}})
        .with_pose(kArmLYaw, Curve{{0.0f, 30.0f}, {0.3f, 10.0f}, {0.62f, 0.0f}, {0.8f, 35.0f}, {1.5f, 30.0f}})
        .with_pose(kElbowL, Curve{{0.0f, -80.0f}, {0.3f, -50.0f}, {0.5f, -40.0f}, {0.62f, -15.0f}, {0.8f, -100.0f},
                                  {1.05f, -90.0f}, {1.5f, -80.0f}})
        .with_pose(kHipsYaw, Curve{{0.0f, 0.0f}, {0.3f, 15.0f}, {0.5f, 55.0f}, {0.62f, 45.0f}, {0.8f, -35.0f},
                                   {1.05f, -45.0f}, {1.5f, 0.0f}})
        .with_pose(kLean, Curve{{0.0f, 4.0f}, {0.3f, -6.0f}, {0.5f, -10.0f}, {0.62f, 0.0f}, {0.8f, 22.0f},
                                {1.05f, 35.0f}, {1.5f, 4.0f}})
        .with_pose(kSide, Curve{{0.0f, 0.0f}, {0.5f, -6.0f}, {0.62f, -10.0f}, {0.8f, 8.0f}, {1.05f, 4.0f}, {1.5f, 0.0f}})
        .with_pose(kLegL, Curve{{0.0f, -4.0f}, {0.3f, 5.0f}, {0.5f, -75.0f}, {0.62f, -35.0f}, {0.8f, -30.0f},
                                {1.05f, -25.0f}, {1.5f, -4.0f}})
        .with_pose(kLegR, Curve{{0.0f, 4.0f}, {0.3f, 0.0f}, {0.5f, 5.0f}, {0.62f, 25.0f}, {0.8f, 30.0f},
                                {1.05f, -20.0f}, {1.5f, 4.0f}})
        .with_pose(kHeadPitch, Curve{{0.0f, 0.0f}, {0.5f, -5.0f}, {0.8f, -10.0f}, {1.05f, -20.0f}, {1.5f, 0.0f}})
        .with_pose(kHop, Curve{{0.0f, 0.0f}, {0.5f, 0.04f}, {0.62f, -0.06f}, {0.8f, -0.09f}, {1.05f, -0.06f},
                               {1.5f, 0.0f}});
    c->default_state = "Ready";
    c->add_transition("Ready", "Throw", 0.1f).when_true(BaseBall_Pitcher::kThrow);
    // The ball leaves with the throw's bool lowered; the follow-through and
    // the return to the set play on before the pitcher stands ready again.
    c->add_transition("Throw", "Ready", 0.2f).when_false(BaseBall_Pitcher::kThrow).with_exit_time(1.0f);
    return c;
}

// The batter: a stance with the bat loaded behind, a load as the pitcher
// winds up (the front foot lifts and strides, the weight goes back), and
// three swings whose sweep crosses the plate at the high, middle or low part
// of the zone. The sweep passes the plate a quarter of a second into the
// swing. The hands, the arm with the bat, the hips and the lean carry the
// bat's volume and keep their exact path; around them the other hand
// reaches across to the bat, the back leg drives and pivots, the head stays
// down on the ball through contact, and the other hand lets go after it to
// finish high over the shoulder.
std::shared_ptr<const ws::AnimatorController> batter_controller() {
    using namespace kit::pose;
    using ws::Curve;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Sam_B_b";
    c->add_int("Bai");
    c->add_trigger(BaseBall_Load::kLoad);
    // The bat-carrying chain of the stance, the same in "Idle" and "Load".
    const auto stance = [](ws::AnimatorState& s) -> ws::AnimatorState& {
        return s.with_pose(kArmRPitch, -70.0f)
            .with_pose(kElbowR, -20.0f)
            .with_pose(kHipsYaw, 85.0f)
            .with_pose(kLean, 12.0f);
    };
    stance(c->add_state("Idle", 1.2f, true))
        .with_pose(kArmLPitch, Curve{{0.0f, -64.0f}, {0.6f, -68.0f}, {1.2f, -64.0f}})
        .with_pose(kArmLYaw, -34.0f)
        .with_pose(kArmLRoll, 72.0f)
        .with_pose(kElbowL, Curve{{0.0f, -4.0f}, {0.6f, -10.0f}, {1.2f, -4.0f}})
        .with_pose(kLegL, -10.0f)
        .with_pose(kLegR, 10.0f)
        .with_pose(kHeadPitch, 8.0f);
    const float load = BaseBall_Load::kSeconds;
    stance(c->add_state("Load", load))
        .with_pose(kArmLPitch, Curve{{0.0f, -64.0f}, {0.5f * load, -70.0f}, {load, -64.0f}})
        .with_pose(kArmLYaw, -34.0f)
        .with_pose(kArmLRoll, 72.0f)
        .with_pose(kElbowL, Curve{{0.0f, -4.0f}, {0.5f * load, -14.0f}, {load, -4.0f}})
        .with_pose(kLegL, Curve{{0.0f, -10.0f}, {0.5f * load, -38.0f}, {0.8f * load, -16.0f}, {load, -12.0f}})
        .with_pose(kLegR, Curve{{0.0f, 10.0f}, {0.5f * load, 14.0f}, {load, 12.0f}})
        .with_pose(kHeadPitch, 10.0f);
    c->add_transition("Idle", "Load", 0.1f).when_trigger(BaseBall_Load::kLoad);
    c->add_transition("Load", "Idle", 0.15f).with_exit_time(1.0f);
    const float t = BaseBall_Player::kSwingSeconds;
    const Curve sweep{{0.0f, 85.0f}, {0.25f * t, 0.0f}, {0.5f * t, -110.0f}, {0.8f * t, -120.0f}, {t, 40.0f}};
    const char* names[] = {"SwingHigh", "SwingMiddle", "SwingLow"};
    const float pitch[] = {-88.0f, -64.0f, -45.0f};
    // Lower swings lean further over the plate, so every swing's bat
    // reaches across it alike: the band, not the reach, tells them apart.
    const float lean[] = {12.0f, 0.0f, -14.0f};
    // The other arm reaches across to the bat hand at each band (pitch, yaw
    // and roll of its shoulder) until the ball is met.
    const Vector3 guide[] = {{-96.0f, -46.0f, 84.0f}, {-56.0f, -22.0f, 54.0f}, {-24.0f, -26.0f, 54.0f}};
    for (int k = 0; k < 3; ++k) {
        c->add_state(names[k], t)
            .with_pose(kArmRPitch, pitch[k])
            .with_pose(kArmLPitch, Curve{{0.0f, guide[k].x}, {0.3f * t, guide[k].x}, {0.55f * t, -130.0f},
                                         {0.8f * t, -160.0f}, {t, -90.0f}})
            .with_pose(kArmLYaw, Curve{{0.0f, guide[k].y}, {0.3f * t, guide[k].y}, {0.55f * t, -10.0f},
                                       {0.8f * t, 0.0f}, {t, -30.0f}})
            .with_pose(kArmLRoll, Curve{{0.0f, guide[k].z}, {0.3f * t, guide[k].z}, {0.55f * t, 20.0f},
                                        {0.8f * t, 0.0f}, {t, 60.0f}})
            .with_pose(kElbowR, -5.0f)
            .with_pose(kElbowL, Curve{{0.0f, -4.0f}, {0.3f * t, -4.0f}, {0.55f * t, -45.0f}, {0.8f * t, -70.0f},
                                      {t, -10.0f}})
            .with_pose(kHipsYaw, sweep)
            .with_pose(kLegL, Curve{{0.0f, -12.0f}, {0.25f * t, -18.0f}, {0.6f * t, -16.0f}, {t, -10.0f}})
            .with_pose(kLegR, Curve{{0.0f, 12.0f}, {0.3f * t, 26.0f}, {0.6f * t, 22.0f}, {t, 10.0f}})
            .with_pose(kHeadPitch, Curve{{0.0f, 10.0f}, {0.25f * t, 24.0f}, {0.4f * t, 22.0f}, {0.7f * t, 4.0f},
                                         {t, 8.0f}})
            .with_pose(kLean, lean[k]);
        c->add_any_state_transition(names[k], 0.02f).when_equals("Bai", static_cast<float>(k + 1));
        // From each swing only: the load, with "Bai" at rest, plays to its end.
        c->add_transition(names[k], "Idle", 0.15f).when_equals("Bai", 0.0f);
    }
    c->default_state = "Idle";
    return c;
}

GameObject& build_pitcher(ws::World& world) {
    const kit::Figure f = kit::humanoid(world, S::kPitcher, uniform(Color::rgb8(40, 60, 150), Color::rgb8(230, 230, 235)),
                                        pitcher_controller());
    f.root->transform().set_position(S::kPitcherPos);
    f.root->transform().set_euler_angles({0.0f, 180.0f, 0.0f}); // facing the plate
    shape(world, "Glove", ws::Primitive::Sphere, Color::rgb8(120, 70, 30), {0.0f, -0.02f, 0.04f},
          {0.16f, 0.18f, 0.08f}, f.hand_l);
    shape(world, "Cap", ws::Primitive::Sphere, Color::rgb8(40, 60, 150), {0.0f, 0.3f, 0.02f}, {0.25f, 0.12f, 0.25f},
          f.neck);
    return *f.root;
}

// The batter faces the plate from the third-base side; the bat in its
// right hand carries the trigger volume tagged "Bat" (thicker than the wood,
// so a fast pitch cannot slip between two physics steps, and wide enough
// that each swing covers the plate's width where it crosses: the lower
// swings reach less far across).
GameObject& build_batter(ws::World& world, GameObject*& bat) {
    const kit::Figure f = kit::humanoid(world, S::kBatter, uniform(Color::rgb8(200, 40, 40), Color::rgb8(235, 235, 235)),
                                        batter_controller());
    f.root->transform().set_position(S::kBatterPos);
    f.root->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    f.root->add_component<ws::AudioSource>();
    shape(world, "Helmet", ws::Primitive::Sphere, Color::rgb8(20, 30, 60), {0.0f, 0.22f, 0.0f}, {0.27f, 0.2f, 0.28f},
          f.neck);
    GameObject& b = world.create_object(S::kBat, f.hand_r);
    b.set_tag(S::kTagBat);
    b.transform().set_local_position({0.0f, -0.45f, 0.0f});
    b.add_component<ws::BoxCollider>().set_size({0.8f, 0.95f, 0.8f});
    b.add_component<CollisionParticleEffect>().effect = S::kHitEffect;
    shape(world, "Barrel", ws::Primitive::Cylinder, kWood, {0.0f, -0.1f, 0.0f}, {0.07f, 0.32f, 0.07f}, b.transform());
    shape(world, "Handle", ws::Primitive::Cylinder, kWood, {0.0f, 0.3f, 0.0f}, {0.035f, 0.16f, 0.035f}, b.transform());
    bat = &b;
    return *f.root;
}

// ---------------------------------------------------------------- the ball

GameObject& build_ball(ws::World& world) {
    GameObject& ball = shape(world, S::kBall, ws::Primitive::Sphere, kBallWhite, S::kRelease,
                             Vector3::one() * (2.0f * S::kBallRadius));
    ball.set_tag("Ball");
    ball.add_component<ws::SphereCollider>().set_material({0.4f, 0.4f, 0.45f}); // 0.5 of the scaled sphere
    auto& body = ball.add_component<ws::Rigidbody>();
    body.set_mass(S::kBallMass);
    body.set_drag(S::kBallDrag);
    body.set_angular_drag(0.8f);
    body.set_use_gravity(false);
    ball.add_component<ws::AudioSource>();
    auto& trail = ball.add_component<ws::TrailRenderer>();
    // A streak thinner than the ball, a quarter of a second long.
    trail.time = 0.25f;
    trail.start_width = 0.08f;
    trail.end_width = 0.0f;
    trail.start_color = Color{1.0f, 1.0f, 1.0f, 0.8f};
    trail.end_color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    auto& bb = ball.add_component<BaseBall_Ball>();
    for (auto& clip : bb.Baseball_Hit) clip = ui::clip(world, "Audio/Baseball_Hit");
    bb.Baseball_Strike = ui::clip(world, "Audio/Baseball_Strike");
    bb.Baseball_Glove = ui::clip(world, "Audio/Baseball_Glove");
    bb.Baseball_Cheering = ui::clip(world, "Audio/Baseball_Cheering");
    bb.Baseball_Pitch = ui::clip(world, "Audio/Baseball_Pitch");
    ball.add_component<CollisionBat>();
    return ball;
}

// A puff of chalk and dirt where a batted ball lands: low, slow, fading.
GameObject& build_chalk_dust(ws::World& world) {
    return kit::build::burst(world, S::kChalkDust,
                             {22, 1.6f, 0.25f, Color{0.97f, 0.94f, 0.86f, 0.95f}, Color{0.85f, 0.72f, 0.55f, 0.0f}, 0.9f,
                              0.14f});
}

GameObject& build_hit_effect(ws::World& world) {
    return kit::build::burst(world, S::kHitEffect,
                             {18, 4.0f, 0.5f, Color{1.0f, 0.95f, 0.6f, 1.0f}, Color{1.0f, 0.6f, 0.2f, 0.0f}, 0.35f, 0.06f});
}

// ---------------------------------------------------------------- interface

using kit::caption;

struct Hud {
    kit::Hud block;
    ws::Text* centerT = nullptr;
    ws::Text* centerN = nullptr;
    ws::Text* centerM = nullptr;
};

// The stage's scoreboard at the top left: hits and misses, and balls left.
// The hint names the way this player swings: the watch, the keys beside
// touch on the desktop, touch alone on the phone; in the viewer, gaze for
// the buttons (no keys, no touches there).
const char* swing_hint(ws::World& world) {
    const ws::Input* input = ws::Input::of(world);
    if (input && input->viewer_active()) {
        return "Swing your wrist as the ball comes. Look at a button to choose it";
    }
    if (Watch_Controller::WatchC) return "Swing your wrist as the ball comes: turned far for a high swing";
    if (input && input->sport_keys()) {
        return "Tap high, middle or low as the ball comes, or press Up, Left / Right or Down";
    }
    return "Tap as the ball comes: high, middle or low part of the screen";
}

Hud build_hud(GameObject& game) {
    Hud h;
    // Narrow enough to leave the top centre to the activity block on a
    // portrait screen.
    ws::Image& board = ui::image(game, "Scoreboard", ui::anchored({0, 1}, 20, -24, 240, 120), Color{0, 0, 0, 0.45f},
                                 ui::kCardSprite);
    GameObject& b = board.game_object();
    h.centerT = &caption(b, "CenterT", "", ui::centered(-35, 32, 150, 30), ui::kSmallSize);
    h.centerN = &caption(b, "CenterN", "0   0", ui::centered(-35, -14, 150, 50), ui::kHeadingSize,
                         ui::kHousePalette.text_002);
    caption(b, "LeftLabel", "Left", ui::centered(78, 32, 70, 30), ui::kSmallSize);
    h.centerM = &caption(b, "CenterM", "0", ui::centered(78, -14, 70, 50), ui::kHeadingSize);
    h.block = kit::hud(game, {.level_name = "levelNum"});
    ws::Text& hint =
        caption(game, "Hint", swing_hint(game.world()), ui::anchored({0.5f, 0}, 0, 20, 900, 30), ui::kSmallSize);
    ui::portrait(hint.game_object(), ui::anchored({0.5f, 0}, 0, 20, 690, 30)); // within a tall screen's width
    return h;
}

struct Calls {
    GameObject* panel = nullptr;
    ws::Text *ready = nullptr, *time = nullptr, *strike = nullptr, *hit = nullptr, *homeRun = nullptr, *faul = nullptr;
};

// "/Canvas/Panel_Next": the countdown and the umpire's calls, one at a time,
// in the upper middle of the screen, over the outfield.
Calls build_calls(GameObject& canvas) {
    Calls c;
    // The panel's animator owns its placement: it fills the canvas, and the
    // texts sit in a box inside it.
    c.panel = &ui::animated_panel(canvas, "Panel_Next", ui::fill(), true, Color::clear(), {0, 0});
    GameObject& p = ui::rect(*c.panel, "Calls", ui::top(120, 700, 220));
    ui::portrait(p, ui::top(260, 700, 220)); // below the activity block on a tall screen
    auto call = [&](const char* name, int size, Color color) {
        ws::Text& t = caption(p, name, "", ui::centered(0, 40, 700, 110), size, color);
        t.bold = true;
        return &t;
    };
    c.ready = call("m_Ready", ui::kTitleSize, ui::kHousePalette.text_002);
    c.strike = call("m_Strike", 96, Color::rgb8(255, 90, 70));
    c.hit = call("m_Hit", 96, Color::rgb8(255, 255, 255));
    c.homeRun = call("m_HomeRun", 96, Color::rgb8(255, 210, 60));
    c.faul = call("m_Faul", 80, Color::rgb8(255, 160, 40));
    c.time = &caption(p, "TimeText", "", ui::centered(0, -62, 300, 80), ui::kTitleSize); // clear of "Ready"
    return c;
}

// "/Canvas/Panel_Card": the score card at the bottom right, clear of the
// next panel's card on a wide and a tall screen, so it reads at the end.
GameObject& build_card(GameObject& canvas) {
    GameObject& panel = ui::animated_panel(canvas, "Panel_Card", ui::fill(), true, Color::clear(), {80, 0});
    auto& score = panel.add_component<Baseball_Score>();
    GameObject& p = ui::image(panel, "Card", ui::anchored({1, 0}, -20, 64, 240, 250), Color{0, 0, 0, 0.45f},
                              ui::kCardSprite)
                        .game_object();
    const char* rows[] = {"Home run", "Hit", "Miss", "Foul", "Score"};
    ws::Text** values[] = {&score.HomeNum, &score.HitNum, &score.MissNum, &score.FaulNum, &score.TotalScoreNum};
    const char* names[] = {"HomeNum", "HitNum", "MissNum", "FaulNum", "TotalScoreNum"};
    for (int k = 0; k < 5; ++k) {
        const float y = 100.0f - 40.0f * static_cast<float>(k);
        caption(p, std::string(names[k]) + "Label", rows[k], ui::centered(-45, y, 130, 40), ui::kBodySize);
        *values[k] = &caption(p, names[k], "0", ui::centered(70, y, 80, 40), ui::kBodySize, ui::kHousePalette.text_002);
    }
    score.levelText = &caption(p, "levelText", Baseball_Score::kLevelText, ui::centered(-45, -100, 130, 40), ui::kBodySize);
    score.levelNum = &caption(p, "levelNum", "", ui::centered(70, -100, 80, 40), ui::kHeadingSize,
                              ui::kHousePalette.text_002);
    return panel;
}

} // namespace

void build_baseball_p1(ws::World& world) {
    build_field(world);
    build_bat_rack(world);
    build_zones(world);

    BaseballRefs refs;
    GameObject& shell = world.create_object(S::kUIManager);
    auto& uim = shell.add_component<UI_Manager>();
    refs.ui_manager = &shell;

    // The camera rig behind the plate; the ball turns it (its camera looks a
    // little down from the rig's eye line).
    GameObject& rig = world.create_object(S::kRig);
    rig.transform().set_position(S::kRigStart);
    rig.transform().set_euler_angles(BaseBall_Ball::kForwardRig);
    // Two framings: the landscape camera on the rig, and for a tall screen
    // one a little back and wider, so the batter, the plate and the pitcher
    // stay in view.
    auto lens = [&](const char* name, Vector3 local, float pitch, float fov) -> ws::Camera& {
        GameObject& camera = world.create_object(name, &rig.transform());
        camera.set_tag("MainCamera");
        camera.transform().set_local_position(local);
        camera.transform().set_local_euler_angles({pitch, 0.0f, 0.0f});
        auto& c = camera.add_component<ws::Camera>();
        c.field_of_view = fov;
        c.far_clip_plane = 400.0f;
        c.background_color = Color::rgb8(130, 180, 230);
        camera.add_component<ws::AudioListener>();
        return c;
    };
    auto& framing = rig.add_component<ResponsiveCamera>();
    framing.LandscapeCamera = &lens("Main Camera", Vector3::zero(), 7.0f, 50.0f);
    framing.PortraitCamera = &lens("Portrait Camera", {-0.45f, 0.3f, -1.2f}, 10.0f, 72.0f);
    refs.rig = &rig;

    // The controller first: the pitcher and the ball update after it.
    GameObject& manager = world.create_object(S::kManager);
    manager.add_component<ws::AudioSource>();
    auto& bc = manager.add_component<BaseBall_Controller>();
    refs.manager = &manager;
    refs.pitcher = &build_pitcher(world);
    auto& pitcher = refs.pitcher->add_component<BaseBall_Pitcher>();
    refs.batter = &build_batter(world, refs.bat);
    auto& batter = refs.batter->add_component<BaseBall_Player>();
    refs.ball = &build_ball(world);
    auto& bb = *refs.ball->get_component<BaseBall_Ball>();

    // The interface: the game panel with the HUD, the calls, the score card,
    // then the next panel and the quit confirmation above them.
    GameObject& canvas = ui::canvas(world);
    ui::SportPanels trio = ui::sport_panels(canvas, "Stage clear");
    const Hud hud = build_hud(*trio.game);
    const Calls calls = build_calls(canvas);
    refs.calls = calls.panel;
    GameObject& card = build_card(canvas);
    card.get_component<Baseball_Score>()->BBO = refs.ball;
    card.add_component<MenuManager_BaseBall_Card>().BBO = refs.ball;
    trio.next_message->text = "See your card, then play the next stage.";
    trio.next_panel->transform().set_as_last_sibling();
    card.transform().set_as_last_sibling(); // readable over the next panel's dimming
    trio.quit->transform().set_as_last_sibling(); // the confirmation draws and takes touches above the rest
    refs.game = trio.game;
    refs.quit = trio.quit;
    refs.next = trio.next_panel;

    // The next panel leads on: a new stage, or home.
    ws::GameObject& nextCard = trio.next->game_object().transform().parent()->game_object();
    trio.next->game_object().get_component<ws::RectTransform>()->set_anchored_position({-130.0f, -110.0f});
    ws::Button& home = ui::button(nextCard, "Btn_Home", "Home", ui::centered(130, -110, 220, 80), "", nullptr,
                                  ui::kHousePalette.spot_002);
    TimeScale& pause = *trio.time_scale;
    for (ws::Button* b : {trio.menu, trio.yes, trio.no, trio.next, &home}) ui::click_sound(*b);
    trio.menu->add_listener("BaseBall_Controller.GoQuitMenu", [&bc] { bc.GoQuitMenu(); });
    trio.no->add_listener("BaseBall_Controller.ReGameMenu", [&bc] { bc.ReGameMenu(); });
    trio.yes->add_listener("TimeScale.AgainDislpay", [&pause] { pause.AgainDislpay(); });
    trio.yes->add_listener("UI_Manager.Main_Menu", [&uim] { uim.Main_Menu(); });
    // Next plays the following stage in place (a reload would start the
    // game over at its first level), or leads home once the stages are done.
    trio.next->add_listener("BaseBall_Controller.ReGameMenu", [&bc] { bc.ReGameMenu(); });
    trio.next->add_listener("BaseBall_Controller.NextStage", [&bc] { bc.NextStage(); });
    home.add_listener("TimeScale.AgainDislpay", [&pause] { pause.AgainDislpay(); });
    home.add_listener("UI_Manager.Main_Menu", [&uim] { uim.Main_Menu(); });

    // Test mode's watch overlays, above everything else.
    refs.watch = &kit::watch_controller_with_overlay(world, canvas).game_object();

    // The calls and countdown.
    auto& lt = calls.panel->add_component<Load_Text>();
    lt.BBO = refs.ball;
    lt.Manager = refs.manager;
    lt.Sam = refs.batter;
    lt.m_Ready = calls.ready;
    lt.TimeText = calls.time;
    lt.m_Strike = calls.strike;
    lt.m_Hit = calls.hit;
    lt.m_HomeRun = calls.homeRun;
    lt.m_Faul = calls.faul;
    lt.ReadyTime = S::kReadyTime;

    pitcher.BBO = refs.ball;
    pitcher.Sam = refs.batter;
    pitcher.LoadText = refs.calls;

    batter.Bat = refs.bat;
    batter.Dh = S::kStartDh;
    batter.Ball = refs.ball;
    batter.Baseball_Swing = ui::clip(world, "Audio/Baseball_Swing");
    refs.batter->add_component<BaseBall_Load>().pitcher = &pitcher;

    bb.VRcam = refs.rig;
    bb.UM = refs.ui_manager;

    // The controller's scene values and references.
    bc.GetBall = S::kGetBall;
    bc.UpLevelPoint = S::kUpLevelPoint;
    bc.level = S::kStartLevel;
    bc.nextStage = S::kStartNextStage;
    bc.Bat = refs.bat;
    bc.WCO = refs.watch;
    bc.Ball = refs.ball;
    bc.BBO = refs.ball;
    bc.Sam = refs.batter;
    bc.Pitcher = refs.pitcher;
    bc.VRcam = refs.rig;
    bc.Game = refs.game;
    bc.Quit = refs.quit;
    bc.Next = refs.next;
    bc.NextTitle = trio.next_title;
    bc.NextMessage = trio.next_message;
    bc.CenterT = hud.centerT;
    bc.CenterN = hud.centerN;
    bc.CenterM = hud.centerM;
    bc.levelNum = hud.block.level;
    bc.Meter.show_on(hud.block.activity);
    bc.BGM_Baseball = ui::clip(world, "Audio/BGM_Baseball");
    bc.Baseball_Start = ui::clip(world, "Audio/Baseball_Start");
}

void register_baseball_scenes(ws::World& world) {
    world.scenes().add(BaseballScene::kScene, build_baseball_p1);
    world.resources().add_template(BaseballScene::kHitEffect,
                                   [](ws::World& w) -> GameObject& { return build_hit_effect(w); });
    world.resources().add_template(BaseballScene::kChalkDust,
                                   [](ws::World& w) -> GameObject& { return build_chalk_dust(w); });
}

} // namespace scenes
