// The run "Running_P3": the track, the runner, the camera, the HUD.
//
//   templates ........ obstacles (three kinds) and the coin
//   track ............ two segments with their decks, water, people, pickups
//   runner ........... the runner with its two models and its animator
//   hud .............. distance, coins, purse, life bar, speed, mission, meter
//   build_running_p3 . the scene, and the registration of both scenes

#include "src/sports/running/RunningScene.h"

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Feedback.h"
#include "src/kit/figure.h"
#include "src/kit/GroundShadow.h"
#include "src/kit/hud.h"
#include "src/kit/PauseButton.h"
#include "src/kit/sound_bank.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/ChangeLane.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/RunnerPoses.h"
#include "src/sports/running/RunnerTempo.h"
#include "src/sports/running/PeopleWalk.h"
#include "src/sports/running/PlayerSpawn.h"
#include "src/sports/running/RunCameraFollow.h"
#include "src/sports/running/Running_Controller.h"
#include "src/sports/running/Running_People.h"
#include "src/sports/running/Running_Water.h"
#include "src/sports/running/RunDust.h"
#include "src/sports/running/RunningVenue.h"
#include "src/sports/running/Track.h"
#include "src/sports/running/UI_Running.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;
using build::shape;

namespace {

using L = RunningLayout;
using ws::Color;
using ws::GameObject;
using ws::Vector3;
using P = ws::Primitive;

const Color kDeck = Color::rgb8(196, 92, 70);       // a red running track
const Color kLaneLine = Color::rgb8(245, 240, 230);
const Color kWalk = Color::rgb8(170, 170, 176);
constexpr float kWalkTop = 0.05f; // the walkway's surface, where its people walk
const Color kWater = Color::rgb8(40, 120, 190);
const Color kCrest = Color::rgb8(120, 190, 235);
const Color kHurdle = Color::rgb8(250, 250, 250);
const Color kStripe = Color::rgb8(220, 40, 40);
const Color kBarrier = Color::rgb8(250, 200, 40);
const Color kCoinGold = Color::rgb8(255, 205, 40);
const Color kSpeedBlue = Color::rgb8(60, 220, 255);

// ---------------------------------------------------------------- templates

// An obstacle's root: tagged, lane-placed, with its trigger box.
GameObject& obstacle_root(ws::World& world, const std::string& name, Vector3 centre, Vector3 size) {
    // The root stands at deck level and the box is given in its local space, so a centre height of
    // half the box height rests the trigger on the deck. The caller passes the name, which is also
    // the template's name.
    GameObject& o = world.create_object(name);
    o.set_tag(kObstacleTag);
    auto& box = o.add_component<ws::BoxCollider>();
    box.set_is_trigger(true);
    box.set_center(centre);
    box.set_size(size);
    o.add_component<ChangeLane>();
    return o;
}

// Low: jumped over (a slide's quartered box passes above it too).
GameObject& build_hurdle(ws::World& world) {
    // The trigger spans heights 0 to 0.5 (0.25 ± 0.25), and the bar below tops out at 0.49 (0.42 +
    // 0.07), so what is seen and what is hit agree within a centimetre. Change the two together.
    GameObject& o = obstacle_root(world, kObstacleTemplates[0], {0, 0.25f, 0}, {0.9f, 0.5f, 0.3f});
    ws::Transform& t = o.transform();
    shape(world, "Bar", P::Box, kHurdle, {0, 0.42f, 0}, {0.9f, 0.14f, 0.08f}, t);
    // The bar's near face is at z -0.04 and this 0.01 thick stripe is centred at -0.045, so it
    // lies flush on the side the runner sees, without sharing a plane with the bar's front.
    shape(world, "Stripe", P::Box, kStripe, {0, 0.42f, -0.045f}, {0.3f, 0.14f, 0.01f}, t);
    for (const float x : {-0.42f, 0.42f}) {
        shape(world, "Post", P::Box, kHurdle, {x, 0.21f, 0}, {0.06f, 0.42f, 0.06f}, t);
        shape(world, "Foot", P::Box, kHurdle, {x, 0.02f, 0.1f}, {0.06f, 0.04f, 0.3f}, t);
    }
    return o;
}

// Overhead: slid under; its box starts above a sliding runner's.
GameObject& build_bar(ws::World& world) {
    // The trigger covers heights 1.15 to 1.75 (1.45 ± 0.3), the same span as the board. Whatever
    // stays below 1.15 passes, so a change to the runner's sliding height has to be checked
    // against this number.
    GameObject& o = obstacle_root(world, kObstacleTemplates[1], {0, 1.45f, 0}, {0.9f, 0.6f, 0.3f});
    ws::Transform& t = o.transform();
    shape(world, "Board", P::Box, kBarrier, {0, 1.45f, 0}, {0.95f, 0.6f, 0.08f}, t);
    shape(world, "Stripe", P::Box, kStripe, {0, 1.45f, -0.045f}, {0.95f, 0.12f, 0.01f}, t);
    for (const float x : {-0.45f, 0.45f}) {
        // The centre height and the y scale are equal because the cylinder is two units tall
        // before scaling: 0.875 ± 0.875 runs from the deck to 1.75, the top edge of the board.
        shape(world, "Post", P::Cylinder, kHurdle, {x, 0.875f, 0}, {0.07f, 0.875f, 0.07f}, t);
    }
    return o;
}

// Tall: only a lane change passes it.
GameObject& build_barrier(ws::World& world) {
    // The trigger runs from the deck to height 2.0 and is 0.6 deep, twice the depth of the other
    // two obstacles. It leaves no gap below, unlike the overhead bar.
    GameObject& o = obstacle_root(world, kObstacleTemplates[2], {0, 1.0f, 0}, {0.9f, 2.0f, 0.6f});
    ws::Transform& t = o.transform();
    shape(world, "Block", P::Box, Color::rgb8(70, 80, 96), {0, 1.0f, 0}, {0.95f, 2.0f, 0.6f}, t);
    for (const float y : {0.4f, 1.0f, 1.6f}) {
        // The block's near face is at z -0.3, so a band 0.01 thick centred at -0.305 sits exactly
        // on it.
        shape(world, "Band", P::Box, kBarrier, {0, y, -0.305f}, {0.95f, 0.16f, 0.01f}, t);
    }
    return o;
}

// The trigger is a sphere around the visible disc, from height 0.35 to 1.05 (0.7 ± 0.35), and so
// is more generous than the thin face. The root carries a ChangeLane just as the obstacles do, so
// it can be given a lane in the same way.
GameObject& build_coin(ws::World& world) {
    GameObject& o = world.create_object(kCoinTemplate);
    o.set_tag(kCoinTag);
    auto& sphere = o.add_component<ws::SphereCollider>();
    sphere.set_is_trigger(true);
    sphere.set_radius(0.35f);
    sphere.set_center({0, 0.7f, 0});
    o.add_component<ChangeLane>();
    GameObject& face = shape(world, "Face", P::Cylinder, kCoinGold, {0, 0.7f, 0}, {0.45f, 0.03f, 0.45f}, o.transform());
    // A flat cylinder lies like a plate, with its axis pointing up. A quarter turn about x points
    // that axis along the track, so the runner sees the round side and not the edge.
    face.transform().set_local_euler_angles({90.0f, 0, 0});
    return o;
}

// ---------------------------------------------------------------- track

void build_water(ws::World& world, ws::Transform& segment, float side) {
    const float width = 30.0f;
    GameObject& water = shape(world, side < 0 ? "Water_L" : "Water_R", P::Box, kWater,
                              {side * (running_venue::water_inner_edge() + width * 0.5f), -0.35f,
                               L::kSegmentLength * 0.5f},
                              {width, 0.1f, static_cast<float>(L::kSegmentLength)}, segment);
    water.get_component<ws::MeshRenderer>()->lit = false;
    // Wave crests in the water's own units (it is scaled to its size).
    for (int i = 0; i < 12; ++i) {
        const float z = -0.5f + (static_cast<float>(i) + 0.5f) / 12.0f;
        const float x = (i % 3 - 1) * 0.3f;
        GameObject& crest = shape(world, "Crest", P::Box, kCrest, {x, 0.6f, z}, {0.08f, 0.2f, 0.004f}, water.transform());
        crest.get_component<ws::MeshRenderer>()->lit = false;
    }
    auto& scroll = water.add_component<Running_Water>();
    scroll.tileSize = 4.0f;
}

// A stroll: each arm swings against its own leg, the shoulders turn a
// little with the arms, the body sways over the standing foot.
std::shared_ptr<const ws::AnimatorController> walker_controller() {
    using running_pose::wave;
    namespace p = kit::pose;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Walker";
    const float step = 1.0f;
    c->add_state("Walk", step, true)
        .with_pose(p::kLegL, wave(step, 0.0f, 20.0f))
        .with_pose(p::kLegR, wave(step, 0.0f, 20.0f, 0.5f))
        .with_pose(p::kArmLPitch, wave(step, 0.0f, -15.0f))
        .with_pose(p::kArmRPitch, wave(step, 0.0f, -15.0f, 0.5f))
        .with_pose(p::kElbowL, wave(step, -12.0f, -6.0f))
        .with_pose(p::kElbowR, wave(step, -12.0f, -6.0f, 0.5f))
        .with_pose(p::kHipsYaw, wave(step, 0.0f, 4.0f))
        .with_pose(p::kSide, wave(step, 0.0f, 1.5f, 0.25f))
        .with_pose(p::kLean, 2.0f);
    return c;
}

// Figures on the walkways, coming towards the runner along their segment.
void build_people(ws::World& world, ws::Transform& segment, const std::shared_ptr<const ws::AnimatorController>& walk) {
    const kit::FigureLook looks[] = {
        {.shirt = Color::rgb8(60, 140, 90), .trousers = Color::rgb8(50, 50, 60)},
        {.shirt = Color::rgb8(230, 200, 60), .trousers = Color::rgb8(80, 60, 50), .height = 1.65f},
        {.shirt = Color::rgb8(150, 80, 170), .trousers = Color::rgb8(30, 40, 70), .height = 1.75f},
    };
    const float place[][2] = {{-1, 20}, {1, 45}, {-1, 80}};
    for (int i = 0; i < 3; ++i) {
        kit::Figure f = kit::humanoid(world, "People" + std::to_string(i), looks[i], walk, &segment);
        f.root->transform().set_local_position({place[i][0] * (L::kTrackHalfWidth + 0.6f), kWalkTop, place[i][1]});
        f.root->transform().set_local_euler_angles({0.0f, 180.0f, 0.0f});
        kit::ground_shadow(*f.root, 0.28f, kWalkTop);
        auto& walk = f.root->add_component<PeopleWalk>();
        walk.people = &f.root->add_component<Running_People>();
        walk.fromZ = 0.0f;
        walk.toZ = static_cast<float>(L::kSegmentLength);
    }
}

// The pickup lies on the middle lane (x 0) and belongs to the segment, so it keeps its place on
// the deck when the segment moves. Its trigger spans heights 0 to 1.2, and the two chevrons at
// 0.45 and 0.8 fall inside it.
GameObject& build_speed_pickup(ws::World& world, ws::Transform& segment) {
    GameObject& o = world.create_object("SpeedUp", &segment);
    o.set_tag(kSpeedTag);
    o.transform().set_local_position({0.0f, 0.0f, L::kSpeedPickupZ});
    auto& box = o.add_component<ws::BoxCollider>();
    box.set_is_trigger(true);
    box.set_center({0, 0.6f, 0});
    box.set_size({0.8f, 1.2f, 0.6f});
    for (int i = 0; i < 2; ++i) {
        GameObject& chevron = shape(world, "Chevron", P::Box, kSpeedBlue, {0, 0.45f + 0.35f * i, 0},
                                    {0.6f, 0.12f, 0.12f}, o.transform());
        chevron.get_component<ws::MeshRenderer>()->lit = false;
    }
    return o;
}

Track& build_segment(ws::World& world, int index, const std::shared_ptr<const ws::AnimatorController>& walk) {
    GameObject& segment = world.create_object(kSegmentNames[static_cast<size_t>(index)]);
    segment.transform().set_position({0.0f, 0.0f, static_cast<float>(index * L::kSegmentLength)});
    ws::Transform& t = segment.transform();
    const float length = static_cast<float>(L::kSegmentLength);

    shape(world, "Deck", P::Box, kDeck, {0, -0.05f, length * 0.5f}, {L::kTrackHalfWidth * 2.0f, 0.1f, length}, t);
    for (const float x : {-1.5f, -0.5f, 0.5f, 1.5f}) {
        shape(world, "LaneLine", P::Box, kLaneLine, {x * L::kLaneOffset, 0.002f, length * 0.5f}, {0.04f, 0.01f, length}, t);
    }
    for (const float side : {-1.0f, 1.0f}) {
        shape(world, "Walkway", P::Box, kWalk, {side * (L::kTrackHalfWidth + L::kWalkWidth * 0.5f), kWalkTop - 0.07f,
                                                length * 0.5f},
              {L::kWalkWidth, 0.14f, length}, t);
        build_water(world, t, side);
    }
    running_venue::dress_segment(world, t);
    // A start of segment mark, so the leapfrog is seen.
    shape(world, "Mark", P::Box, kLaneLine, {0, 0.003f, 0.5f}, {L::kTrackHalfWidth * 2.0f, 0.01f, 0.3f}, t);
    build_people(world, t, walk);
    build_speed_pickup(world, t);

    // The volume lies just past the segment's end: the runner stands on the
    // next segment when this one moves ahead.
    auto& volume = segment.add_component<ws::BoxCollider>();
    volume.set_is_trigger(true);
    volume.set_center({0.0f, 1.5f, length + L::kTriggerPastEnd});
    volume.set_size({8.0f, 4.0f, 1.0f});

    auto& track = segment.add_component<Track>();
    track.Obstacles.assign(kObstacleTemplates.begin(), kObstacleTemplates.end());
    track.numberOfObstacles = {L::kObstaclesMin, L::kObstaclesMax};
    track.Coins = kCoinTemplate;
    track.numberOfCoins = {L::kCoinsMin, L::kCoinsMax};
    track.Offset = L::kSegmentLength;
    track.minusNum = L::kMinusNum;
    return track;
}

// ---------------------------------------------------------------- runner

// The runner's poses over its animator's parameters (RunnerTempo sets the
// pace: the stride's cadence follows the speed, a jump's and a slide's state
// spans the jump or the slide). Any-state transitions are tried in order, the
// first that holds wins: death, the knock, a jump, a slide, running, standing.
// Angles in degrees: a leg or arm below zero swings forward, a lean above
// zero bends forward; "drop" moves the whole figure down (below zero) or up.
std::shared_ptr<const ws::AnimatorController> runner_controller() {
    namespace a = run_anim;
    namespace p = kit::pose;
    using running_pose::wave;
    using ws::Curve;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Runner";
    c->add_float(a::kMoveSpeed);
    c->add_float(a::kJumpSpeed);
    c->add_bool(a::kJumping);
    c->add_bool(a::kSliding);
    c->add_int(a::kHit);
    c->add_bool(a::kDead);
    // On the start line: weight on the balls of the feet, a small rocking
    // bounce, arms loose and bent, breathing.
    const float rock = 1.2f;
    c->add_state(a::kIdleState, rock, true)
        .with_pose(p::kArmRRoll, 6.0f)
        .with_pose(p::kArmLRoll, -6.0f)
        .with_pose(p::kArmLPitch, wave(rock, -4.0f, 3.0f))
        .with_pose(p::kArmRPitch, wave(rock, -4.0f, 3.0f, 0.5f))
        .with_pose(p::kElbowL, wave(rock, -30.0f, 4.0f))
        .with_pose(p::kElbowR, wave(rock, -30.0f, 4.0f, 0.5f))
        .with_pose(p::kLegL, -4.0f)
        .with_pose(p::kLegR, 4.0f)
        .with_pose(p::kLean, wave(rock, 4.0f, 2.0f))
        .with_pose(p::kSide, wave(rock, 0.0f, 1.5f, 0.25f))
        .with_pose(p::kHeadPitch, -3.0f)
        .with_pose("drop", wave(rock, 0.01f, 0.01f, 0.0f, 2));
    // One stride: left foot forward at 0, right foot forward at half. Each
    // arm swings against its own leg, the shoulders turn with the arms (the
    // hips against them), the forearm pumps tighter as the arm comes
    // forward, and the body rises in each flight (the legs split) and sinks
    // in each stance (the legs pass), twice a stride.
    const float stride = 0.6f;
    c->add_state(a::kRunState, stride, true)
        .with_pose(p::kLegL, wave(stride, -7.0f, 43.0f))
        .with_pose(p::kLegR, wave(stride, -7.0f, 43.0f, 0.5f))
        .with_pose(p::kArmLPitch, wave(stride, 5.0f, -42.0f))
        .with_pose(p::kArmRPitch, wave(stride, 5.0f, -42.0f, 0.5f))
        .with_pose(p::kElbowL, wave(stride, -80.0f, -16.0f))
        .with_pose(p::kElbowR, wave(stride, -80.0f, -16.0f, 0.5f))
        .with_pose(p::kArmLRoll, -8.0f)
        .with_pose(p::kArmRRoll, 8.0f)
        .with_pose(p::kHipsYaw, wave(stride, 0.0f, 8.0f))
        .with_pose(p::kSide, wave(stride, 0.0f, 2.5f, 0.25f))
        .with_pose(p::kLean, wave(stride, 11.0f, 2.0f, 0.0f, 2))
        .with_pose(p::kHeadPitch, wave(stride, -8.0f, 2.0f, 0.5f, 2))
        .with_pose("drop", wave(stride, 0.03f, -0.03f, 0.0f, 2));
    // Over the hurdle, time 0..1 over the jump's length: a dip and both arms
    // back at the push-off, the lead knee driving up with the arms swinging
    // up through the rise, tucked over the top, the legs reaching down and
    // the arms coming forward for balance, and a soft landing.
    c->add_state(a::kJumpState, 1.0f)
        .with_pose(p::kLegL, Curve{{0.0f, -20.0f}, {0.08f, -45.0f}, {0.35f, -85.0f}, {0.6f, -80.0f},
                                   {0.85f, -35.0f}, {1.0f, -20.0f}})
        .with_pose(p::kLegR, Curve{{0.0f, 25.0f}, {0.08f, 35.0f}, {0.35f, -30.0f}, {0.6f, -40.0f},
                                   {0.85f, -5.0f}, {1.0f, 10.0f}})
        .with_pose(p::kArmLPitch, Curve{{0.0f, 25.0f}, {0.08f, 50.0f}, {0.35f, -120.0f}, {0.6f, -125.0f},
                                        {0.85f, -60.0f}, {1.0f, -25.0f}})
        .with_pose(p::kArmRPitch, Curve{{0.0f, 25.0f}, {0.08f, 45.0f}, {0.35f, -100.0f}, {0.6f, -110.0f},
                                        {0.85f, -50.0f}, {1.0f, 15.0f}})
        .with_pose(p::kArmLRoll, Curve{{0.0f, -8.0f}, {0.35f, -18.0f}, {0.85f, -25.0f}, {1.0f, -8.0f}})
        .with_pose(p::kArmRRoll, Curve{{0.0f, 8.0f}, {0.35f, 18.0f}, {0.85f, 25.0f}, {1.0f, 8.0f}})
        .with_pose(p::kElbowL, Curve{{0.0f, -70.0f}, {0.08f, -45.0f}, {0.35f, -20.0f}, {0.6f, -25.0f},
                                     {0.85f, -50.0f}, {1.0f, -75.0f}})
        .with_pose(p::kElbowR, Curve{{0.0f, -70.0f}, {0.08f, -45.0f}, {0.35f, -20.0f}, {0.6f, -25.0f},
                                     {0.85f, -50.0f}, {1.0f, -75.0f}})
        .with_pose(p::kLean, Curve{{0.0f, 14.0f}, {0.08f, 24.0f}, {0.35f, 6.0f}, {0.6f, 4.0f},
                                   {0.85f, 12.0f}, {1.0f, 18.0f}})
        .with_pose(p::kHeadPitch, Curve{{0.0f, -6.0f}, {0.08f, 4.0f}, {0.35f, -10.0f}, {0.85f, 4.0f}, {1.0f, -4.0f}})
        .with_pose("drop", Curve{{0.0f, 0.0f}, {0.08f, -0.07f}, {0.2f, 0.0f}, {0.9f, 0.0f}, {1.0f, -0.05f}});
    // Down and under, time 0..1 over the slide's length: a quick crouch,
    // then the feet thrown forward and the body laid back, one hand trailing
    // to the ground, the other arm forward, the chin tucked to see ahead;
    // near the end the body comes up again to run on.
    c->add_state(a::kSlideState, 1.0f)
        .with_pose("drop", Curve{{0.0f, 0.0f}, {0.06f, -0.12f}, {0.16f, -0.55f}, {0.85f, -0.55f}, {1.0f, -0.3f}})
        .with_pose(p::kLean, Curve{{0.0f, 12.0f}, {0.06f, 24.0f}, {0.16f, -55.0f}, {0.85f, -50.0f}, {1.0f, -15.0f}})
        .with_pose(p::kLegL, Curve{{0.0f, -20.0f}, {0.06f, -40.0f}, {0.16f, -85.0f}, {0.85f, -85.0f}, {1.0f, -45.0f}})
        .with_pose(p::kLegR, Curve{{0.0f, 20.0f}, {0.06f, 10.0f}, {0.16f, -65.0f}, {0.85f, -62.0f}, {1.0f, -10.0f}})
        .with_pose(p::kArmLPitch, Curve{{0.0f, 20.0f}, {0.06f, 35.0f}, {0.16f, 45.0f}, {0.85f, 40.0f}, {1.0f, 10.0f}})
        .with_pose(p::kArmLRoll, Curve{{0.0f, -8.0f}, {0.16f, -35.0f}, {0.85f, -35.0f}, {1.0f, -10.0f}})
        .with_pose(p::kArmRPitch, Curve{{0.0f, -20.0f}, {0.06f, -40.0f}, {0.16f, -75.0f}, {0.85f, -70.0f},
                                        {1.0f, -40.0f}})
        .with_pose(p::kArmRRoll, Curve{{0.0f, 8.0f}, {0.16f, 15.0f}, {1.0f, 8.0f}})
        .with_pose(p::kElbowL, Curve{{0.0f, -70.0f}, {0.16f, -10.0f}, {0.85f, -10.0f}, {1.0f, -50.0f}})
        .with_pose(p::kElbowR, Curve{{0.0f, -80.0f}, {0.16f, -55.0f}, {0.85f, -55.0f}, {1.0f, -75.0f}})
        .with_pose(p::kHipsYaw, Curve{{0.0f, 0.0f}, {0.16f, 12.0f}, {0.85f, 10.0f}, {1.0f, 0.0f}})
        .with_pose(p::kHeadPitch, Curve{{0.0f, -6.0f}, {0.06f, 4.0f}, {0.16f, 28.0f}, {0.85f, 25.0f}, {1.0f, 8.0f}});
    // The stumble on an obstacle, over the 0.75 s the runner cannot move:
    // jolted back with the arms flung up and out, a stagger forward onto the
    // other foot, the arms windmilling for balance, then caught and upright.
    c->add_state(a::kHitState, 0.75f)
        .with_pose(p::kLean, Curve{{0.0f, 12.0f}, {0.08f, -28.0f}, {0.25f, -12.0f}, {0.45f, 20.0f}, {0.75f, 10.0f}})
        .with_pose(p::kLegL, Curve{{0.0f, -30.0f}, {0.08f, -45.0f}, {0.25f, 12.0f}, {0.45f, -40.0f}, {0.75f, -15.0f}})
        .with_pose(p::kLegR, Curve{{0.0f, 20.0f}, {0.08f, 30.0f}, {0.25f, -35.0f}, {0.45f, 25.0f}, {0.75f, 12.0f}})
        .with_pose(p::kArmLPitch, Curve{{0.0f, 0.0f}, {0.08f, -95.0f}, {0.25f, -40.0f}, {0.45f, -75.0f}, {0.75f, 15.0f}})
        .with_pose(p::kArmRPitch, Curve{{0.0f, 0.0f}, {0.08f, -70.0f}, {0.25f, -110.0f}, {0.45f, -20.0f},
                                        {0.75f, -20.0f}})
        .with_pose(p::kArmLRoll, Curve{{0.0f, -8.0f}, {0.08f, -50.0f}, {0.25f, -30.0f}, {0.45f, -25.0f}, {0.75f, -8.0f}})
        .with_pose(p::kArmRRoll, Curve{{0.0f, 8.0f}, {0.08f, 50.0f}, {0.25f, 35.0f}, {0.45f, 20.0f}, {0.75f, 8.0f}})
        .with_pose(p::kElbowL, Curve{{0.0f, -75.0f}, {0.08f, -20.0f}, {0.45f, -50.0f}, {0.75f, -75.0f}})
        .with_pose(p::kElbowR, Curve{{0.0f, -75.0f}, {0.08f, -25.0f}, {0.45f, -45.0f}, {0.75f, -75.0f}})
        .with_pose(p::kSide, Curve{{0.0f, 0.0f}, {0.08f, 6.0f}, {0.25f, -8.0f}, {0.45f, 4.0f}, {0.75f, 0.0f}})
        .with_pose(p::kHipsYaw, Curve{{0.0f, 0.0f}, {0.08f, 12.0f}, {0.25f, -10.0f}, {0.45f, 5.0f}, {0.75f, 0.0f}})
        .with_pose(p::kHeadPitch, Curve{{0.0f, -6.0f}, {0.08f, -22.0f}, {0.25f, 10.0f}, {0.45f, 6.0f}, {0.75f, -6.0f}})
        .with_pose("drop", Curve{{0.0f, 0.0f}, {0.08f, 0.04f}, {0.25f, -0.06f}, {0.45f, -0.03f}, {0.75f, 0.0f}});
    // The fall on the second obstacle: thrown back, the knees give, down
    // onto the back with the legs out in front and the arms flung wide.
    c->add_state(a::kDeadState, 1.2f)
        .with_pose(p::kLean, Curve{{0.0f, -20.0f}, {0.12f, -35.0f}, {0.35f, -55.0f}, {0.7f, -85.0f}})
        .with_pose("drop", Curve{{0.0f, 0.0f}, {0.12f, 0.03f}, {0.35f, -0.3f}, {0.7f, -0.75f}})
        .with_pose(p::kLegL, Curve{{0.0f, -20.0f}, {0.12f, -25.0f}, {0.35f, -45.0f}, {0.7f, -80.0f}})
        .with_pose(p::kLegR, Curve{{0.0f, 10.0f}, {0.12f, -10.0f}, {0.35f, -40.0f}, {0.7f, -72.0f}})
        .with_pose(p::kArmLPitch, Curve{{0.0f, 0.0f}, {0.12f, -70.0f}, {0.35f, -95.0f}, {0.7f, -30.0f}})
        .with_pose(p::kArmRPitch, Curve{{0.0f, 0.0f}, {0.12f, -55.0f}, {0.35f, -100.0f}, {0.7f, -35.0f}})
        .with_pose(p::kArmLRoll, Curve{{0.0f, -20.0f}, {0.35f, -50.0f}, {0.7f, -80.0f}})
        .with_pose(p::kArmRRoll, Curve{{0.0f, 20.0f}, {0.35f, 50.0f}, {0.7f, 80.0f}})
        .with_pose(p::kElbowL, Curve{{0.0f, -60.0f}, {0.35f, -30.0f}, {0.7f, -15.0f}})
        .with_pose(p::kElbowR, Curve{{0.0f, -60.0f}, {0.35f, -30.0f}, {0.7f, -15.0f}})
        .with_pose(p::kSide, Curve{{0.0f, 0.0f}, {0.12f, 5.0f}, {0.35f, -6.0f}, {0.7f, 0.0f}})
        .with_pose(p::kHeadPitch, Curve{{0.0f, -6.0f}, {0.12f, -25.0f}, {0.35f, -10.0f}, {0.7f, 12.0f}});
    c->default_state = a::kIdleState;
    c->add_any_state_transition(a::kDeadState, 0.12f).when_true(a::kDead);
    c->add_any_state_transition(a::kHitState, 0.08f).when_equals(a::kHit, a::kHitKnocked).when_false(a::kDead);
    auto& jump = c->add_any_state_transition(a::kJumpState, 0.1f);
    jump.when_true(a::kJumping).when_not_equal(a::kHit, a::kHitKnocked).when_false(a::kDead);
    auto& slide = c->add_any_state_transition(a::kSlideState, 0.1f);
    slide.when_true(a::kSliding).when_false(a::kJumping).when_not_equal(a::kHit, a::kHitKnocked).when_false(a::kDead);
    auto& run = c->add_any_state_transition(a::kRunState, 0.18f);
    run.when_greater(a::kMoveSpeed, 0.1f).when_false(a::kJumping).when_false(a::kSliding)
        .when_not_equal(a::kHit, a::kHitKnocked).when_false(a::kDead);
    auto& idle = c->add_any_state_transition(a::kIdleState, 0.3f);
    idle.when_less(a::kMoveSpeed, 0.1f).when_false(a::kJumping).when_false(a::kSliding)
        .when_not_equal(a::kHit, a::kHitKnocked).when_false(a::kDead);
    return c;
}

// Indexed by runner_model, so an index of 0 or 1 is required. The order is also the order of
// PlayerSpawn's list.
const kit::FigureLook kRunnerLooks[2] = {
    {.shirt = Color::rgb8(255, 120, 30), .trousers = Color::rgb8(30, 40, 90), .hair = Color::rgb8(50, 30, 20)},
    {.skin = Color::rgb8(190, 140, 100), .shirt = Color::rgb8(40, 200, 170), .trousers = Color::rgb8(20, 20, 30),
     .hair = Color::rgb8(20, 20, 20), .sleeves = true, .height = 1.75f},
};

// A runner model under `parent`, posed by the runner's animator.
GameObject& runner_model(ws::World& world, int index, ws::Transform& parent) {
    kit::Figure f = kit::humanoid(world, "Runner" + std::to_string(index), kRunnerLooks[index], runner_controller(),
                                  &parent);
    f.pose->bind("drop", f.root->transform(), ws::PoseDriver::Channel::PositionY, ws::PoseDriver::Mode::Offset);
    // Blinking hides the model; its animator carries on where it was.
    f.animator->keep_state_on_disable = true;
    f.root->add_component<RunnerTempo>().animator = f.animator;
    return *f.root;
}

// Plain pointers to objects the world owns, handed from build_runner to the scene builder, which
// links the camera, HUD and watch controls to them. Nothing here is to be deleted.
struct Runner {
    GameObject* object = nullptr;
    Running_Controller* controller = nullptr;
    PlayerSpawn* spawn = nullptr;
};

Runner build_runner(ws::World& world) {
    Runner r;
    GameObject& runner = world.create_object(kRunnerPath);
    runner.set_tag(kPlayerTag);
    runner.transform().set_position({0.0f, 0.0f, L::kStartZ});
    auto& body = runner.add_component<ws::Rigidbody>();
    body.set_use_gravity(false); // heights are the controller's (jumps)
    body.set_constraints(ws::RigidbodyConstraints::FreezeRotation);
    auto& box = runner.add_component<ws::BoxCollider>();
    box.set_size({L::kRunnerWidth, L::kRunnerHeight, L::kRunnerDepth});
    box.set_center({0.0f, L::kRunnerHeight * 0.5f, 0.0f});
    runner.add_component<ws::AudioSource>();

    GameObject& model = world.create_object("Model", &runner.transform());
    GameObject& first = runner_model(world, 0, model.transform());
    GameObject& second = runner_model(world, 1, model.transform());

    auto& rc = runner.add_component<Running_Controller>();
    rc.minSpeed = L::kMinSpeed;
    rc.maxSpeed = L::kMaxSpeed;
    rc.LaneSpeed = L::kLaneSpeed;
    rc.Offset = L::kLaneOffset;
    rc.jumpHeight = L::kJumpHeight;
    rc.jumpLength = L::kJumpLength;
    rc.slideLengh = L::kSlideLength;
    rc.invincibleTime = L::kInvincibleTime;
    rc.SpeedTime = L::kSpeedTime;
    rc.model = &model;
    rc.BGM_Running = ui::clip(world, "Audio/BGM_Running");
    rc.Running_Step1 = ui::clip(world, "Audio/Running_Step1");
    rc.Running_Step2 = ui::clip(world, "Audio/Running_Step2");
    rc.Running_Step3 = ui::clip(world, "Audio/Running_Step3");
    rc.Running_Step4 = ui::clip(world, "Audio/Running_Step4");
    rc.SpeedWind = ui::clip(world, "Audio/SpeedWind");
    rc.Oops = ui::clip(world, "Audio/Oops");
    rc.coinCatch = ui::clip(world, "Audio/coinCatch");

    // A soft shadow under the runner (its jumps read by it), and the dust.
    kit::ground_shadow(runner, 0.32f);
    rc.Dust = &RunDust::Build(world, world.create_object("RunEffects"));

    GameObject& spawnObject = world.create_object(kPlayerSpawnName);
    auto& spawn = spawnObject.add_component<PlayerSpawn>();
    spawn.Players = {&first, &second};

    r.object = &runner;
    r.controller = &rc;
    r.spawn = &spawn;
    return r;
}

// ---------------------------------------------------------------- hud

// How to run, by the control mode chosen before the run and the build; in
// the viewer only gaze reaches the buttons.
const char* run_hint(ws::World& world) {
    const ws::Input* input = ws::Input::of(world);
    if (input && input->viewer_active()) return "Swing your arms to run. Look at a button to choose it.";
    if (Watch_Controller::WatchC) return "Swing your arms to run. Flick to jump, twist to slide.";
    if (input && input->sport_keys()) return "Swipe or arrows: lanes, Up jump, Down slide. Esc ends.";
    return "Swipe: left and right change lanes, up jumps, down slides.";
}

UI_Running& build_hud(GameObject& canvas, GameObject& runner) {
    GameObject& game = ui::rect(canvas, "Game", ui::fill());
    auto& hud = canvas.add_component<UI_Running>();
    hud.RUN = &runner;

    // The run, top left: distance, the run's coins, the purse.
    kit::caption(game, "DistanceLabel", "Distance", ui::anchored({0, 1}, 24, -16, 200, 28), ui::kSmallSize);
    hud.scoreText = &kit::caption(game, "scoreText", "0 m ", ui::anchored({0, 1}, 24, -46, 200, 52), ui::kHeadingSize);
    ui::image(game, "CoinIcon", ui::anchored({0, 1}, 28, -108, 30, 30), kCoinGold, ui::kButtonSprite);
    hud.coinText = &kit::caption(game, "coinText", "0", ui::anchored({0, 1}, 66, -102, 120, 42), ui::kHeadingSize);
    kit::caption(game, "PurseLabel", "Purse", ui::anchored({0, 1}, 24, -150, 90, 28), ui::kSmallSize);
    hud.totalCoinsText = &kit::caption(game, "totalCoinsText", "0", ui::anchored({0, 1}, 118, -150, 106, 28),
                                       ui::kSmallSize);

    // Activity, top centre.
    kit::Hud meter = kit::hud(game);
    hud.Meter.show_on(meter.activity);

    // Life and speed, top right.
    kit::caption(game, "LifeLabel", "Life", ui::anchored({1, 1}, -24, -16, 200, 28), ui::kSmallSize);
    ws::Image& back = ui::image(game, "Lives", ui::anchored({1, 1}, -24, -46, 200, 26), Color{0, 0, 0, 0.5f},
                                ui::kButtonSprite);
    GameObject& slide = ui::rect(back.game_object(), "Sliding Area", ui::fill(3));
    ws::Image& handle = ui::image(slide, "Handle", ui::fill(), Color::rgb8(90, 220, 110), ui::kButtonSprite);
    auto& lives = back.game_object().add_component<ws::Scrollbar>();
    lives.interactable = false;
    lives.handle_rect = handle.game_object().get_component<ws::RectTransform>();
    lives.set_size(1.0f);
    hud.Lives = &lives;
    kit::caption(game, "SpeedLabel", "Speed", ui::anchored({1, 1}, -130, -84, 110, 36), ui::kSmallSize);
    hud.Speed = &kit::caption(game, "Speed", "0.0", ui::anchored({1, 1}, -24, -80, 100, 42), ui::kHeadingSize);

    // The run's mission, right, under the speed.
    GameObject& mission = ui::image(game, "Mission", ui::anchored({1, 1}, -24, -134, 200, 84), Color{0, 0, 0, 0.35f},
                                    ui::kCardSprite).game_object();
    kit::caption(mission, "MissionLabel", "Mission", ui::anchored({0.5f, 1}, 0, -4, 180, 24), ui::kSmallSize);
    hud.missionDescription.push_back(
        &kit::caption(mission, "missionDescription", "", ui::anchored({0.5f, 0}, 0, 6, 180, 48), ui::kSmallSize));

    // Pause and resume, right, under the mission, through the scene's
    // TimeScale; Menu under it opens the quit panel (the way out by gaze).
    const ui::PauseControl pause = ui::pause_button(game, ui::anchored({1, 1}, -24, -230, 150, 56));
    ws::Button& menu = ui::button(game, "Btn_Menu", "Menu", ui::anchored({1, 1}, -24, -294, 150, 56), "", nullptr,
                                  ui::kHousePalette.spot_002);

    kit::caption(game, "Hint", run_hint(canvas.world()), ui::anchored({0.5f, 0}, 0, 16, 640, 28), ui::kSmallSize);

    // The game-over panel the runner shows when it dies.
    GameObject& over = ui::image(canvas, "GameOverPannel", ui::fill(), Color{0, 0, 0, 0.55f}).game_object();
    GameObject& card = ui::image(over, "Card", ui::centered(0, 0, 520, 220), ui::kHousePalette.bg_002,
                                 ui::kCardSprite).game_object();
    ws::Text& title = ui::label(card, "Title", "Game Over", ui::centered(0, 30, 480, 90), ui::kTitleSize,
                                ui::kHousePalette.text_002);
    title.bold = true;
    ui::label(card, "Message", "Counting your run ...", ui::centered(0, -50, 480, 40));
    over.set_active(false);
    hud.GameOverPannel = &over;

    // The quit panel: the run paused under it; Yes ends the run as the back
    // key does (banked, the run menu), No runs on.
    GameObject& quit = ui::animated_panel(canvas, "Quit", ui::fill(), false, {0, 0, 0, 0.55f});
    GameObject& quit_card = ui::dialog_card(quit, "Quit this run?", "Your run so far is kept for the records.");
    ws::Button& yes = ui::button(quit_card, "Btn_Yes", "Yes", ui::centered(-130, -110, 220, 80), "", nullptr,
                                 ui::kHousePalette.spot_002);
    ws::Button& no = ui::button(quit_card, "Btn_No", "No", ui::centered(130, -110, 220, 80), "", nullptr);
    for (ws::Button* b : {&menu, &yes, &no}) ui::click_sound(*b);
    auto* rc = runner.get_component<Running_Controller>();
    PauseButton* pauses = pause.pause;
    rc->Quit = &quit;
    rc->Pause = pauses;
    menu.add_listener("Running_Controller.GoQuitMenu", [rc] { rc->GoQuitMenu(); });
    yes.add_listener("Running_Controller.CallMenu", [rc] { rc->CallMenu(); });
    no.add_listener("Running_Controller.ReGameMenu", [rc] { rc->ReGameMenu(); });
    return hud;
}

} // namespace

// Stores a builder under each name, and nothing is created yet. The builders work on the world
// passed to them and capture nothing, so they do not depend on the `world` reference outliving
// this call.
void register_running_templates(ws::World& world) {
    ws::Resources& r = world.resources();
    r.add_template(kObstacleTemplates[0], [](ws::World& w) -> GameObject& { return build_hurdle(w); });
    r.add_template(kObstacleTemplates[1], [](ws::World& w) -> GameObject& { return build_bar(w); });
    r.add_template(kObstacleTemplates[2], [](ws::World& w) -> GameObject& { return build_barrier(w); });
    r.add_template(kCoinTemplate, [](ws::World& w) -> GameObject& { return build_coin(w); });
}

RunningRefs build_running_p3(ws::World& world) {
    RunningRefs refs;
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({45.0f, -30.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    // The mission manager first: the runner starts the missions when it starts.
    Game_Manager::Ensure(world);
    kit::add_ambience(world, kit::kAmbienceBirds);
    kit::add_feedback(world);

    const auto walk = walker_controller();
    for (int i = 0; i < L::kSegments; ++i) {
        refs.tracks[static_cast<size_t>(i)] = &build_segment(world, i, walk);
    }
    const Runner runner = build_runner(world);
    refs.runner = runner.controller;
    refs.spawn = runner.spawn;

    GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_euler_angles({L::kCameraPitch, 0.0f, 0.0f});
    auto& lens = camera.add_component<ws::Camera>();
    lens.field_of_view = 55.0f;
    lens.far_clip_plane = L::kCameraFar;
    lens.background_color = Color::rgb8(214, 232, 246); // the sky's haze at the horizon
    running_venue::build_sky(world, camera.transform());
    camera.add_component<ws::AudioListener>();
    auto& follow = camera.add_component<RunCameraFollow>();
    follow.target = &runner.object->transform();
    follow.back = L::kCameraBack;
    follow.height = L::kCameraHeight;
    // The track's edges with a margin, beside the lane share it does not follow.
    follow.fitHalfWidth = L::kTrackHalfWidth + L::kCameraSideMargin + (1.0f - follow.laneShare) * L::kLaneOffset;

    GameObject& canvas = ui::canvas(world, kHudCanvas);
    refs.hud = &build_hud(canvas, *runner.object);
    Watch_Controller& wc = kit::watch_controller_with_overlay(world, canvas);
    runner.controller->WCO = &wc.game_object();
    return refs;
}

// Templates are registered ahead of the scenes whose tracks refer to them by name. The scene
// builders run when a scene is loaded, not here, and the refs returned by build_running_p3 are
// dropped on that path.
void register_running_scenes(ws::World& world) {
    register_running_templates(world);
    world.scenes().add(scene_names::kRunning, [](ws::World& w) { build_running_p3(w); }, {scene_names::kRunningAlias});
    world.scenes().add(scene_names::kRunningResult, [](ws::World& w) { build_running_result(w); });
}

} // namespace scenes
