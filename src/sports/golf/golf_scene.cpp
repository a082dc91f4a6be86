// The golf course "Golf_P1".
//
//   1. the course: rough, and per hole a fairway, a green with its cup,
//      trigger and flag, a tee and perhaps a pond; trees between the lanes
//   2. the ball, the holed-ball effect
//   3. the golfer with its poses and three clubs
//   4. the camera rig and the mini-map camera with its markers
//   5. the interface: shot texts, HUD, panels
//   6. wiring: the references every component is handed

#include "src/sports/golf/GolfScene.h"
#include "src/kit/Feedback.h"
#include "src/kit/sound_bank.h"
#include "src/sports/golf/GolfSwing.h"

#include <algorithm>
#include <cmath>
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
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/golf/CameraAspectRatioScaler_Golf.h"
#include "src/sports/golf/Golf_Controller.h"
#include "src/sports/golf/Golf_Player.h"
#include "src/sports/golf/Golf_ball.h"
#include "src/sports/golf/Load_Text_Golf.h"
#include "src/sports/golf/MiniMap.h"

namespace scenes {

namespace ui = kit::ui;

namespace {

using S = GolfScene;
using kit::build::shape;
using kit::build::solid;
using ws::Color;
using ws::GameObject;
using ws::Primitive;
using ws::Vector3;

constexpr const char* kHoleEffect = "Golf_HoleEffect";

const Color kRough = Color::rgb8(58, 112, 50);
const Color kFairway = Color::rgb8(92, 168, 74);
const Color kGreen = Color::rgb8(128, 206, 104);
const Color kTeeBox = Color::rgb8(150, 196, 110);
const Color kWater = Color::rgb8(48, 110, 188);
const Color kCup = Color::rgb8(20, 24, 20);
const Color kTrunk = Color::rgb8(96, 70, 44);
const Color kCrown = Color::rgb8(40, 96, 46);
const Color kFlagRed = Color::rgb8(226, 40, 44);
const Color kBallWhite = Color::rgb8(250, 250, 246);
const Color kFairwayLight = Color::rgb8(104, 182, 84);
const Color kGreenLight = Color::rgb8(142, 218, 118);
const Color kFringe = Color::rgb8(84, 150, 66);
const Color kSand = Color::rgb8(226, 206, 156);

constexpr float kStripe = 12.0f;           // mowing bands along the fairway
constexpr float kPatchThickness = 0.004f;  // drawn patches stand this far above their surface
constexpr float kPlaneScale = 0.1f;        // the plane primitive is 10 m square

// Surfaces: the ball runs on fairways, checks on the greens, dies in the rough.
const ws::PhysicMaterial kRoughSurface{0.9f, 0.9f, 0.15f};
const ws::PhysicMaterial kFairwaySurface{0.6f, 0.6f, 0.3f};
const ws::PhysicMaterial kGreenSurface{0.5f, 0.5f, 0.1f};
const ws::PhysicMaterial kBallSurface{0.5f, 0.5f, 0.4f};

// A box whose top lies at `top`, reaching 1 m down.
Vector3 slab_centre(Vector3 xz, float top) { return {xz.x, top - 0.5f, xz.z}; }

// ---------------------------------------------------------------- 1. course

struct HoleObjects {
    GameObject* flag_hole = nullptr;
    GameObject* tee = nullptr;
};

void build_tree(ws::World& world, Vector3 at, float size) {
    GameObject& tree = world.create_object("Tree");
    tree.transform().set_position(at);
    shape(world, "Trunk", Primitive::Cylinder, kTrunk, {0.0f, 1.5f * size, 0.0f}, Vector3{0.5f, 1.5f, 0.5f} * size,
          tree.transform());
    shape(world, "Crown", Primitive::Sphere, kCrown, {0.0f, 4.0f * size, 0.0f}, Vector3{3.4f, 4.0f, 3.4f} * size,
          tree.transform());
}

// A flat patch drawn on a surface, its top at `top`: no collider, so the
// ball rolls on the surface below as before. A rectangle is a plane (no
// sides whose shade would draw a dark seam across a fairway); an oval is a
// thin disc whose edge reads as a bunker's lip.
void patch(ws::World& world, const std::string& name, Primitive primitive, Color color, Vector3 xz, float top,
           Vector3 size) {
    if (primitive == Primitive::Plane) {
        shape(world, name, primitive, color, {xz.x, top, xz.z}, {size.x * kPlaneScale, 1.0f, size.z * kPlaneScale});
        return;
    }
    const float half = 0.5f * kPatchThickness; // a cylinder's y scale is its half height
    shape(world, name, primitive, color, {xz.x, top - half, xz.z}, {size.x, half, size.z});
}

// The look of a hole beyond its playing surfaces: mowing stripes across the
// fairway and the green, the green's fringe, bunkers beside the green (and
// beside a long hole's landing zone), and trees behind the green.
void dress_hole(ws::World& world, int index, const S::Hole& h, float fairway_start, float fairway_end) {
    const float dir = fairway_end > fairway_start ? 1.0f : -1.0f;
    const float length = std::abs(fairway_end - fairway_start);
    for (float d = kStripe; d + kStripe <= length; d += 2.0f * kStripe) {
        patch(world, "FairwayStripe", Primitive::Plane, kFairwayLight,
              {h.tee.x, 0.0f, fairway_start + dir * (d + 0.5f * kStripe)}, S::kFairwayTop + kPatchThickness,
              {S::kFairwayWidth, 0.0f, kStripe});
    }
    const float band = S::kGreenSize / 6.0f;
    for (int k = 1; k < 6; k += 2) {
        const float z = h.cup.z - 0.5f * S::kGreenSize + (static_cast<float>(k) + 0.5f) * band;
        patch(world, "GreenStripe", Primitive::Plane, kGreenLight, {h.cup.x, 0.0f, z}, S::kFairwayTop + kPatchThickness,
              {S::kGreenSize, 0.0f, band});
    }
    patch(world, "Fringe", Primitive::Plane, kFringe, h.cup, S::kRoughTop + kPatchThickness,
          {S::kGreenSize + 4.0f, 0.0f, S::kGreenSize + 4.0f});

    // Sand beside the green, on the side away from the pond's, and a
    // second one across on every other hole.
    const bool pond = h.pond_size.x > 0.0f;
    const float side = pond ? (h.pond_centre.x < h.tee.x ? 1.0f : -1.0f) : (index % 2 == 1 ? 1.0f : -1.0f);
    const float off = 0.5f * S::kGreenSize + 5.0f;
    patch(world, "Bunker", Primitive::Cylinder, kSand, {h.cup.x + side * off, 0.0f, h.cup.z}, S::kRoughTop + 2.0f * kPatchThickness,
          {8.0f, 0.0f, 14.0f});
    if (!pond && index % 2 == 0) {
        patch(world, "Bunker", Primitive::Cylinder, kSand, {h.cup.x - side * off, 0.0f, h.cup.z + dir * 8.0f},
              S::kRoughTop + 2.0f * kPatchThickness, {7.0f, 0.0f, 9.0f});
    }
    if (length > 280.0f) {
        const float x = h.tee.x + side * (0.5f * S::kFairwayWidth + 5.0f);
        patch(world, "Bunker", Primitive::Cylinder, kSand, {x, 0.0f, h.tee.z + dir * 230.0f},
              S::kRoughTop + 2.0f * kPatchThickness, {9.0f, 0.0f, 18.0f});
    }
    // Trees behind the green frame the flag.
    for (const float x : {-14.0f, 0.0f, 14.0f}) {
        build_tree(world, {h.cup.x + x, S::kRoughTop, h.cup.z + dir * (0.5f * S::kGreenSize + 14.0f + std::fabs(x) * 0.3f)},
                   0.9f + 0.1f * static_cast<float>((index + static_cast<int>(x)) % 3));
    }
}

HoleObjects build_hole(ws::World& world, int index, const S::Hole& h) {
    const std::string n = std::to_string(index + 1);
    const float dir = h.cup.z > h.tee.z ? 1.0f : -1.0f; // lanes run along z
    const float half_green = S::kGreenSize * 0.5f;

    // The fairway from just behind the tee to the front of the green.
    const float fairway_start = h.tee.z - dir * 8.0f;
    const float fairway_end = h.cup.z - dir * half_green;
    const float length = std::abs(fairway_end - fairway_start);
    const Vector3 fairway_mid{h.tee.x, 0.0f, (fairway_start + fairway_end) * 0.5f};
    solid(world, "Fairway_" + n, kFairway, slab_centre(fairway_mid, S::kFairwayTop),
          {S::kFairwayWidth, 1.0f, length}, kFairwaySurface, S::kTagLand);
    solid(world, "Green_" + n, kGreen, slab_centre(h.cup, S::kFairwayTop),
          {S::kGreenSize, 1.0f, S::kGreenSize}, kGreenSurface, S::kTagGreen);
    if (h.pond_size.x > 0.0f) {
        solid(world, "Pond_" + n, kWater, slab_centre(h.pond_centre, S::kWaterTop),
              {h.pond_size.x, 1.0f, h.pond_size.y}, kRoughSurface, S::kTagWater);
    }

    dress_hole(world, index, h, fairway_start, fairway_end);

    // The tee: a lighter patch, and where the ball sits on it.
    shape(world, "TeeBox_" + n, Primitive::Box, kTeeBox, {h.tee.x, 0.004f, h.tee.z}, {8.0f, 0.008f, 8.0f});
    HoleObjects out;
    out.tee = &world.create_object("Tee_" + n);
    out.tee->transform().set_position({h.tee.x, S::kBallRadius + 0.01f, h.tee.z});

    // The cup: a dark disc, the trigger that holes the ball, and the flag.
    shape(world, "Cup_" + n, Primitive::Cylinder, kCup, {h.cup.x, 0.002f, h.cup.z}, {0.3f, 0.002f, 0.3f});
    GameObject& hole = world.create_object("FlagHole_" + n);
    hole.set_tag(S::kTagHole);
    hole.transform().set_position({h.cup.x, S::kBallRadius, h.cup.z});
    auto& trigger = hole.add_component<ws::BoxCollider>();
    trigger.set_is_trigger(true);
    trigger.set_size({S::kCupTrigger, 0.3f, S::kCupTrigger});
    shape(world, "Pole", Primitive::Cylinder, Color::white(), {0.0f, 1.2f, 0.0f}, {0.04f, 1.2f, 0.04f}, hole.transform());
    shape(world, "Cloth", Primitive::Box, kFlagRed, {0.3f, 2.1f, 0.0f}, {0.6f, 0.4f, 0.02f}, hole.transform());
    out.flag_hole = &hole;
    return out;
}


void build_course(ws::World& world, GolfRefs& refs) {
    const float w = Golf_Controller::kBoundsMaxX - Golf_Controller::kBoundsMinX + 2.0f * S::kRoughMargin;
    const float d = Golf_Controller::kBoundsMaxZ - Golf_Controller::kBoundsMinZ + 2.0f * S::kRoughMargin;
    const Vector3 mid{(Golf_Controller::kBoundsMinX + Golf_Controller::kBoundsMaxX) * 0.5f, 0.0f,
                      (Golf_Controller::kBoundsMinZ + Golf_Controller::kBoundsMaxZ) * 0.5f};
    solid(world, "Rough", kRough, slab_centre(mid, S::kRoughTop), {w, 1.0f, d}, kRoughSurface, S::kTagLand);

    for (int i = 0; i < S::kHoles; ++i) {
        const HoleObjects h = build_hole(world, i, S::kCourse[static_cast<size_t>(i)]);
        refs.flag_holes[static_cast<size_t>(i)] = h.flag_hole;
        refs.tees[static_cast<size_t>(i)] = h.tee;
    }
    // Trees line the lanes halfway to the next one, every 80 m.
    for (const S::Hole& h : S::kCourse) {
        const float z0 = std::min(h.tee.z, h.cup.z);
        const float z1 = std::max(h.tee.z, h.cup.z);
        for (float z = z0; z <= z1; z += 80.0f) {
            build_tree(world, {h.tee.x - 60.0f, S::kRoughTop, z + 20.0f}, 1.0f + 0.2f * std::fmod(z * 0.37f, 1.0f));
        }
    }
}

// ---------------------------------------------------------------- 2. ball

// Gold sparks and the flag's red and white confetti out of the cup, over
// one and a half seconds (both bursts end together: the first to end
// parks the object).
GameObject& build_effect(ws::World& world) {
    GameObject& effect = kit::build::burst(
        world, kHoleEffect, {40, 4.0f, 0.5f, Color::rgb8(255, 220, 80), Color{1.0f, 1.0f, 1.0f, 0.0f}, 1.5f, 0.12f});
    auto& confetti = effect.add_component<ws::ParticleBurst>();
    confetti.count = 30;
    confetti.speed = 3.0f;
    confetti.gravity = 0.2f;
    confetti.size = 0.09f;
    confetti.lifetime = 1.5f;
    confetti.start_color = kFlagRed;
    confetti.end_color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    return effect;
}

GameObject& build_ball(ws::World& world, GolfRefs& refs) {
    GameObject& ball = shape(world, S::kBall, Primitive::Sphere, kBallWhite, S::kCourse[0].tee,
                             Vector3::one() * (S::kBallRadius * 2.0f));
    auto& sphere = ball.add_component<ws::SphereCollider>(); // 0.5 of the scaled object: kBallRadius
    sphere.set_material(kBallSurface);
    auto& rb = ball.add_component<ws::Rigidbody>();
    rb.set_mass(S::kBallMass);
    rb.set_drag(S::kBallDrag);
    rb.set_angular_drag(S::kBallAngularDrag);
    rb.set_max_angular_velocity(S::kBallMaxSpin);
    ball.add_component<ws::AudioSource>();
    auto& trail = ball.add_component<ws::TrailRenderer>();
    // A tracer as thin as the ball, so a shot reads as its path from the
    // camera behind it without a wedge across the view.
    trail.time = 1.2f;
    trail.start_width = 0.1f;
    trail.start_color = Color{1.0f, 1.0f, 1.0f, 0.8f};
    trail.end_color = Color{1.0f, 1.0f, 1.0f, 0.0f};
    trail.emitting = false;
    auto& gb = ball.add_component<Golf_ball>();
    gb.Golf_HoleCup = ui::clip(world, "Audio/Golf_HoleCup");
    gb.Golf_Drive = ui::clip(world, "Audio/Golf_Drive");
    gb.Golf_ChipShot = ui::clip(world, "Audio/Golf_ChipShot");
    gb.Golf_Clap = ui::clip(world, "Audio/Golf_Clap");
    gb.Golf_Putt = ui::clip(world, "Audio/Golf_Putt");
    gb.Golf_Bounce = ui::clip(world, "Audio/Golf_Bounce");
    gb.Golf_Water = ui::clip(world, "Audio/Golf_Water");
    gb.ParticleTemplate = kHoleEffect;
    refs.particle = &world.create_object("Particle");
    refs.ball = &gb;
    return ball;
}

// ---------------------------------------------------------------- 3. golfer

// The swing turns the right arm about its shoulder's z axis (the roll
// track), in the plane facing the golfer, with the left arm on the grip.
// At this roll of the right arm the club head is at the ball; the swings
// pass through it on the way down.
constexpr float kImpactRoll = -18.0f;
constexpr float kGripRoll = 36.0f; // the left arm's roll beyond the right: hands together
constexpr float kAddressRoll = kImpactRoll + 10.0f; // the head waits behind the ball
constexpr float kLean = 12.0f;
constexpr float kEyesOnBall = 15.0f; // the head bowed to the ball at address and through the strike

// One swing's timing and size. The right arm, the hips (their turn, lean
// and height) and the right elbow carry the club: from the top of the
// back-swing (`back` seconds in, `top` degrees past the impact roll) down to
// the ball at `impact` and on for kStrikeSpan they run straight at an even
// pace, the arm alone turning, so the club meets the ball at the same moment
// and place whatever the rest of the body does. Before the top the
// club is taken away slowly, winds and settles; after the strike the body
// turns on to face the target, stands taller and folds the arms into the
// finish, `finish` degrees past the impact roll at kFinish.
struct SwingShape {
    float top;
    float back;
    float impact;
    float finish;
    float body; // how much legs, hips and head join in: 1 a full shot, 0 a putt's still stance
};

constexpr SwingShape kFullShot{110.0f, 0.35f, 0.55f, 110.0f, 1.0f};
constexpr SwingShape kChip{55.0f, 0.3f, 0.5f, 60.0f, 0.5f};
constexpr SwingShape kPutt{14.0f, 0.25f, 0.45f, 18.0f, 0.0f};

constexpr float kFinish = 0.3f;     // seconds from the impact to the finish
constexpr float kStrikeSpan = 0.15f; // seconds past the impact the club's chain keeps the plain line
// The golfer stands ready again this long into a swing (Golf_Player::AniEnd):
// the finish is reached just before.
constexpr float kPoseHeld = 1.0f - Golf_Player::kPoseReturn - 0.02f;

ws::AnimatorState& swing_state(ws::AnimatorController& c, const std::string& name, const SwingShape& w) {
    const float b = w.back;
    const float i = w.impact;
    const float top = kImpactRoll + w.top;
    const float span = top - kAddressRoll;
    const float done = std::min(i + kFinish, kPoseHeld);
    const float strike = i + kStrikeSpan;
    const float share = kStrikeSpan / kFinish; // of the follow-through on the plain line
    // The club's path: slow take-away, the wind, the settle at the top; the
    // strike and through to the finish.
    const ws::Keyframe roll_keys[] = {{0.0f, kAddressRoll},
                                      {0.45f * b, kAddressRoll + 0.3f * span},
                                      {0.8f * b, kAddressRoll + 0.88f * span},
                                      {b, top},
                                      {i, kImpactRoll},
                                      {i + kFinish, kImpactRoll - w.finish}};
    ws::Curve roll;
    ws::Curve grip;
    for (const ws::Keyframe& k : roll_keys) {
        roll.add_key(k.time, k.value);
        grip.add_key(k.time, k.value + kGripRoll);
    }
    // The shoulders lead the arms back, unwind into the ball and turn on to
    // face the target.
    const float coil = w.top * 0.25f;
    const ws::Curve turn{{0.0f, 0.0f},
                         {0.6f * b, 0.8f * coil},
                         {b, coil},
                         {i, 0.0f},
                         {strike, -w.finish * 0.3f * share},
                         {done, -w.finish * (0.3f + 0.25f * w.body)}};
    // Standing taller into the finish, a little up off the knees.
    const ws::Curve lean{{0.0f, kLean}, {strike, kLean}, {done, kLean - 8.0f * w.body}};
    const ws::Curve rise{{strike, 0.0f}, {done, 0.02f * w.body}};
    // Both arms fold as the club wraps round.
    const float fold = -(10.0f + 35.0f * w.body) * (w.finish / kFullShot.finish);
    const ws::Curve right_fold{{strike, 0.0f}, {done, fold}};
    const ws::Curve left_fold{{i, 0.0f}, {done, fold}};
    // The weight: onto the trail leg as the lead knee kicks in on the way
    // back, then over to the lead leg, the trail foot up on its toe behind.
    const ws::Curve lead{{0.0f, 0.0f}, {b, -6.0f * w.body}, {i, -2.0f * w.body}, {done, -4.0f * w.body}};
    const ws::Curve trail{{0.0f, 0.0f}, {b, 3.0f * w.body}, {i, 6.0f * w.body}, {done, 22.0f * w.body}};
    // Eyes on the ball until it has gone, then up to watch it go.
    const ws::Curve head{{0.0f, kEyesOnBall}, {i + 0.05f, kEyesOnBall}, {done, kEyesOnBall - 15.0f - 10.0f * w.body}};
    return c.add_state(name, 1.0f)
        .with_pose(kit::pose::kArmRRoll, roll)
        .with_pose(kit::pose::kArmLRoll, grip)
        .with_pose(kit::pose::kHipsYaw, turn)
        .with_pose(kit::pose::kLean, lean)
        .with_pose(kit::pose::kHop, rise)
        .with_pose(kit::pose::kElbowR, right_fold)
        .with_pose(kit::pose::kElbowL, left_fold)
        .with_pose(kit::pose::kLegL, lead)
        .with_pose(kit::pose::kLegR, trail)
        .with_pose(kit::pose::kHeadPitch, head);
}

std::shared_ptr<const ws::AnimatorController> golfer_controller() {
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Golfer";
    for (const std::string* p : {&Golf_Player::kReady, &Golf_Player::kSlideRight, &Golf_Player::kSlideLeft,
                                 &Golf_Player::kShot, &Golf_Player::kChipshot, &Golf_Player::kPut}) {
        c->add_bool(*p, p == &Golf_Player::kReady);
    }
    const auto address = [&](const std::string& name, float step) -> ws::AnimatorState& {
        return c->add_state(name, 0.6f, true)
            .with_pose(kit::pose::kArmRRoll, kAddressRoll)
            .with_pose(kit::pose::kArmLRoll, kAddressRoll + kGripRoll)
            .with_pose(kit::pose::kLean, kLean)
            .with_pose(kit::pose::kHeadPitch, kEyesOnBall)
            .with_pose(kit::pose::kLegL, ws::Curve{{0.0f, 0.0f}, {0.3f, step}, {0.6f, 0.0f}})
            .with_pose(kit::pose::kLegR, ws::Curve{{0.0f, 0.0f}, {0.3f, -step}, {0.6f, 0.0f}});
    };
    address("Ready", 0.0f);
    address("SlideRight", 12.0f);
    address("SlideLeft", -12.0f);
    swing_state(*c, "Shot", kFullShot);
    swing_state(*c, "Chipshot", kChip);
    swing_state(*c, "Put", kPutt);
    c->default_state = "Ready";
    c->add_any_state_transition("Shot", 0.05f).when_true(Golf_Player::kShot);
    c->add_any_state_transition("Chipshot", 0.05f).when_true(Golf_Player::kChipshot);
    c->add_any_state_transition("Put", 0.05f).when_true(Golf_Player::kPut);
    c->add_any_state_transition("SlideRight", 0.1f).when_true(Golf_Player::kSlideRight);
    c->add_any_state_transition("SlideLeft", 0.1f).when_true(Golf_Player::kSlideLeft);
    c->add_any_state_transition("Ready", 0.15f).when_true(Golf_Player::kReady);
    return c;
}

// Where the club head must sit in the right hand's axes so that at the
// impact pose it is at the ball, which lies at `ball` in the golfer's axes.
Vector3 club_head_in_hand(kit::Figure& f, Vector3 ball) {
    f.hips->set_local_euler_angles({kLean, 0.0f, 0.0f});
    f.shoulder_r->set_local_euler_angles({0.0f, 0.0f, kImpactRoll});
    const Vector3 head = f.hand_r->inverse_transform_point(f.root->transform().parent()->transform_point(ball));
    // Back to the rest pose the pose driver adds its tracks to.
    f.hips->set_local_rotation(ws::Quaternion::identity());
    f.shoulder_r->set_local_rotation(ws::Quaternion::identity());
    return head;
}

// A club in the right hand: a shaft from the grip to the head, and the
// head's look.
GameObject& build_club(ws::World& world, const char* name, ws::Transform& hand, Vector3 head, Vector3 head_size,
                       Color head_color) {
    GameObject& club = world.create_object(name, &hand);
    const Vector3 mid = head * 0.5f;
    GameObject& shaft = shape(world, "Shaft", Primitive::Cylinder, Color::rgb8(200, 200, 210), mid,
                              {0.02f, head.magnitude() * 0.5f, 0.02f}, club.transform());
    shaft.transform().set_local_rotation(ws::Quaternion::from_to_rotation(Vector3::up(), head.normalized()));
    shape(world, "Head", Primitive::Box, head_color, head, head_size, club.transform());
    return club;
}

// The trigger that strikes the ball, where every club's head sits. It is
// the hand's, not a club's: the clubs are shown and hidden as the distance
// asks, and a trigger going with them would be taken out of the physics
// world and built again at each change of club.
void build_strike(ws::World& world, ws::Transform& hand, Vector3 head) {
    GameObject& strike = world.create_object("Strike", &hand);
    strike.set_tag(S::kTagClub);
    strike.transform().set_local_position(head);
    auto& box = strike.add_component<ws::BoxCollider>();
    box.set_is_trigger(true);
    box.set_size({0.3f, 0.3f, 0.4f});
}

GameObject& build_golfer(ws::World& world, GameObject& ball, GolfRefs& refs) {
    GameObject& golfer = world.create_object(S::kGolfer);
    golfer.set_tag("Player");
    kit::FigureLook look;
    look.shirt = Color::rgb8(240, 240, 250);
    look.trousers = Color::rgb8(40, 48, 70);
    look.sleeves = true;
    // The golfer object stands at the ball's centre; the figure's feet are on the ground.
    kit::Figure f = kit::humanoid(world, "Figure", look, golfer_controller(), &golfer.transform());
    f.root->transform().set_local_position({0.0f, -S::kBallRadius, 0.0f});

    // The ball lies 0.6 in front of the golfer and 0.1 to its left (the
    // controller's set-up), at the height of the golfer object.
    const Vector3 head = club_head_in_hand(f, {-0.1f, 0.0f, 0.6f});
    refs.clubs[golf_club::kPutter] =
        &build_club(world, "Putter", *f.hand_r, head, {0.12f, 0.05f, 0.05f}, Color::rgb8(60, 60, 70));
    refs.clubs[golf_club::kIron] =
        &build_club(world, "Iron", *f.hand_r, head, {0.1f, 0.08f, 0.02f}, Color::rgb8(190, 190, 200));
    refs.clubs[golf_club::kWood] =
        &build_club(world, "Wood", *f.hand_r, head, {0.12f, 0.08f, 0.1f}, Color::rgb8(40, 30, 30));
    build_strike(world, *f.hand_r, head);

    // The mini-map's player marker: a disc with a nose towards the hole
    // (the golfer's left). Only the map camera draws its layer.
    GameObject& marker = shape(world, "PlayerMarker", Primitive::Cylinder, Color::rgb8(60, 160, 255),
                               {0.0f, S::kMarkerHeight, 0.0f}, {1.0f, 0.01f, 1.0f}, golfer.transform());
    GameObject& nose = shape(world, "Nose", Primitive::Box, Color::white(), {-0.6f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.3f},
                             marker.transform());
    for (GameObject* o : {&marker, &nose}) {
        o->set_layer(S::kMapLayer);
        o->get_component<ws::MeshRenderer>()->lit = false;
    }
    refs.player_marker = &marker.transform();

    auto& player = golfer.add_component<Golf_Player>();
    player.anim = f.animator;
    player.GBO = &ball;
    refs.golfer = &player;
    return golfer;
}

// ---------------------------------------------------------------- 4. cameras

GameObject& build_rig(ws::World& world) {
    // The controller sets the rig up behind the ball for every shot and
    // follows the ball with it; the camera fitter moves the camera along the
    // rig's view for screens of another shape.
    GameObject& rig = world.create_object(S::kRig);
    GameObject& camera = world.create_object("Main Camera", &rig.transform());
    camera.set_tag("MainCamera");
    auto& lens = camera.add_component<ws::Camera>();
    lens.field_of_view = 50.0f;
    lens.near_clip_plane = 0.1f;
    lens.far_clip_plane = 1500.0f;
    lens.background_color = Color::rgb8(150, 196, 236);
    lens.culling_mask = ~(1u << S::kMapLayer);
    camera.add_component<ws::AudioListener>();
    auto& fit = camera.add_component<CameraAspectRatioScaler_Golf>();
    fit.ReferenceResolution = S::kReferenceResolution;
    fit.ZoomFactor = S::kZoomFactor;
    return rig;
}

void build_map(ws::World& world, GolfRefs& refs) {
    GameObject& map = world.create_object(S::kMapCamera);
    map.transform().set_position({0.0f, S::kMapHeight, 0.0f});
    auto& lens = map.add_component<ws::Camera>();
    lens.orthographic = true;
    lens.rect = S::kMapViewport;
    lens.depth = 1.0f;
    lens.near_clip_plane = 1.0f;
    lens.far_clip_plane = S::kMapHeight + 50.0f;
    lens.background_color = kRough;
    for (int i = 0; i < S::kHoles; ++i) {
        const Vector3 cup = S::kCourse[static_cast<size_t>(i)].cup;
        GameObject& flag = shape(world, "FlagMarker_" + std::to_string(i + 1), Primitive::Cylinder, kFlagRed,
                                 {cup.x, S::kMarkerHeight, cup.z}, {1.0f, 0.01f, 1.0f});
        flag.set_layer(S::kMapLayer);
        flag.get_component<ws::MeshRenderer>()->lit = false;
        refs.flag_markers[static_cast<size_t>(i)] = &flag.transform();
    }
    refs.map = &map.add_component<MiniMap>();
}

// ---------------------------------------------------------------- 5. interface

struct Hud {
    ws::Text* hole = nullptr;
    ws::Text* par = nullptr;
    ws::Text* distance = nullptr;
    ws::Slider* power = nullptr;
    ws::Slider* meter = nullptr;
    ws::Image* aim = nullptr;
};

ws::Slider& bar(GameObject& parent, const std::string& name, const ui::Box& box, ws::SlideDirection direction) {
    ws::Image& back = ui::image(parent, name, box, Color{0, 0, 0, 0.45f});
    GameObject& fill = ui::image(back.game_object(), "Fill", ui::fill(3), ui::kHousePalette.spot_001).game_object();
    auto& slider = back.game_object().add_component<ws::Slider>();
    slider.interactable = false;
    slider.direction = direction;
    slider.fill_rect = fill.get_component<ws::RectTransform>();
    slider.set_range(0.0f, Golf_Controller::kMaxSpeed);
    slider.set_value(0.0f);
    return slider;
}

// One line of the scoreboard at the top left: a caption and its value.
ws::Text& score_line(GameObject& game, const std::string& name, const std::string& caption, float y) {
    kit::caption(game, name + "Label", caption, ui::anchored({0, 1}, 24, y, 90, 34), ui::kSmallSize)
        .alignment = ws::TextAnchor::MiddleLeft;
    ws::Text& value = kit::caption(game, name, "", ui::anchored({0, 1}, 114, y, 110, 34), ui::kBodySize);
    value.alignment = ws::TextAnchor::MiddleLeft;
    value.bold = true;
    return value;
}

// How to swing, by the control mode chosen before the round (the viewer
// forces the watch) and the build.
const char* swing_hint(ws::World& world) {
    const ws::Input* input = ws::Input::of(world);
    if (input && input->viewer_active()) return "Swing your arm to play. Look at a button to choose it.";
    if (Watch_Controller::WatchC) return "Raise your arm, then swing it down.";
    if (input && input->sport_keys()) return "Left/Right: aim   Hold Down, let go at the mark";
    return "Swipe up to swing. Hold a screen edge to aim.";
}

Hud build_hud(GameObject& game, const char* hint) {
    Hud h;
    h.hole = &score_line(game, "CenterN", "Hole", -20);
    h.par = &score_line(game, "Par", "Par", -54);
    // One count of strokes in play: the prompt "Stroke N" names the next
    // one; the strokes a hole took are on the next-hole card.
    h.distance = &score_line(game, "CenterT", "To pin", -88);

    h.power = &bar(game, "Power", ui::anchored({0, 0}, 24, 24, 300, 28), ws::SlideDirection::LeftToRight);
    // The sweet spot on the power bar: a swing that stops inside it plays
    // power 1 (GolfSwing.h).
    ui::Box sweet;
    sweet.anchor_min = {golf_swing_judge::kSweetLow / Golf_Controller::kMaxSpeed, 0.0f};
    sweet.anchor_max = {golf_swing_judge::kSweetHigh / Golf_Controller::kMaxSpeed, 1.0f};
    sweet.size = {0.0f, 0.0f};
    ui::image(h.power->game_object(), "Sweet", sweet, Color{1.0f, 1.0f, 1.0f, 0.35f});
    kit::caption(game, "PowerLabel", "Power", ui::anchored({0, 0}, 24, 56, 300, 30), ui::kSmallSize);
    // The swing meter stands on the right edge above the mini-map, whatever
    // the screen's shape.
    ui::Box meter = ui::anchored({1, 0}, -24, 0, 28, 200);
    meter.anchor_min = meter.anchor_max = {1.0f, S::kMapViewport.y_max() + 0.03f};
    meter.pivot = {1.0f, 0.0f};
    h.meter = &bar(game, "M", meter, ws::SlideDirection::BottomToTop);

    // A frame around the mini-map's viewport: four thin edges, so the map
    // itself shows through.
    GameObject& frame = ui::rect(game, "MapFrame", ui::fill());
    frame.get_component<ws::RectTransform>()->set_anchors({S::kMapViewport.x, S::kMapViewport.y},
                                                          {S::kMapViewport.x_max(), S::kMapViewport.y_max()});
    struct Edge {
        ws::Vector2 min, max, size;
    };
    const Edge edges[] = {
        {{0, 0}, {0, 1}, {3, 6}}, // left
        {{1, 0}, {1, 1}, {3, 6}}, // right
        {{0, 0}, {1, 0}, {6, 3}}, // bottom
        {{0, 1}, {1, 1}, {6, 3}}, // top
    };
    for (const Edge& e : edges) {
        ui::Box b;
        b.anchor_min = e.min;
        b.anchor_max = e.max;
        b.size = e.size;
        ui::image(frame, "Edge", b, Color{1.0f, 1.0f, 1.0f, 0.85f});
    }

    ws::Image& dial = ui::image(game, "Aim", ui::anchored({0, 0}, 340, 20, 70, 70), Color{0, 0, 0, 0.45f});
    h.aim = &ui::image(dial.game_object(), "RotX", ui::centered(0, 0, 8, 60), ui::kHousePalette.icon_001);
    kit::caption(game, "AimLabel", "Aim", ui::anchored({0, 0}, 340, 92, 70, 30), ui::kSmallSize);

    kit::caption(game, "Hint", hint, ui::anchored({0, 0}, 24, 130, 480, 30), ui::kSmallSize).alignment =
        ws::TextAnchor::MiddleLeft;
    return h;
}

// The shot texts, beneath the panels: the prompt and the club under the
// activity clock, "Nice Shot" and "On Green" over the course.
Load_Text_Golf& build_shot_texts(GameObject& canvas) {
    GameObject& panel = ui::rect(canvas, "Panel_Shot", ui::fill());
    auto& t = panel.add_component<Load_Text_Golf>();
    ui::Box prompt = ui::top(96, 100, 36);
    prompt.position.x = -40;
    t.m_Stroke = &kit::caption(panel, "m_Stroke", "", prompt, ui::kBodySize);
    ui::Box number = ui::top(96, 60, 36);
    number.position.x = 45;
    t.StokeText = &kit::caption(panel, "StokeText", "", number, ui::kBodySize);
    t.StokeText->bold = true;
    for (ws::Text** club : {&t.m_Wood, &t.m_Iron, &t.m_Putter}) {
        const char* name = club == &t.m_Wood ? "m_Wood" : club == &t.m_Iron ? "m_Iron" : "m_Putter";
        *club = &kit::caption(panel, name, "", ui::top(132, 200, 32), ui::kBodySize, ui::kHousePalette.icon_001);
    }
    // Wide enough for the longest call ("Out of bounds: +1") on one line, and
    // narrower than a portrait screen.
    // Under the prompt and the club, and a little right of the middle on a
    // wide screen: the golfer stands left of the line and its head reaches
    // the middle's upper band. On a tall screen, under the activity block.
    ui::Box call = ui::top(172, 700, 80);
    call.position.x = 130;
    t.m_Nice = &kit::caption(panel, "m_Nice", "", call, ui::kTitleSize);
    ui::portrait(t.m_Nice->game_object(), ui::top(290, 700, 80));
    t.m_Nice->bold = true;
    ui::Box green = ui::top(252, 400, 50);
    green.position.x = call.position.x;
    t.m_Green = &kit::caption(panel, "m_Green", "", green, ui::kHeadingSize, Color::rgb8(255, 236, 120));
    t.m_Green->bold = true;
    ui::portrait(t.m_Green->game_object(), ui::top(370, 400, 50));
    return t;
}

// The next-hole card: the hole just finished, its result against par
// ("Birdie -1" read as one), the strokes it took and the running total.
void build_next_card(const ui::SportPanels& trio, Load_Text_Golf& texts, ws::Text*& nextNum, ws::Text*& strokes) {
    GameObject& card = trio.next_title->game_object().transform().parent()->game_object();
    trio.next_message->text = "";
    // Rows between the card's title (its top 90) and the Next button (its
    // bottom 70 below the middle).
    kit::caption(card, "HoleLabel", "Hole", ui::centered(-40, 68, 100, 32), ui::kBodySize);
    nextNum = &kit::caption(card, "NextNum", "", ui::centered(40, 68, 60, 32), ui::kBodySize);
    texts.m_Score = &kit::caption(card, "m_Score", "", ui::centered(-110, 22, 300, 48), ui::kHeadingSize,
                                  Color::rgb8(255, 214, 90));
    texts.m_Score->bold = true;
    texts.m_Score->alignment = ws::TextAnchor::MiddleRight;
    // A word's space between the result ("Par") and its count ("0").
    texts.m_Point = &kit::caption(card, "m_Point", "", ui::centered(126, 22, 140, 48), ui::kHeadingSize);
    texts.m_Point->alignment = ws::TextAnchor::MiddleLeft;
    kit::caption(card, "strokeCLabel", "Strokes", ui::centered(-130, -30, 130, 32), ui::kBodySize);
    strokes = &kit::caption(card, "strokeC", "", ui::centered(-40, -30, 50, 32), ui::kBodySize);
    kit::caption(card, "TotalLabel", "Total", ui::centered(60, -30, 100, 32), ui::kBodySize);
    texts.TotalText = &kit::caption(card, "TotalText", "0", ui::centered(135, -30, 50, 32), ui::kBodySize);
}

// ---------------------------------------------------------------- 6. wiring

void wire(const GolfRefs& r, Golf_Controller& gc, GameObject& ball, GameObject& golfer) {
    gc.WCO = r.watch;
    gc.GBO = &ball;
    gc.GPO = &golfer;
    gc.UW = r.shell;
    gc.VRcam = r.rig;
    gc.FlagHole = r.flag_holes;
    gc.GolfClub = r.clubs;
    r.ball->Tee = r.tees;
    r.ball->VRcam = r.rig;
    r.ball->Particle = r.particle;
    r.golfer->VRcam = r.rig;
    r.map->player = r.player_marker;
    r.map->flag = r.flag_markers;
}

} // namespace

void build_golf_p1(ws::World& world) {
    world.resources().add_template(kHoleEffect, [](ws::World& w) -> GameObject& { return build_effect(w); });

    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({55.0f, 30.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    GolfRefs refs;
    build_course(world, refs);
    kit::add_ambience(world, kit::kAmbienceBirds);
    kit::add_feedback(world);
    // The ball starts before the controller: it tees itself up on the first
    // hole, and the controller's first set-up measures from there.
    GameObject& ball = build_ball(world, refs);
    GameObject& golfer = build_golfer(world, ball, refs);
    refs.rig = &build_rig(world);
    build_map(world, refs);

    refs.shell = &world.create_object("UI_Manager");
    refs.shell->add_component<UI_Manager>();
    GameObject& manager = world.create_object(S::kManager);
    manager.add_component<ws::AudioSource>();
    auto& gc = manager.add_component<Golf_Controller>();
    refs.controller = &gc;
    gc.BGM_Golf = ui::clip(world, "Audio/BGM_Golf");

    // The interface.
    GameObject& canvas = ui::canvas(world);
    refs.texts = &build_shot_texts(canvas);
    ui::SportPanels trio = ui::sport_panels(canvas, Golf_Controller::kHoleTitle);
    const Hud hud = build_hud(*trio.game, swing_hint(world));
    const kit::Hud activity = kit::hud(*trio.game);
    build_next_card(trio, *refs.texts, gc.NextNum, gc.strokeC);
    gc.NextTitle = trio.next_title;
    gc.NextButtonText = trio.next->game_object().transform().find("Text")->game_object().get_component<ws::Text>();

    auto* shell = refs.shell->get_component<UI_Manager>();
    Load_Text_Golf* texts = refs.texts;
    for (ws::Button* b : {trio.menu, trio.yes, trio.no, trio.next}) ui::click_sound(*b);
    trio.menu->add_listener("Golf_Controller.GoQuitMenu", [&gc] { gc.GoQuitMenu(); });
    trio.no->add_listener("Golf_Controller.ReGameMenu", [&gc] { gc.ReGameMenu(); });
    trio.yes->add_listener("UI_Manager.Main_Menu", [shell] { shell->Main_Menu(); });
    trio.next->add_listener("Load_Text_Golf.UpdateTotal", [texts] { texts->UpdateTotal(); });
    trio.next->add_listener("Golf_Controller.GONext", [&gc] { gc.GONext(); });

    refs.watch = &kit::watch_controller_with_overlay(world, canvas).game_object();

    gc.Game = trio.game;
    gc.Quit = trio.quit;
    gc.Next = trio.next_panel;
    gc.CenterN = hud.hole;
    gc.Par = hud.par;
    gc.CenterT = hud.distance;
    gc.Power = hud.power;
    gc.M = hud.meter;
    gc.RotX = hud.aim;
    gc.Meter.show_on(activity.activity);
    wire(refs, gc, ball, golfer);
}

void register_golf_scenes(ws::World& world) { world.scenes().add(scene_names::kGolf, build_golf_p1); }

} // namespace scenes
