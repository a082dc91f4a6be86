#include "src/sports/bowling/BowlingScene.h"

#include <cstdlib>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/kit/Feedback.h"
#include "src/kit/sound_bank.h"
#include "src/shell/UI_Manager.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/figure.h"
#include "src/kit/GroundShadow.h"
#include "src/kit/Reflow.h"
#include "src/kit/hud.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/sports/bowling/BowlingPlayerControl.h"
#include "src/sports/bowling/BowlingVenue.h"
#include "src/sports/bowling/Bowling_Controller.h"
#include "src/sports/bowling/Bowling_Pin.h"
#include "src/sports/bowling/Bowling_Player.h"
#include "src/sports/bowling/Bowling_ball.h"
#include "src/sports/bowling/FinallScore.h"
#include "src/sports/bowling/GameOver.h"
#include "src/sports/bowling/Load_Text_Bowling.h"
#include "src/sports/bowling/PinSetterControl.h"
#include "src/sports/bowling/TotalScore.h"
#include "src/sports/bowling/CameraAspectRatioScaler_Bowling.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;


namespace {

using L = BowlingLayout;
using S = BowlingScene;
using build::shape;
using build::solid;
using ws::Color;
using ws::GameObject;
using ws::Vector3;

const Color kLaneWood = Color::rgb8(214, 170, 110);
const Color kGutterGrey = Color::rgb8(90, 94, 104);
const Color kWallDark = Color::rgb8(46, 40, 52);
const Color kPinWhite = Color::rgb8(246, 244, 238);
const Color kPinStripe = Color::rgb8(200, 30, 40);
const Color kBallBlue = Color::rgb8(30, 70, 170);
const Color kMachine = Color::rgb8(40, 38, 50);
const Color kNextLaneWood = Color::rgb8(170, 136, 88);

// The lane is oiled: the ball slides a little before it rolls; pins grip
// the deck and each other more.
const ws::PhysicMaterial kLaneSurface{0.2f, 0.2f, 0.0f};
const ws::PhysicMaterial kGutterSurface{0.3f, 0.3f, 0.0f};
const ws::PhysicMaterial kCushion{0.9f, 0.9f, 0.0f}; // the pit's back wall swallows the ball
const ws::PhysicMaterial kKickback{0.3f, 0.3f, 0.6f};
const ws::PhysicMaterial kBallSurface{0.3f, 0.3f, 0.05f};
const ws::PhysicMaterial kPinSurface{0.35f, 0.35f, 0.45f};

void build_lane(ws::World& world) {
    const float laneLength = L::kDeckEndZ - L::kFoulLineZ;
    const float laneMidZ = (L::kDeckEndZ + L::kFoulLineZ) * 0.5f;
    const float gutterWidth = 0.24f;
    const float gutterX = L::kLaneHalfWidth + gutterWidth * 0.5f;
    const float wallX = L::kLaneHalfWidth + gutterWidth + 0.03f;

    // The approach runs back under the camera, so the view has a floor.
    solid(world, "Approach", Color::rgb8(190, 150, 100), {L::kLaneX, -0.1f, -5.5f}, {3.0f, 0.2f, 13.0f}, kLaneSurface);
    solid(world, "Lane", kLaneWood, {L::kLaneX, -0.1f, laneMidZ}, {L::kLaneHalfWidth * 2.0f, 0.2f, laneLength},
          kLaneSurface);
    // Gutters sit 9 cm below the lane: a ball in them passes beside the pins.
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_L" : "_R";
        solid(world, "Gutter" + s, kGutterGrey, {L::kLaneX + side * gutterX, -0.19f, laneMidZ},
              {gutterWidth, 0.2f, laneLength}, kGutterSurface);
        solid(world, "GutterWall" + s, kWallDark, {L::kLaneX + side * wallX, 0.05f, laneMidZ + 1.4f},
              {0.06f, 0.3f, laneLength + 2.8f}, kGutterSurface);
        // Kickbacks beside the deck throw flying pins back into the rack.
        solid(world, "Kickback" + s, kWallDark, {L::kLaneX + side * wallX, 0.45f, L::kHeadPinZ + 0.3f}, {0.06f, 0.9f, 1.6f},
              kKickback);
        solid(world, "PitWall" + s, kWallDark, {L::kLaneX + side * 1.2f, 0.4f, L::kDeckEndZ + 1.4f}, {0.1f, 1.6f, 2.9f},
              kCushion);
    }
    // The pit behind the deck and its cushion.
    const float pitMidZ = (L::kDeckEndZ + L::kPitBackZ) * 0.5f;
    solid(world, "Pit", Color::rgb8(30, 28, 34), {L::kLaneX, -0.45f, pitMidZ},
          {2.4f, 0.2f, L::kPitBackZ - L::kDeckEndZ}, kGutterSurface);
    solid(world, "Cushion", Color::rgb8(20, 20, 26), {L::kLaneX, 0.4f, L::kPitBackZ + 0.1f}, {2.4f, 1.8f, 0.2f},
          kCushion);
    // Lane markings: the foul line and the aiming arrows.
    shape(world, "FoulLine", ws::Primitive::Box, Color::rgb8(30, 30, 30), {L::kLaneX, 0.001f, L::kFoulLineZ},
          {L::kLaneHalfWidth * 2.0f, 0.002f, 0.03f});
    for (int i = -3; i <= 3; ++i) {
        shape(world, "Arrow" + std::to_string(i + 4), ws::Primitive::Box, Color::rgb8(120, 60, 30),
              {L::kLaneX + 0.12f * static_cast<float>(i), 0.001f, 5.0f + 0.25f * static_cast<float>(std::abs(i))},
              {0.03f, 0.002f, 0.18f});
    }
    // The masking unit across the lane in front of the machine, as alleys
    // have it: a lit panel from just above the standing pins to above the
    // carrier, so the raised sweep bar and a rack lifted by the setter wait
    // behind it and never float up into the heads-up display. Its foot is
    // the old blue fascia.
    shape(world, "Masking", ws::Primitive::Box, Color::rgb8(30, 60, 120), {L::kLaneX, 1.05f, L::kHeadPinZ - 0.8f},
          {1.8f, 0.22f, 0.06f});
    shape(world, "MaskingPanel", ws::Primitive::Box, Color::rgb8(70, 44, 110), {L::kLaneX, 1.86f, L::kHeadPinZ - 0.8f},
          {1.8f, 1.4f, 0.05f});
    // The look of the alley, drawn only: the paler pin deck, the back wall
    // and the neighbouring lanes (their boards, caps, the ball return and the
    // masking's art: build_alley_dressing).
    shape(world, "PinDeck", ws::Primitive::Box, Color::rgb8(236, 204, 150),
          {L::kLaneX, 0.0006f, (L::kHeadPinZ - 0.5f + L::kDeckEndZ) * 0.5f},
          {L::kLaneHalfWidth * 2.0f, 0.001f, L::kDeckEndZ - L::kHeadPinZ + 0.5f});
    shape(world, "BackWall", ws::Primitive::Box, Color::rgb8(52, 40, 78), {L::kLaneX, 1.6f, L::kPitBackZ + 0.4f},
          {14.0f, 4.0f, 0.2f});
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_L" : "_R";
        shape(world, "NextLane" + s, ws::Primitive::Box, kNextLaneWood,
              {L::kLaneX + side * 1.75f, -0.1f, laneMidZ}, {L::kLaneHalfWidth * 2.0f, 0.2f, laneLength});
        shape(world, "NextMasking" + s, ws::Primitive::Box, Color::rgb8(60, 40, 70),
              {L::kLaneX + side * 1.75f, 1.7f, L::kHeadPinZ - 0.8f}, {1.8f, 1.7f, 0.05f});
    }
}

// What the player sees of a pin, 38 cm tall: a foot, the wide belly, the
// narrow neck with its two red stripes and the round head. Drawing only; the
// pin's colliders are its own.
void build_pin_look(ws::World& world, ws::Transform& pin) {
    using P = ws::Primitive;
    shape(world, "Foot", P::Cylinder, kPinWhite, {0.0f, 0.02f, 0.0f}, {0.075f, 0.02f, 0.075f}, &pin);
    shape(world, "Belly", P::Sphere, kPinWhite, {0.0f, 0.13f, 0.0f}, {0.12f, 0.23f, 0.12f}, &pin);
    shape(world, "Shoulder", P::Sphere, kPinWhite, {0.0f, 0.225f, 0.0f}, {0.075f, 0.09f, 0.075f}, &pin);
    shape(world, "Neck", P::Cylinder, kPinWhite, {0.0f, 0.275f, 0.0f}, {0.048f, 0.04f, 0.048f}, &pin);
    shape(world, "Stripe_Low", P::Cylinder, kPinStripe, {0.0f, 0.262f, 0.0f}, {0.054f, 0.006f, 0.054f}, &pin);
    shape(world, "Stripe_High", P::Cylinder, kPinStripe, {0.0f, 0.285f, 0.0f}, {0.052f, 0.006f, 0.052f}, &pin);
    shape(world, "Head", P::Sphere, kPinWhite, {0.0f, 0.335f, 0.0f}, Vector3::one() * 0.07f, &pin);
}

// One pin, 38 cm tall: the wide belly it stands on and the slim neck and
// head above, both cylinders, so a pin stands on its flat foot, rolls on its
// side once down, and keeps its weight low like a real one.
GameObject& build_pin(ws::World& world, int number, Vector3 local, ws::Transform& rack) {
    GameObject& pin = world.create_object(PinSetterControl::PinName(number), &rack);
    pin.set_tag(S::kPinTag);
    pin.transform().set_local_position(local);
    auto& belly = pin.add_component<ws::CylinderCollider>();
    belly.set_radius(0.06f);
    belly.set_height(0.26f);
    belly.set_center({0.0f, 0.13f, 0.0f});
    belly.set_material(kPinSurface);
    auto& neck = pin.add_component<ws::CylinderCollider>();
    neck.set_radius(0.035f);
    neck.set_height(0.12f);
    neck.set_center({0.0f, 0.32f, 0.0f});
    neck.set_material(kPinSurface);
    auto& rb = pin.add_component<ws::Rigidbody>();
    rb.set_mass(L::kPinMass);
    rb.set_drag(0.1f);
    rb.set_angular_drag(0.3f);
    rb.set_max_angular_velocity(20.0f);
    pin.add_component<Bowling_Pin>();
    build_pin_look(world, pin.transform());
    kit::ground_shadow(pin, 0.1f);
    return pin;
}

// The rack as seen from the bowler, head pin first, rows of 1, 2, 3 and 4
// pins 12 inches apart. The pin setter turns the rack by 180 degrees about
// y, so the layout is mirrored here.
GameObject& build_rack(ws::World& world) {
    GameObject& rack = world.create_object(S::kRack);
    const float spacing = 0.3048f;
    const float rowDepth = spacing * 0.8660254f;
    int number = 1;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i <= row; ++i) {
            const float x = (static_cast<float>(i) - static_cast<float>(row) * 0.5f) * spacing;
            const float z = static_cast<float>(row) * rowDepth;
            build_pin(world, number++, {-x, 0.0f, -z}, rack.transform());
        }
    }
    return rack;
}

GameObject& build_ball(ws::World& world) {
    GameObject& ball = shape(world, S::kBall, ws::Primitive::Sphere, kBallBlue, {L::kLaneX, 0.2f, 1.2f},
                             Vector3::one() * (L::kBallRadius * 2.0f));
    ball.set_tag(S::kBallTag);
    // The collider is in the object's own axes and grows with its scale.
    auto& sphere = ball.add_component<ws::SphereCollider>();
    sphere.set_radius(0.5f);
    sphere.set_material(kBallSurface);
    auto& rb = ball.add_component<ws::Rigidbody>();
    rb.set_mass(L::kBallMass);
    rb.set_drag(0.05f);
    rb.set_angular_drag(0.05f);
    rb.set_max_angular_velocity(80.0f);
    ball.add_component<ws::AudioSource>();
    kit::ground_shadow(ball, 0.15f);
    auto& bb = ball.add_component<Bowling_ball>();
    bb.Bowing_PinHit = ui::clip(world, "Audio/Bowling_PinHit");
    return ball;
}

// The bowler's poses. Ready: the ball held low, a slow breath in the lean.
// Side steps: a shuffle, legs and arms in turn with a small dip each step.
// The drive is timed on the run-up, which reaches the foul line (and lets
// the ball go) kReleaseAt seconds after the throw: a push-away with both
// hands, the back-swing to the top as the shoulders open and the steps
// lengthen, the forward swing into a slide on the left foot with the knees
// down and the left arm out for balance, the ball let go at the bottom of
// the arc, and a follow-through that carries the hand up past the head
// while the bowler holds the finish. Nothing but the figure moves with these
// poses: the ball in hand rides on the bowler's root, so where it is let go
// does not depend on the arm.
constexpr float kReleaseAt = (Bowling_Player::kReleaseZ - L::kBowlerStartZ) / Bowling_Player::kRunUpSpeed;
constexpr float kTopOfSwing = 0.28f;
constexpr float kHighFinish = kReleaseAt + 0.2f;
constexpr float kDriveLength = 1.0f;

ws::AnimatorState& side_step(ws::AnimatorState& s, float lean) {
    namespace pose = kit::pose;
    using ws::Curve;
    return s.with_pose(pose::kArmRPitch, Curve{{0.0f, 8.0f}, {0.15f, 2.0f}, {0.45f, 14.0f}, {0.6f, 8.0f}})
        .with_pose(pose::kArmLPitch, Curve{{0.0f, 0.0f}, {0.15f, 8.0f}, {0.45f, -8.0f}, {0.6f, 0.0f}})
        .with_pose(pose::kLean, 4.0f)
        .with_pose(pose::kSide, lean)
        .with_pose(pose::kLegL, Curve{{0.0f, 0.0f}, {0.15f, -10.0f}, {0.3f, 0.0f}, {0.45f, 10.0f}, {0.6f, 0.0f}})
        .with_pose(pose::kLegR, Curve{{0.0f, 0.0f}, {0.15f, 10.0f}, {0.3f, 0.0f}, {0.45f, -10.0f}, {0.6f, 0.0f}})
        .with_pose(pose::kHop, Curve{{0.0f, 0.0f}, {0.15f, -0.015f}, {0.3f, 0.0f}, {0.45f, -0.015f}, {0.6f, 0.0f}});
}

std::shared_ptr<const ws::AnimatorController> bowler_controller() {
    namespace pose = kit::pose;
    using ws::Curve;
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Bowler";
    c->add_bool("right_ready", true);
    c->add_bool("side_left");
    c->add_bool("side_right");
    c->add_bool("right_drive");
    c->add_state("Ready", 2.0f, true)
        .with_pose(pose::kArmRPitch, 8.0f)
        .with_pose(pose::kArmLPitch, -6.0f)
        .with_pose(pose::kElbowL, -15.0f)
        .with_pose(pose::kLean, Curve{{0.0f, 4.0f}, {1.0f, 6.0f}, {2.0f, 4.0f}})
        .with_pose(pose::kSide, 0.0f);
    side_step(c->add_state("SideLeft", 0.6f, true), 8.0f);
    side_step(c->add_state("SideRight", 0.6f, true), -8.0f);
    const float R = kReleaseAt;
    const float H = kHighFinish;
    const float E = kDriveLength;
    c->add_state("Drive", E)
        // The bowling arm: push-away, back-swing, the bottom of the arc at
        // the release, then up high in front.
        .with_pose(pose::kArmRPitch, Curve{{0.0f, 8.0f}, {0.08f, -25.0f}, {kTopOfSwing, 80.0f}, {R, 0.0f}, {H, -100.0f}, {E, -85.0f}})
        .with_pose(pose::kElbowR, Curve{{0.0f, 0.0f}, {0.08f, -45.0f}, {0.2f, -5.0f}, {R, 0.0f}, {H, -30.0f}, {E, -35.0f}})
        .with_pose(pose::kArmRRoll, Curve{{0.0f, 0.0f}, {kTopOfSwing, 8.0f}, {R, 0.0f}})
        // The other arm helps push the ball away, then swings out to the
        // side and stays there to balance the slide.
        .with_pose(pose::kArmLPitch, Curve{{0.0f, -6.0f}, {0.08f, -30.0f}, {kTopOfSwing, -20.0f}, {R, -35.0f}, {H, -20.0f}, {E, -12.0f}})
        .with_pose(pose::kElbowL, Curve{{0.0f, -15.0f}, {0.08f, -50.0f}, {kTopOfSwing, -20.0f}, {E, -15.0f}})
        .with_pose(pose::kArmLRoll, Curve{{0.0f, 0.0f}, {0.08f, -5.0f}, {kTopOfSwing, -55.0f}, {R, -65.0f}, {H + 0.1f, -50.0f}, {E, -40.0f}})
        // The shoulders open with the back-swing and close through the
        // release; the lean deepens into the slide and eases after it while
        // the head keeps the eyes on the pins.
        .with_pose(pose::kHipsYaw, Curve{{0.0f, 0.0f}, {kTopOfSwing, 18.0f}, {R, -4.0f}, {H, -10.0f}, {E, -6.0f}})
        .with_pose(pose::kLean, Curve{{0.0f, 4.0f}, {0.08f, 8.0f}, {kTopOfSwing, 18.0f}, {R, 32.0f}, {H, 26.0f}, {E, 20.0f}})
        .with_pose(pose::kSide, Curve{{0.0f, 0.0f}, {kTopOfSwing, -4.0f}, {R, 3.0f}, {E, 2.0f}})
        .with_pose(pose::kHeadPitch, Curve{{0.0f, 0.0f}, {R, -18.0f}, {E, -12.0f}})
        // Steps that lengthen into the slide: the left foot ahead, the
        // right trailing behind, the hips dropping with each stride.
        .with_pose(pose::kLegL, Curve{{0.0f, 0.0f}, {0.1f, -16.0f}, {0.2f, 10.0f}, {0.3f, -16.0f}, {R, -28.0f}, {E, -26.0f}})
        .with_pose(pose::kLegR, Curve{{0.0f, 0.0f}, {0.1f, 14.0f}, {0.2f, -14.0f}, {0.3f, 14.0f}, {R, 30.0f}, {E, 28.0f}})
        .with_pose(pose::kHop, Curve{{0.0f, 0.0f}, {0.05f, 0.02f}, {0.1f, -0.03f}, {0.15f, 0.01f}, {0.2f, -0.03f},
                                     {0.25f, 0.0f}, {0.3f, -0.04f}, {R, -0.11f}, {E, -0.1f}});
    c->default_state = "Ready";
    c->add_any_state_transition("Drive", 0.1f).when_true("right_drive");
    c->add_any_state_transition("SideLeft", 0.15f).when_true("side_left");
    c->add_any_state_transition("SideRight", 0.15f).when_true("side_right");
    c->add_any_state_transition("Ready", 0.3f).when_true("right_ready");
    return c;
}

GameObject& build_bowler(ws::World& world, GameObject& ball) {
    kit::FigureLook look;
    look.skin = Color::rgb8(240, 200, 160);
    look.sleeves = true;
    const kit::Figure figure = kit::humanoid(world, S::kBowler, look, bowler_controller());
    GameObject& bowler = *figure.root;
    bowler.set_tag(S::kPlayerTag);
    bowler.transform().set_position({L::kLaneX - 0.3f, 0.0f, L::kBowlerStartZ});

    // The ball in the hand, low at the right side, on the bowler's root: the
    // rolling ball starts where it is at the release, whatever the arm does.
    GameObject& handBall = shape(world, S::kHandBall, ws::Primitive::Sphere, kBallBlue, {0.3f, 0.2f, 0.35f},
                                 Vector3::one() * (L::kBallRadius * 2.0f), &bowler.transform());

    bowler.add_component<ws::AudioSource>();
    kit::ground_shadow(bowler, 0.45f);
    auto& player = bowler.add_component<Bowling_Player>();
    player.anim = figure.animator;
    player.HandBall = &handBall;
    player.BBO = &ball;
    player.Bowing_Rolling = ui::clip(world, "Audio/Bowing_Rolling");
    player.Bowling_Step = ui::clip(world, "Audio/Bowling_Step");
    return bowler;
}

// The machine's clips, as tracks of the sweep bar's height and depth and of
// the carrier's height. The bar is down in front of the pins while it is
// "visible" and hides behind the masking when up (above it, it would rise
// into the heads-up display seen from the pit); the carrier hangs a new rack
// 1.1 below itself and stops where that rack touches the deck half a second
// into "pin_set".
void add_pin_setter_clips(ws::Animation& animation) {
    constexpr float barUp = 0.995f, barDown = 0.1f, barFront = -0.45f, barBack = 1.8f;
    constexpr float carrierUp = 2.5f, carrierDown = 1.045f;
    ws::AnimationClip show;
    show.name = "cleanup_bar_show";
    show.length = 1.0f;
    show.track("bar_y", ws::Curve::linear(0.0f, barUp, 1.0f, barDown)).track("bar_z", barFront);
    ws::AnimationClip hide;
    hide.name = "cleanup_bar_hide";
    hide.length = 1.0f;
    hide.track("bar_y", ws::Curve::linear(0.0f, barDown, 1.0f, barUp)).track("bar_z", barFront);
    ws::AnimationClip sweep;
    sweep.name = "pin_cleanup";
    sweep.length = 3.0f;
    sweep.track("bar_y", barDown).track("bar_z", ws::Curve{{0.0f, barFront}, {1.8f, barBack}, {3.0f, barFront}});
    ws::AnimationClip set;
    set.name = "pin_set";
    set.length = 2.0f;
    set.track("setter_y", ws::Curve{{0.0f, carrierUp}, {0.5f, carrierDown}, {1.0f, carrierDown}, {2.0f, carrierUp}});
    for (ws::AnimationClip* clip : {&show, &hide, &sweep, &set}) {
        animation.add_clip(std::move(*clip));
    }
    animation.play_automatically = false;
}

GameObject& build_pin_setter(ws::World& world) {
    // The rack sits 0.22 in front of and 0.055 below the machine's origin:
    // the head pin stands at kHeadPinZ on the deck.
    GameObject& machine = world.create_object(S::kMachine);
    machine.transform().set_position({L::kLaneX, 0.055f, L::kHeadPinZ - 0.22f});

    // The carrier is unscaled, so a rack hung 1.1 below it really hangs
    // there; its plate is a child. Dark like the hall, as it passes above
    // the lane behind the heads-up display.
    GameObject& carrier = world.create_object(S::kCarrier, &machine.transform());
    carrier.transform().set_local_position({0.0f, 2.5f, -0.1f});
    shape(world, "Plate", ws::Primitive::Box, kMachine, {0.0f, 0.0f, 0.0f}, {1.1f, 0.06f, 1.1f},
          &carrier.transform());
    GameObject& bar = shape(world, "cleanup_bar", ws::Primitive::Box, Color::rgb8(210, 180, 40),
                            {0.0f, 0.1f, -0.45f}, {1.2f, 0.2f, 0.05f}, &machine.transform());

    auto& animation = machine.add_component<ws::Animation>();
    add_pin_setter_clips(animation);
    auto& pose = machine.add_component<ws::PoseDriver>();
    pose.animation = &animation;
    pose.bind("bar_y", bar.transform(), ws::PoseDriver::Channel::PositionY);
    pose.bind("bar_z", bar.transform(), ws::PoseDriver::Channel::PositionZ);
    pose.bind("setter_y", carrier.transform(), ws::PoseDriver::Channel::PositionY);

    // The trigger volume lies in the pit, where the ball ends up.
    auto& volume = machine.add_component<ws::BoxCollider>();
    volume.set_is_trigger(true);
    volume.set_center({0.0f, -0.3f, 2.6f});
    volume.set_size({2.3f, 0.4f, 2.6f});

    auto& setter = machine.add_component<PinSetterControl>();
    setter.pinGroupTemplate = S::kRackTemplate;
    setter.Clap = ui::clip(world, "Audio/Clap");
    setter.DisPoint = ui::clip(world, "Audio/DisPoint");
    return machine;
}

} // namespace

void register_bowling_templates(ws::World& world) {
    world.resources().add_template(S::kRackTemplate, [](ws::World& w) -> GameObject& { return build_rack(w); });
    // Splinters of white lacquer and red stripes flung up off the deck by a strike.
    world.resources().add_template(S::kPinScatter, [](ws::World& w) -> GameObject& {
        return build::burst(w, S::kPinScatter,
                            {.count = 48, .speed = 3.5f, .gravity = 1.0f, .from = Color::rgb8(255, 250, 236),
                             .to = Color{0.86f, 0.16f, 0.2f, 0.0f}, .lifetime = 1.1f, .size = 0.06f});
    });
}

namespace {

using kit::caption;

struct Hud {
    kit::Hud block; // the activity meter's labels
    ws::Text* score = nullptr;
    ws::Text* frame = nullptr;
    ws::Text* rolls = nullptr;
    ws::Slider* power = nullptr;
    ws::Image* spin = nullptr;
    ws::Text* ready = nullptr;
    ws::Text* count = nullptr;
    ws::Text* strike = nullptr;
    ws::Text* spare = nullptr;
};

// The power bar: the throw's power as a fill from the left; only code moves it.
ws::Slider& power_bar(GameObject& parent) {
    // A game widget: the bar and its name on one card.
    kit::plate(parent, "PowerCard", ui::anchored({0, 0}, 14, 14, 320, 80));
    ws::Image& back = ui::image(parent, "Power", ui::anchored({0, 0}, 24, 24, 300, 28), Color{0, 0, 0, 0.45f},
                                ui::kButtonSprite);
    GameObject& fill = ui::image(back.game_object(), "Fill", ui::fill(3), ui::kHousePalette.spot_001).game_object();
    auto& slider = back.game_object().add_component<ws::Slider>();
    slider.interactable = false;
    slider.fill_rect = fill.get_component<ws::RectTransform>();
    slider.set_range(0.0f, 1.0f);
    slider.set_value(0.0f);
    caption(parent, "PowerLabel", "Power", ui::anchored({0, 0}, 24, 56, 300, 30), ui::kSmallSize);
    return slider;
}

Hud build_hud(GameObject& game) {
    Hud h;
    // The score card: score, frame and pairs on one card.
    // On a tall screen the card narrows to leave the top right to the
    // pause and menu buttons.
    const auto column = [&](const char* label, const char* caption_text, const char* value, float x, float w,
                            float portrait_x, float portrait_w) {
        ws::Text& l = caption(game, label, caption_text, ui::anchored({0, 1}, x, -20, w, 34), ui::kSmallSize);
        ui::portrait(l.game_object(), ui::anchored({0, 1}, portrait_x, -20, portrait_w, 34));
        ws::Text& v = caption(game, value, "0", ui::anchored({0, 1}, x, -52, w, 60), ui::kHeadingSize);
        ui::portrait(v.game_object(), ui::anchored({0, 1}, portrait_x, -52, portrait_w, 60));
        return &v;
    };
    ui::portrait(kit::plate(game, "ScoreCard", ui::anchored({0, 1}, 16, -14, 452, 104)).game_object(),
                 ui::anchored({0, 1}, 16, -14, 360, 104));
    h.score = column("ScoreLabel", "Score", "TotalScore", 24, 160, 24, 120);
    h.frame = column("FrameLabel", "Frame", "HoleNum", 200, 120, 146, 110);
    h.frame->text = "1";
    // The controller's count of two-ball turns (it rises after every second ball).
    h.rolls = column("RollLabel", "Turns", "txtRollCount", 340, 120, 262, 110);

    h.block = kit::hud(game);

    h.power = &power_bar(game);
    kit::plate(game, "SpinCard", ui::anchored({0, 0}, 344, 14, 82, 112));
    ws::Image& dial = ui::image(game, "Spin", ui::anchored({0, 0}, 350, 20, 70, 70), Color{0, 0, 0, 0.45f},
                                ui::kCardSprite);
    h.spin = &ui::image(dial.game_object(), "RotX", ui::centered(0, 0, 10, 60), ui::kHousePalette.icon_001);
    caption(game, "SpinLabel", "Spin", ui::anchored({0, 0}, 350, 92, 70, 30), ui::kSmallSize);

    // On a tall screen the hint stands above the widgets.
    ws::Text& hint = kit::plated_caption(game, "Hint", BowlingHint(ws::Input::of(game.world()), Watch_Controller::WatchC),
                                         ui::anchored({1, 0}, -24, 24, 440, 34), ui::kSmallSize);
    ui::portrait(hint.game_object(), ui::anchored({0.5f, 0}, 0, 140, 440, 34));
    ui::portrait(game.transform().find("Hint_Plate")->game_object(), ui::anchored({0.5f, 0}, 0, 140, 440, 34));

    h.ready = &kit::plated_caption(game, "m_Ready", "Ready", ui::centered(0, 90, 300, 90), ui::kTitleSize);
    h.count = &kit::plated_caption(game, "TimeText", "", ui::centered(0, 0, 120, 80), ui::kTitleSize);
    h.strike = &kit::plated_caption(game, "m_Strike", "", ui::centered(0, -90, 400, 60), ui::kHeadingSize);
    h.spare = &kit::plated_caption(game, "m_Spare", "", ui::centered(0, -150, 400, 60), ui::kHeadingSize);
    return h;
}

// A big word that drops in over the lane for two seconds.
ws::Animator& call_panel(GameObject& canvas, const std::string& name, const std::string& word, Color color) {
    GameObject& panel = ui::animated_panel(canvas, name, ui::centered(0, 120, 640, 160), false, Color{0, 0, 0, 0.6f},
                                           {0, 120});
    ws::Text& t = ui::label(panel, "Text", word, ui::fill(), 96, color);
    t.bold = true;
    t.shadow = true;
    return *panel.get_component<ws::Animator>();
}

} // namespace

const char* BowlingHint(const ws::Input* input, bool watch) {
    if (input && input->viewer_active()) return "Swing your arm down to bowl. Look at Menu to pause.";
    if (watch) return "Raise your wrist, then swing it down to bowl.";
    if (input && input->sport_keys()) return "Swipe up or press Down to bowl. Left / Right: step aside.";
    return "Swipe up to bowl. Hold an edge to step aside.";
}

void build_bowling_p1(ws::World& world) {
    GameObject& sun = world.create_object("Directional Light");
    sun.transform().set_euler_angles({50.0f, 20.0f, 0.0f});
    sun.add_component<ws::DirectionalLight>();

    build_lane(world);
    build_alley_dressing(world);
    kit::add_ambience(world, kit::kAmbienceAlley);
    kit::add_feedback(world);
    GameObject& machine = build_pin_setter(world);

    // The camera rig, behind, above and a little to the right of the bowler;
    // the score keeper sits on its camera. The controller keeps the rig's
    // offset from the bowler while aiming and follows the ball with it (a
    // little lower and closer), so the offset decides every shot:
    // - kRigBehindBowler back: the released ball rolls away in front of the
    //   bowler and stays in view while the rig follows it; the rig passes
    //   z 19, which ends the roll and starts the wait for the pins, just
    //   before the ball meets the head pin, and stops there, 4 m before the
    //   pins, looking at them and the machine during the wait;
    // - high enough (2.4 m; 2 m while rolling) to look over the bowler's
    //   head, and to the right of the bowler's side steps, so neither hides
    //   the lane or the pins;
    // - looking down enough (15 degrees) that far things near the eye line
    //   stay below the heads-up display and the pins above the score card.
    GameObject& rig = world.create_object(S::kRig);
    rig.transform().set_position({L::kLaneX + 0.45f, 2.4f, L::kBowlerStartZ - L::kRigBehindBowler});
    GameObject& camera = world.create_object(S::kCamera, &rig.transform());
    camera.set_tag(S::kMainCameraTag);
    camera.transform().set_local_euler_angles({15.0f, 0.0f, 0.0f});
    auto& lens = camera.add_component<ws::Camera>();
    lens.field_of_view = 36.0f;
    lens.far_clip_plane = 200.0f;
    lens.background_color = Color::rgb8(24, 22, 34);
    camera.add_component<ws::AudioListener>();
    camera.add_component<BowlingPlayerControl>().BuildScoreCard();
    // Framed for 16:9; a narrower window steps the camera back, a wider one
    // brings it closer.
    auto& fit = camera.add_component<CameraAspectRatioScaler_Bowling>();
    fit.ReferenceResolution = {1280.0f, 720.0f};
    fit.ZoomFactor = {0.0f, 0.0f, 4.0f};

    GameObject& shell = world.create_object("UI_Manager");
    shell.add_component<UI_Manager>();
    GameObject& ads = world.create_object("orrinAds");
    auto& check = ads.add_component<orrinAds>();
    check.PlayVideoCount = S::kRollsPerAdvertisement;
    check.PlayRewardedCount = AdSettings::current().PlayRewardedCount;
    check.RewardText = orrinAds::kDefaultRewardText;

    GameObject& manager = world.create_object(S::kManager);
    manager.add_component<ws::AudioSource>();
    auto& bc = manager.add_component<Bowling_Controller>();
    GameObject& ball = build_ball(world);
    GameObject& bowler = build_bowler(world, ball);
    auto& hold = world.create_object("GameOver").add_component<GameOver>();

    // The interface.
    GameObject& canvas = ui::canvas(world);
    ui::SportPanels trio = ui::sport_panels(canvas, "Lane break");
    trio.game->set_name(S::kGamePanelName);
    const Hud hud = build_hud(*trio.game);
    ws::Animator& strike = call_panel(canvas, S::kStrikePanelName, "STRIKE!", Color::rgb8(255, 210, 60));
    ws::Animator& spare = call_panel(canvas, S::kSparePanelName, "SPARE!", Color::rgb8(120, 220, 255));

    GameObject& end = ui::animated_panel(canvas, S::kEndPanelName, ui::fill(), false, Color{0, 0, 0, 0.55f});
    GameObject& card = ui::dialog_card(end, "Game Over", "Final score");
    auto& finalLabel = ui::label(card, "FinalScore", "0", ui::centered(0, -38, 300, 80), ui::kTitleSize,
                                 ui::kHousePalette.text_002);
    finalLabel.bold = true;
    card.add_component<FinallScore>().label = &finalLabel;
    auto* setter = machine.get_component<PinSetterControl>();
    ui::button(card, "Btn_RePlay", "RePlay", ui::centered(-145, -110, 260, 80), "PinSetterControl.RePlay",
               [setter] { setter->RePlay(); });
    auto* shellManager = shell.get_component<UI_Manager>();
    // The way home from a finished game, as the quit confirmation's Yes.
    ws::Button& home = ui::button(card, "Btn_Menu", "Menu", ui::centered(145, -110, 260, 80), "GameOver.Hold",
                                  [&hold] { hold.Hold(); }, ui::kHousePalette.spot_002);
    home.add_listener("UI_Manager.Main_Menu", [shellManager] { shellManager->Main_Menu(); });
    // The calls and the end card draw below the between-frames card and the
    // quit confirmation, which cover everything when they open.
    trio.next_panel->transform().set_as_last_sibling();
    trio.quit->transform().set_as_last_sibling();

    trio.menu->add_listener("Bowling_Controller.GoQuitMenu", [&bc] { bc.GoQuitMenu(); });
    trio.no->add_listener("Bowling_Controller.ReGameMenu", [&bc] { bc.ReGameMenu(); });
    // Leaving holds the throw cycle, so no throw starts during the fade-out.
    trio.yes->add_listener("GameOver.Hold", [&hold] { hold.Hold(); });
    trio.yes->add_listener("UI_Manager.Main_Menu", [shellManager] { shellManager->Main_Menu(); });
    trio.next->add_listener("Bowling_Controller.close_next_panel", [&bc] { bc.close_next_panel(); });

    auto& total = trio.game->add_component<TotalScore>();
    total.label = hud.score;
    total.HoleNum = hud.frame;
    total.bowFrameTemplates = &machine;

    auto& countdown = trio.game->add_component<Load_Text_Bowling>();
    countdown.Bcc = &manager;
    countdown.Game = trio.game;
    countdown.m_Ready = hud.ready;
    countdown.TimeText = hud.count;
    countdown.m_Strike = hud.strike;
    countdown.m_Spare = hud.spare;
    countdown.ReadyTime = 5.0f;

    // Test mode's watch overlays, above everything else.
    GameObject& watch = kit::watch_controller_with_overlay(world, canvas).game_object();

    // The scene references, handed over once.
    const S::Refs refs{.keeper = camera.get_component<BowlingPlayerControl>(),
                       .strikePanel = &strike,
                       .sparePanel = &spare,
                       .endPanel = end.get_component<ws::Animator>(),
                       .gamePanel = trio.game->get_component<ws::Animator>(),
                       .setter = setter};
    bc.Scene = refs;
    setter->Scene = refs;
    total.Scene = refs;
    bc.WCO = &watch;
    bc.BBO = &ball;
    bc.BPO = &bowler;
    bc.UW = &shell;
    bc.UniAds = &ads;
    bc.VRcam = &rig;
    bc.Game = trio.game;
    bc.Quit = trio.quit;
    bc.Next = trio.next_panel;
    bc.txtRollCount = hud.rolls;
    bc.Power = hud.power;
    bc.RotX = hud.spin;
    bc.Meter.show_on(hud.block.activity);
    bc.BGM_Bowling = ui::clip(world, "Audio/BGM_Bowling");
    bc.Bowling_Pin5 = ui::clip(world, "Audio/Bowling_Pin5");
    bc.Bowling_Strike = ui::clip(world, "Audio/Bowling_Strike");
}

// ---------------------------------------------------------------- registration


// The lane and the rack template its pin setter instantiates.
void register_bowling_scenes(ws::World& world) {
    world.scenes().add(S::kName, build_bowling_p1);
    register_bowling_templates(world);
}

} // namespace scenes
