// The boxing ring "Boxing_P2".
//
//   1. templates      the four note kinds and the foot's dust
//   2. animators      the boxer's punches, the opponent's reactions and head,
//                     the pops of the lane's pictures
//   3. camera         over the boxer's shoulder (the hall is boxing_venue.cpp)
//   4. fighters       the boxer with gloves and foot, the opponent
//   5. lane           notes, windows, centre frame, verdict, pool, judge
//   6. interface      score, combo, level, clocks, result, panels
//   7. build_boxing_p2 and registration

#include "src/sports/boxing/BoxingScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_driver.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/button.h"
#include "engine/ui/collider_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/viewer_space.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAds.h"
#include "src/input/Watch_Controller.h"
#include "src/kit/Crowd.h"
#include "src/kit/Feedback.h"
#include "src/kit/Menu.h"
#include "src/kit/Reflow.h"
#include "src/kit/Face.h"
#include "src/kit/figure.h"
#include "src/kit/hud.h"
#include "src/kit/sound_bank.h"
#include "src/kit/ui_builders.h"
#include "src/kit/watch_overlay.h"
#include "src/kit/world_builders.h"
#include "src/platform/SceneNames.h"
#include "src/shell/MenuManager4.h"
#include "src/kit/SoundFX.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/boxing/Boxing_Controller.h"
#include "src/sports/boxing/Boxing_Enemy1.h"
#include "src/sports/boxing/Boxing_Player.h"
#include "src/sports/boxing/CollisionFoot.h"
#include "src/kit/CollisionParticleEffect.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/Effect.h"
#include "src/sports/boxing/Note.h"
#include "src/sports/boxing/NoteManager.h"
#include "src/sports/boxing/ObjectPoll.h"
#include "src/sports/boxing/Punch.h"
#include "src/sports/boxing/Result_Score.h"
#include "src/sports/boxing/ScoreManager.h"
#include "src/sports/boxing/SeeThrough.h"
#include "src/sports/boxing/Timer.h"
#include "src/sports/boxing/TimingManager.h"
#include "src/sports/boxing/boxing_sprites.h"
#include "src/sports/boxing/boxing_venue.h"
#include "src/sports/boxing/centerFrame.h"

namespace scenes {

namespace ui = kit::ui;
namespace build = kit::build;
namespace names = boxing_names;
namespace pose = kit::pose;

namespace {

using L = BoxingLayout;
using build::shape;
using ws::Color;
using ws::Curve;
using ws::GameObject;
using ws::Vector3;

// Where the fighters stand: the boxer at the origin facing +z, the
// opponent kOpponentZ ahead facing back. Close enough that every punch's
// glove reaches the opponent's volume, far enough that the guard does not.
constexpr float kOpponentZ = L::kOpponentZ;

// ---------------------------------------------------------------- 1. templates

GameObject& build_note(ws::World& world, int kind) {
    GameObject& note = world.create_object(names::kNoteTemplates[static_cast<std::size_t>(kind - 1)]);
    note.set_tag(names::kNoteTag);
    note.add_component<ws::RectTransform>().set_size({L::kNoteSize, L::kNoteSize});
    auto& img = note.add_component<ws::Image>();
    img.color = Color::white();
    img.set_sprite(boxing_note_sprite(kind));
    note.add_component<ws::BoxCollider2D>();
    note.add_component<Note>().ID = kind;
    return note;
}

GameObject& build_dust(ws::World& world) {
    return kit::build::burst(world, names::kDustEffect,
                             {8, 0.8f, 0.2f, Color{0.9f, 0.88f, 0.8f, 0.7f}, Color{0.9f, 0.88f, 0.8f, 0.0f}, 0.4f, 0.04f});
}

// A perfect hit: hot sparks flung wide, quick to fade.
GameObject& build_sparks(ws::World& world) {
    return kit::build::burst(world, names::kSparksEffect,
                             {36, 3.2f, 2.5f, Color{1.0f, 0.98f, 0.8f, 1.0f}, Color{1.0f, 0.7f, 0.2f, 0.0f}, 0.4f, 0.03f});
}

// ---------------------------------------------------------------- 2. animators

// Both fighters keep a guard: fists before the chin, elbows in.
constexpr float kGuardArm = -45.0f;
constexpr float kGuardElbow = -110.0f;
// Each stands on the balls of the feet, the front (left) foot forward; a
// punch plants it, and the foot's volume touches the floor then.
constexpr float kStanceFront = -14.0f;
constexpr float kStanceBack = 14.0f;

// A punch in the beats of its 1 s clip: a short wind-up by kWindAt, the
// snap out by kOutAt, held on the mark to kHoldTo, back in the guard by
// kBackAt. The wind-up against the punch's direction is what makes the
// snap read as a blow rather than a pose.
constexpr float kWindAt = 0.06f;
constexpr float kOutAt = 0.14f;
constexpr float kHoldTo = 0.3f;
constexpr float kBackAt = 0.55f;
Curve beats(float rest, float wind, float out) {
    return Curve{{0.0f, rest}, {kWindAt, wind}, {kOutAt, out}, {kHoldTo, out}, {kBackAt, rest}, {1.0f, rest}};
}
Curve out_and_back(float rest, float out) { return beats(rest, rest, out); }

struct PunchPose {
    const char* state;
    bool left;
    float arm, yaw, roll, elbow, twist, lean;
    float windArm, windYaw, dip; // the wind-up: arm drawn back or dropped, swung wide; metres the body sinks
};
// By punch code 1 to 8: the arm's pitch, yaw inwards and roll outwards,
// the elbow, the hips' twist behind the punch and the lean into it; then
// the wind-up. A straight draws the fist back a little, a hook swings it
// wide first, an uppercut drops it and sinks at the knees to rise into it.
constexpr PunchPose kPunchPoses[] = {
    {"LeftStraight", true, -90.0f, 12.0f, 0.0f, -5.0f, 22.0f, 8.0f, -30.0f, 15.0f, 0.02f},
    {"LeftHook", true, -80.0f, 40.0f, 35.0f, -75.0f, 35.0f, 5.0f, -50.0f, -25.0f, 0.02f},
    {"LeftTake", true, -60.0f, 18.0f, 10.0f, -30.0f, 25.0f, 22.0f, -30.0f, 5.0f, 0.03f},
    {"LeftUpper", true, -85.0f, 10.0f, 0.0f, -95.0f, 15.0f, 20.0f, -5.0f, 15.0f, 0.07f},
    {"RightStraight", false, -90.0f, 12.0f, 0.0f, -5.0f, 22.0f, 8.0f, -30.0f, 15.0f, 0.02f},
    {"RightHook", false, -80.0f, 40.0f, 35.0f, -75.0f, 35.0f, 5.0f, -50.0f, -25.0f, 0.02f},
    {"RightTake", false, -60.0f, 18.0f, 10.0f, -30.0f, 25.0f, 22.0f, -30.0f, 5.0f, 0.03f},
    {"RightUpper", false, -85.0f, 10.0f, 0.0f, -95.0f, 15.0f, 20.0f, -5.0f, 15.0f, 0.07f},
};
// The hand not punching comes up tighter to the chin meanwhile.
constexpr float kTuckArm = -10.0f;
constexpr float kTuckElbow = -15.0f;
// Degrees of forward lean per metre the body sinks in the wind-up.
constexpr float kCrouchLean = 40.0f;

ws::AnimatorState& guard(ws::AnimatorState& s) {
    return s.with_pose(pose::kArmLPitch, kGuardArm)
        .with_pose(pose::kArmRPitch, kGuardArm)
        .with_pose(pose::kElbowL, kGuardElbow)
        .with_pose(pose::kElbowR, kGuardElbow)
        .with_pose(pose::kArmLYaw, 15.0f)
        .with_pose(pose::kArmRYaw, -15.0f)
        .with_pose(pose::kLegL, kStanceFront)
        .with_pose(pose::kLegR, kStanceBack);
}

std::shared_ptr<const ws::AnimatorController> boxer_controller() {
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Boxer";
    for (const char* b : punch::kBoxerBool) c->add_bool(b, b == punch::kIdleBool);
    guard(c->add_state("Idle", 1.2f, true))
        .with_pose(pose::kLean, Curve{{0.0f, 4.0f}, {0.6f, 7.0f}, {1.2f, 4.0f}});
    for (int code = punch::kLeftStraight; code <= punch::kLast; ++code) {
        const PunchPose& p = kPunchPoses[code - 1];
        const float side = p.left ? 1.0f : -1.0f; // the right arm mirrors yaw, roll and twist
        ws::AnimatorState& s = guard(c->add_state(p.state, 1.0f));
        s.with_pose(p.left ? pose::kArmLPitch : pose::kArmRPitch, beats(kGuardArm, p.windArm, p.arm))
            .with_pose(p.left ? pose::kArmLYaw : pose::kArmRYaw, beats(15.0f * side, p.windYaw * side, p.yaw * side))
            .with_pose(p.left ? pose::kArmLRoll : pose::kArmRRoll, out_and_back(0.0f, -p.roll * side))
            .with_pose(p.left ? pose::kElbowL : pose::kElbowR, out_and_back(kGuardElbow, p.elbow))
            .with_pose(p.left ? pose::kArmRPitch : pose::kArmLPitch, out_and_back(kGuardArm, kGuardArm + kTuckArm))
            .with_pose(p.left ? pose::kElbowR : pose::kElbowL, out_and_back(kGuardElbow, kGuardElbow + kTuckElbow))
            .with_pose(pose::kHipsYaw, beats(0.0f, -0.3f * p.twist * side, p.twist * side))
            .with_pose(pose::kLean, beats(4.0f, 4.0f + kCrouchLean * p.dip, p.lean))
            .with_pose(pose::kHop, beats(0.0f, -p.dip, 0.0f))
            .with_pose(pose::kLegL, out_and_back(kStanceFront, 0.0f));
        c->add_any_state_transition(p.state, 0.05f).when_true(punch::kBoxerBool[static_cast<std::size_t>(code)]);
    }
    c->add_any_state_transition("Idle", 0.15f).when_true(punch::kIdleBool);
    c->default_state = "Idle";
    return c;
}

struct Reaction {
    const char* boolName;
    float lean, side, twist;
};
// Damage: knocked back, to the side or turned by the blow.
constexpr Reaction kReactions[] = {
    {"left_damage1", -16.0f, 8.0f, 0.0f},  {"left_damage2", -6.0f, 12.0f, 25.0f},
    {"front_damage", -24.0f, 0.0f, 0.0f},  {"right_damage1", -16.0f, -8.0f, 0.0f},
    {"right_damage2", -6.0f, -12.0f, -25.0f},
};

Curve snap(float peak) { return Curve{{0.0f, 0.0f}, {0.08f, peak}, {0.5f, 0.0f}}; }

std::shared_ptr<const ws::AnimatorController> opponent_controller() {
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = "Sparring";
    c->add_bool(punch::kIdleBool, true);
    c->add_bool(punch::kGuardBool);
    for (const Reaction& r : kReactions) c->add_bool(r.boolName);
    guard(c->add_state("Idle", 1.0f, true))
        .with_pose(pose::kLean, Curve{{0.0f, 3.0f}, {0.5f, 6.0f}, {1.0f, 3.0f}})
        .with_pose(pose::kSide, Curve{{0.0f, -2.0f}, {0.5f, 2.0f}, {1.0f, -2.0f}});
    for (const Reaction& r : kReactions) {
        guard(c->add_state(r.boolName, 0.5f))
            .with_pose(pose::kLean, snap(r.lean))
            .with_pose(pose::kSide, snap(r.side))
            .with_pose(pose::kHipsYaw, snap(r.twist));
        c->add_any_state_transition(r.boolName, 0.05f).when_true(r.boolName);
    }
    // The guard: both fists up before the face, the chin tucked.
    guard(c->add_state(punch::kGuardBool, 0.5f))
        .with_pose(pose::kArmLPitch, -80.0f)
        .with_pose(pose::kArmRPitch, -80.0f)
        .with_pose(pose::kElbowL, -130.0f)
        .with_pose(pose::kElbowR, -130.0f)
        .with_pose(pose::kArmLYaw, 25.0f)
        .with_pose(pose::kArmRYaw, -25.0f)
        .with_pose(pose::kLean, 12.0f);
    c->add_any_state_transition(punch::kGuardBool, 0.05f).when_true(punch::kGuardBool);
    c->add_any_state_transition("Idle", 0.15f).when_true(punch::kIdleBool);
    c->default_state = "Idle";
    return c;
}

// The head's clips, as an offset of its position: a slow nod, and the snap
// back of a blow.
void add_head_clips(ws::Animation& animation) {
    ws::AnimationClip idle;
    idle.name = punch::kHeadIdle;
    idle.length = 1.0f;
    idle.wrap = ws::WrapMode::Loop;
    idle.track("head_y", Curve{{0.0f, 0.0f}, {0.5f, -0.012f}, {1.0f, 0.0f}}).track("head_z", 0.0f);
    ws::AnimationClip damage;
    damage.name = punch::kHeadDamage;
    damage.length = 0.5f;
    damage.track("head_y", Curve{{0.0f, 0.0f}, {0.08f, 0.02f}, {0.5f, 0.0f}})
        .track("head_z", Curve{{0.0f, 0.0f}, {0.08f, -0.08f}, {0.5f, 0.0f}});
    animation.add_clip(std::move(idle));
    animation.add_clip(std::move(damage));
}

// A picture that pops on the trigger: in at once, up a little, fading out.
std::shared_ptr<const ws::AnimatorController> pop_controller(const char* trigger, float length, Curve alpha,
                                                             Curve y, float rest_alpha) {
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = trigger;
    c->add_trigger(trigger);
    c->add_state("Idle", 1.0f, true).with_pose("alpha", rest_alpha).with_pose("y", 0.0f);
    c->add_state("Pop", length).with_pose("alpha", std::move(alpha)).with_pose("y", std::move(y));
    c->add_any_state_transition("Pop", 0.0f).when_trigger(trigger).can_transition_to_self = true;
    c->add_transition("Pop", "Idle", 0.0f).with_exit_time(1.0f);
    c->default_state = "Idle";
    return c;
}

// ---------------------------------------------------------------- 3. camera

// Behind the boxer's right shoulder, a little above it, looking past its
// head at the opponent's face: the boxer stands low at the left of the
// picture and the face in the middle. A narrower screen gets a taller lens,
// so it still sees as far across.
void build_camera(ws::World& world) {
    GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position(L::kCameraEye);
    camera.transform().set_rotation(ws::Quaternion::look_rotation(L::kCameraTarget - L::kCameraEye));
    auto& lens = camera.add_component<ws::Camera>();
    const ws::Input* input = ws::Input::of(world);
    const float aspect = input ? static_cast<float>(input->screen_width()) / static_cast<float>(input->screen_height())
                               : 16.0f / 9.0f;
    lens.field_of_view = L::lens_for(aspect);
    lens.near_clip_plane = 0.1f;
    lens.far_clip_plane = 80.0f;
    lens.background_color = Color::rgb8(14, 12, 20);
    camera.add_component<ws::AudioListener>();
}

// ---------------------------------------------------------------- 4. fighters

GameObject& glove(ws::World& world, ws::Transform& hand, Color color) {
    return shape(world, "Glove", ws::Primitive::Sphere, color, {0.0f, -0.02f, 0.0f}, Vector3::one() * 0.17f, hand);
}

kit::Figure build_boxer(ws::World& world) {
    kit::FigureLook look;
    // The red corner's sparring singlet over white trunks: a back the
    // player reads as a boxer's, not a bare pale shape.
    look.shirt = Color::rgb8(205, 40, 48);
    look.trousers = Color::rgb8(235, 235, 240);
    look.height = 1.75f;
    const kit::Figure f = kit::humanoid(world, names::kBoxer, look, boxer_controller());
    for (ws::Transform* hand : {f.hand_l, f.hand_r}) {
        GameObject& g = glove(world, *hand, Color::rgb8(210, 30, 30));
        g.set_tag(names::kGloveTag);
        auto& volume = g.add_component<ws::SphereCollider>();
        volume.set_radius(0.5f); // in the glove's own scale
        volume.set_is_trigger(true);
    }
    // The front foot's sole: it touches the floor when a punch plants it.
    GameObject& foot = world.create_object("Foot_L", f.leg_l);
    foot.transform().set_local_position({0.0f, -0.83f * look.height / 1.8f, 0.05f});
    auto& sole = foot.add_component<ws::SphereCollider>();
    sole.set_radius(0.045f);
    sole.set_is_trigger(true);
    foot.add_component<CollisionFoot>();
    f.root->add_component<Boxing_Player>().anim = f.animator;
    return f;
}

kit::Figure build_opponent(ws::World& world) {
    kit::FigureLook look;
    look.skin = Color::rgb8(200, 150, 110);
    look.shirt = Color::rgb8(40, 60, 160); // the sparring vest
    look.trousers = Color::rgb8(30, 40, 110);
    look.hair = Color::rgb8(30, 60, 200); // head guard
    const kit::Figure f = kit::humanoid(world, names::kOpponent, look, opponent_controller());
    GameObject& root = *f.root;
    root.transform().set_position({0.0f, 0.0f, kOpponentZ});
    root.transform().set_euler_angles({0.0f, 180.0f, 0.0f});
    for (ws::Transform* hand : {f.hand_l, f.hand_r}) glove(world, *hand, Color::rgb8(30, 60, 200));

    // The head's clips move the head and its guard together.
    GameObject& head = f.head->game_object();
    auto& clips = head.add_component<ws::Animation>();
    add_head_clips(clips);
    auto& driver = head.add_component<ws::PoseDriver>();
    driver.animation = &clips;
    for (ws::Transform* part : {f.head, f.hips->find("Hair")}) {
        if (!part) continue;
        driver.bind("head_y", *part, ws::PoseDriver::Channel::PositionY, ws::PoseDriver::Mode::Offset);
        driver.bind("head_z", *part, ws::PoseDriver::Channel::PositionZ, ws::PoseDriver::Mode::Offset);
    }

    // Where a glove lands: the upper body and head, reaching forward to
    // meet every punch (the shortest, an uppercut, ends 0.66 m out).
    auto& volume = root.add_component<ws::BoxCollider>();
    volume.set_center({0.0f, 1.3f, 0.05f});
    volume.set_size({0.7f, 0.8f, 0.6f});
    volume.set_is_trigger(true);
    root.add_component<ws::AudioSource>();
    auto& enemy = root.add_component<Boxing_Enemy1>();
    enemy.anim = f.animator;
    enemy.idleHead = &head;
    enemy.Sparks = names::kSparksEffect;
    enemy.SFX_Boxing_LStraight = ui::clip(world, "Audio/SFX_Boxing_LStraight");
    enemy.SFX_Boxing_LHook = ui::clip(world, "Audio/SFX_Boxing_LHook");
    enemy.SFX_Boxing_RStraight = ui::clip(world, "Audio/SFX_Boxing_RStraight");
    enemy.SFX_Boxing_RHook = ui::clip(world, "Audio/SFX_Boxing_RHook");
    enemy.SFX_Boxing_UpperCut = ui::clip(world, "Audio/SFX_Boxing_UpperCut");
    return f;
}

// The boxer fades where it comes between the camera and the opponent's face.
void keep_face_in_view(const kit::Figure& boxer, const kit::Figure& opponent) {
    auto& see = boxer.root->add_component<SeeThrough>();
    if (const kit::Face* face = boxer.face) {
        std::vector<ws::Transform*> features{face->eyes.begin(), face->eyes.end()};
        features.insert(features.end(), face->brows.begin(), face->brows.end());
        features.insert(features.end(), face->corners.begin(), face->corners.end());
        features.push_back(face->mouth);
        for (ws::Transform* t : features) {
            if (auto* shape = t ? t->game_object().get_component<ws::MeshRenderer>() : nullptr) see.Behind.push_back(shape);
        }
    }
    for (ws::Transform* part : {opponent.head, opponent.hips->find("Hair")}) {
        if (const auto* shape = part ? part->game_object().get_component<ws::MeshRenderer>() : nullptr) {
            see.Face.push_back(shape);
        }
    }
}

// ---------------------------------------------------------------- 5. lane

struct Lane {
    NoteManager* notes = nullptr;
    TimingManager* judge = nullptr;
};

// Where the centre frame stands on the canvas (units from its left edge)
// and the lane's scale there.
struct LanePlace {
    float frameX = L::kCenterScreenX;
    float scale = 1.0f;
};

// In a viewer: the part of the canvas's field one eye sees looking ahead
// is its lens's width of angle about the middle.
LanePlace viewer_lane_place(const ws::Input& input) {
    const float eyeAspect = 0.5f * static_cast<float>(input.screen_width()) / static_cast<float>(input.screen_height());
    const float halfDegrees = std::atan(std::tan(0.5f * ws::kViewerFieldOfView * ws::kDeg2Rad) * eyeAspect) *
                              ws::kRad2Deg;
    const float unitsPerDegree = ui::kReferenceWidth / ws::kViewerCanvasDegrees.x;
    const float middle = 0.5f * ui::kReferenceWidth;
    const float seenLeft = std::max(0.0f, middle - halfDegrees * unitsPerDegree);
    const float seenRight = std::min(ui::kReferenceWidth, middle + halfDegrees * unitsPerDegree);
    LanePlace p;
    p.frameX = seenLeft + L::kViewerFrameInset;
    p.scale = (seenRight - p.frameX) / (L::kWideWidth - L::kCenterScreenX);
    return p;
}

Lane build_lane(ws::World& world, GameObject& game) {
    // The lane's pivot is the centre frame; it reaches kLaneBack behind it.
    const ws::Input* input = ws::Input::of(world);
    const bool viewer = input && input->viewer_active();
    const LanePlace place = viewer ? viewer_lane_place(*input) : LanePlace{};
    ui::Box box = ui::anchored({0, 0}, place.frameX, L::kLaneBottom + L::kLaneHeight * 0.5f, L::kLaneLength,
                               L::kLaneHeight);
    box.pivot = {L::kLaneBack / L::kLaneLength, 0.5f};
    ws::Image& strip = ui::image(game, "NoteLane", box, Color{0.05f, 0.05f, 0.1f, 0.6f});
    GameObject& lane = strip.game_object();
    if (viewer) {
        // The viewer's field keeps its shape: one place for the whole visit.
        lane.transform().set_local_scale({place.scale, place.scale, 1.0f});
    } else {
        ui::Box tall = ui::anchored({0, 0}, L::kPortraitCenterScreenX, L::kLaneBottom + L::kLaneHeight * 0.5f,
                                    L::kLaneLength, L::kLaneHeight);
        tall.pivot = box.pivot;
        ui::portrait(lane, tall, L::kPortraitLaneScale);
    }
    auto& volume = lane.add_component<ws::BoxCollider2D>();
    volume.is_trigger = true;

    // The timing windows, widest drawn first so the best shows on top.
    const Color windowColors[] = {Color{1.0f, 0.85f, 0.2f, 0.45f}, Color{0.4f, 0.9f, 1.0f, 0.3f},
                                  Color{0.5f, 1.0f, 0.5f, 0.22f}, Color{0.85f, 0.7f, 1.0f, 0.16f}};
    std::array<ws::RectTransform*, TimingManager::kWindows> windows{};
    for (int i = TimingManager::kWindows - 1; i >= 0; --i) {
        const std::size_t k = static_cast<std::size_t>(i);
        ws::Image& w = ui::image(lane, "Window" + std::to_string(i), ui::centered(0, 0, L::kWindowWidths[k], L::kLaneHeight),
                                 windowColors[k]);
        w.transform().set_local_position({L::kCenterX, 0.0f, 0.0f});
        windows[k] = w.game_object().get_component<ws::RectTransform>();
    }

    // The centre frame: its ring, the flash of a judged punch, and the cue
    // the first note plays on reaching it.
    ws::Image& ring = ui::image(lane, "CenterFrame", ui::centered(0, 0, L::kNoteSize + 14, L::kNoteSize + 14),
                                Color::white(), kBoxingRingSprite);
    GameObject& frame = ring.game_object();
    frame.transform().set_local_position({L::kCenterX, 0.0f, 0.0f});
    frame.add_component<ws::BoxCollider2D>().is_trigger = true;
    auto& cue = frame.add_component<ws::AudioSource>();
    cue.clip = ui::clip(world, "Audio/SFX_Boxing_Start");
    frame.add_component<centerFrame>();
    ws::Image& flash = ui::image(frame, "Flash", ui::fill(-24), Color{1.0f, 0.95f, 0.7f, 1.0f}, kBoxingDiscSprite);
    auto& flashAnim = flash.game_object().add_component<ws::Animator>(
        pop_controller("Hit", 0.25f, Curve{{0.0f, 0.9f}, {0.25f, 0.0f}}, Curve{{0.0f, 0.0f}}, 0.0f));

    // The appear point is also the pool point: the pool moves it about as
    // notes come back, which varies the spacing of the notes.
    GameObject& appear = ui::rect(lane, "NoteAppear", ui::centered(0, 0, 10, 10));
    appear.transform().set_local_position({ObjectPoll::kPosMinX, 0.0f, 0.0f});
    GameObject& poolObject = ui::rect(lane, "NotePool", ui::centered(0, 0, 10, 10));
    auto& pool = poolObject.add_component<ObjectPoll>();
    pool.Pos = &appear.transform();
    ObjectInfo info;
    for (std::size_t k = 0; k < info.goTemplate.size(); ++k) info.goTemplate[k] = names::kNoteTemplates[k];
    info.Count = L::kPoolCount;
    info.tfPoolParent = &lane.transform();
    pool.objectInfo.push_back(info);

    auto& notes = lane.add_component<NoteManager>();
    notes.tfNoteAppear = &appear.transform();
    notes.OPt = &poolObject;
    auto& judge = lane.add_component<TimingManager>();
    judge.Center = &frame.transform();
    judge.timeRect = windows;

    // The verdict picture pops above the centre frame.
    ws::Image& verdict = ui::image(game, "Verdict",
                                   ui::anchored({0, 0}, std::max(0.0f, place.frameX - 130), L::kLaneBottom + L::kLaneHeight + 16,
                                                260, 62),
                                   Color::white(), names::kVerdictSprites[TimingManager::kMiss]);
    verdict.preserve_aspect = true;
    auto& verdictAnim = verdict.game_object().add_component<ws::Animator>(pop_controller(
        "Hit", 0.6f, Curve{{0.0f, 1.0f}, {0.45f, 1.0f}, {0.6f, 0.0f}}, Curve{{0.0f, -8.0f}, {0.1f, 8.0f}, {0.6f, 22.0f}},
        0.0f));
    auto& effect = verdict.game_object().add_component<Effect>();
    effect.noteHitAnimator = &flashAnim;
    effect.EffectText = &verdictAnim;
    effect.EffectTextImage = &verdict;
    for (std::size_t i = 0; i < effect.EffectTextSprite.size(); ++i) {
        effect.EffectTextSprite[i] = world.resources().get<ws::Sprite>(names::kVerdictSprites[i]);
    }
    return {&notes, &judge};
}

// ---------------------------------------------------------------- 6. interface

Curve bump() { return Curve{{0.0f, 0.0f}, {0.07f, 7.0f}, {0.2f, 0.0f}}; }

// The hint names the way this player punches: the watch, the keys beside
// touch on the desktop, touch alone on the phone; in the viewer (watch
// control, buttons by gaze) never keys or swipes.
const char* punch_hint(ws::World& world) {
    const ws::Input* input = ws::Input::of(world);
    if (input && input->viewer_active()) {
        return "Punch with the watch as a note reaches the ring. Look at a button to choose it";
    }
    if (Watch_Controller::WatchC) {
        return "Punch with the watch as each note reaches the ring";
    }
    if (input && input->sport_keys()) {
        return "Tap or Space: straight   Swipe or Right / Left: hook   Swipe up or Up: uppercut";
    }
    return "Tap: straight     Swipe right / left: hook     Swipe up: uppercut";
}

struct Board {
    ws::Text* centerT = nullptr;
    ws::Text* clock = nullptr;
    ws::Text* round = nullptr;
};

// Score and combo at the top left, the round clock under the activity block.
Board build_board(ws::World& world, GameObject& game) {
    Board b;
    GameObject& scoreBlock = ui::rect(game, "Score", ui::anchored({0, 1}, 24, -16, 220, 96));
    b.centerT = &kit::caption(scoreBlock, "CenterT", "Score", ui::anchored({0, 1}, 0, 0, 220, 30), ui::kSmallSize);
    ws::Text& score = kit::caption(scoreBlock, "txtScore", "0", ui::anchored({0, 1}, 0, -30, 220, 60),
                                   ui::kTitleSize, ui::kHousePalette.text_002);
    score.alignment = ws::TextAnchor::MiddleLeft;
    b.centerT->alignment = ws::TextAnchor::MiddleLeft;
    scoreBlock.add_component<ws::Animator>(pop_controller("ScoreUp", 0.2f, Curve{{0.0f, 1.0f}}, bump(), 1.0f));
    auto& sm = scoreBlock.add_component<ScoreManager>();
    sm.txtScore = &score;
    sm.weight = L::kWeight;

    GameObject& comboBlock = ui::rect(game, "Combo", ui::anchored({0, 1}, 24, -116, 220, 70));
    kit::caption(comboBlock, "ComboLabel", "Combo", ui::anchored({0, 1}, 0, 0, 220, 26), ui::kSmallSize).alignment =
        ws::TextAnchor::MiddleLeft;
    ws::Text& combo = kit::caption(comboBlock, "txtCombo", "0", ui::anchored({0, 1}, 0, -26, 220, 44),
                                   ui::kHeadingSize);
    combo.alignment = ws::TextAnchor::MiddleLeft;
    comboBlock.add_component<ws::Animator>(pop_controller("ComboUp", 0.2f, Curve{{0.0f, 1.0f}}, bump(), 1.0f));
    comboBlock.add_component<ComboManager>().txtCombo = &combo;

    // The round's number over the clock of its time left.
    GameObject& clock = ui::rect(game, "RoundClock", ui::top(94, 260, 70));
    b.round = &kit::caption(clock, "Caption", "Round 1", ui::top(0, 260, 24), ui::kSmallSize);
    b.clock = &kit::caption(clock, "TimeText", "0:00", ui::top(22, 260, 48), ui::kHeadingSize,
                            ui::kHousePalette.text_002);

    kit::caption(game, "Hint", punch_hint(world), ui::anchored({0.5f, 0}, 0, 6, 900, 26), ui::kSmallSize);
    return b;
}

struct Words {
    ws::Text* grade = nullptr;
    ws::Text* levelChange = nullptr;
    ws::Text* leaving = nullptr;
};
struct ResultCard {
    Result_Score* score = nullptr;
    Words words;
};

// The result card of the "Next" panel: the grade and the level's change,
// the five verdict counts on the left, score, longest combo and coins on
// the right, Next below with the countdown.
ResultCard build_result(ui::SportPanels& trio) {
    GameObject& card = trio.next->game_object().transform().parent()->game_object();
    card.get_component<ws::RectTransform>()->set_size({680, 640});
    trio.next->game_object().get_component<ws::RectTransform>()->set_anchored_position({0, -220});
    trio.next_title->game_object().get_component<ws::RectTransform>()->set_size({620, 60});
    trio.next_title->text = "Round over";
    trio.next_message->game_object().set_active(false);

    GameObject& result = ui::rect(card, "Result", ui::fill());
    auto& rs = card.add_component<Result_Score>();
    rs.goUl = &result;
    for (std::size_t i = 0; i < rs.txtCount.size(); ++i) {
        const float y = 150.0f - 52.0f * static_cast<float>(i);
        kit::caption(result, std::string("Word") + std::to_string(i), names::kVerdictWords[i],
                     ui::centered(-200, y, 180, 44), ui::kBodySize)
            .alignment = ws::TextAnchor::MiddleLeft;
        rs.txtCount[i] = &kit::caption(result, "txtCount" + std::to_string(i), "0", ui::centered(-60, y, 100, 44),
                                       ui::kHeadingSize, ui::kHousePalette.text_002);
    }
    const auto stat = [&result](const char* name, const char* caption, float y) {
        kit::caption(result, std::string(name) + "Label", caption, ui::centered(160, y + 40, 280, 30), ui::kSmallSize);
        return &kit::caption(result, name, "0", ui::centered(160, y, 280, 52), ui::kHeadingSize,
                             ui::kHousePalette.text_002);
    };
    rs.txtScore = stat("txtScore", "Score", 110);
    rs.txtMaxCombo = stat("txtMaxCombo", "Max combo", 10);
    rs.txtCoin = stat("txtCoin", "Coins", -90);
    result.set_active(false);
    // The grade and the level's change in a row under the title; the
    // countdown to the home menu beside Next.
    Words w;
    w.grade = &kit::caption(card, "txtGrade", "", ui::centered(-150, 212, 260, 44), ui::kHeadingSize,
                            ui::kHousePalette.text_002);
    w.levelChange = &kit::caption(card, "txtLevelChange", "", ui::centered(150, 212, 320, 34), ui::kBodySize);
    w.leaving = &kit::caption(card, "txtLeaving", "", ui::centered(220, -220, 200, 30), ui::kSmallSize);
    return {&rs, w};
}

} // namespace

// ---------------------------------------------------------------- 7. the scene

void build_boxing_p2(ws::World& world) {
    register_boxing_sprites(world);
    build_boxing_venue(world);
    // Spectators on the near rows of the three stands the camera sees, the
    // hall's murmur, and the big moments' feedback.
    kit::add_crowd(world, {.centre = {0.0f, -1.0f, 7.75f}, .yaw = 180.0f, .width = 15.6f, .rows = 6,
                           .row_depth = L::kStandStep, .row_rise = L::kStandRise, .seed = 1, .steps = false});
    for (const float side : {-1.0f, 1.0f}) {
        kit::add_crowd(world, {.centre = {7.75f * side, -1.0f, 0.0f}, .yaw = -90.0f * side, .width = 15.6f, .rows = 6,
                               .row_depth = L::kStandStep, .row_rise = L::kStandRise, .seed = side > 0 ? 3u : 2u, .steps = false,
                               .voice = false});
    }
    kit::add_ambience(world, kit::kAmbienceCrowd);
    kit::add_feedback(world);
    build_camera(world);

    GameObject& shell = world.create_object("UI_Manager");
    auto& shellManager = shell.add_component<UI_Manager>();
    GameObject& ads = world.create_object("orrinAds");
    auto& check = ads.add_component<orrinAds>();
    check.PlayVideoCount = AdSettings::current().PlayVideoCount;
    check.PlayRewardedCount = AdSettings::current().PlayRewardedCount;
    check.RewardText = orrinAds::kDefaultRewardText;

    // The controller first: the round clock takes StartTime from it when
    // it starts, so it must start after the controller has set it.
    GameObject& manager = world.create_object(names::kPlayerManager);
    manager.add_component<ws::AudioSource>();
    auto& bc = manager.add_component<Boxing_Controller>();
    GameObject& clockObject = world.create_object(names::kTimer);
    auto& clock = clockObject.add_component<Timer>();

    const kit::Figure boxer = build_boxer(world);
    keep_face_in_view(boxer, build_opponent(world));

    GameObject& canvas = ui::canvas(world);
    ui::SportPanels trio = ui::sport_panels(canvas, "Round over");
    const kit::Hud hud = kit::hud(*trio.game, {.level_name = "txtLevel"});
    const Board board = build_board(world, *trio.game);
    build_lane(world, *trio.game);
    const ResultCard result = build_result(trio);
    bc.txtGrade = result.words.grade;
    bc.txtLevelChange = result.words.levelChange;
    bc.txtLeaving = result.words.leaving;
    bc.txtRound = board.round;
    bc.txtRoundOver = trio.next_title;
    trio.quit->transform().set_as_last_sibling(); // the confirmation draws and takes touches above the result
    Watch_Controller& wc = kit::watch_controller_with_overlay(world, canvas);

    // The panel switch follows goNext: the game panel while the round runs,
    // the result between rounds.
    auto& mm = world.create_object("MenuManager").add_component<MenuManager4>();
    mm.CurrentMenu = {trio.game->get_component<Menu>(), trio.next_panel->get_component<Menu>()};

    for (ws::Button* b : {trio.menu, trio.yes, trio.no, trio.next}) ui::click_sound(*b);
    trio.menu->add_listener("Boxing_Controller.GoQuitMenu", [&bc] { bc.GoQuitMenu(); });
    trio.no->add_listener("Boxing_Controller.ReGameMenu", [&bc] { bc.ReGameMenu(); });
    trio.yes->add_listener("UI_Manager.Main_Menu", [&shellManager] { shellManager.Main_Menu(); });
    trio.next->add_listener("Boxing_Controller.GONext", [&bc] { bc.GONext(); });

    clock.TimeText = board.clock;

    // The controller's scene values.
    bc.GetTime = L::kGetTime;
    bc.WCO = &wc.game_object();
    bc.TW = &clockObject;
    bc.Game = trio.game;
    bc.Quit = trio.quit;
    bc.Next = trio.next_panel;
    bc.CenterT = board.centerT;
    bc.txtLevel = hud.level;
    bc.Meter.show_on(hud.activity);
    bc.BGM_Boxing = ui::clip(world, "Audio/BGM_Boxing");
    bc.SFX_Boxing_Bell = ui::clip(world, "Audio/SFX_Boxing_Bell");
}

void register_boxing_scenes(ws::World& world) {
    world.scenes().add(scene_names::kBoxing, build_boxing_p2);
    ws::Resources& r = world.resources();
    for (int kind = 1; kind <= punch::kKinds; ++kind) {
        r.add_template(names::kNoteTemplates[static_cast<std::size_t>(kind - 1)],
                       [kind](ws::World& w) -> GameObject& { return build_note(w, kind); });
    }
    r.add_template(names::kDustEffect, [](ws::World& w) -> GameObject& { return build_dust(w); });
    r.add_template(names::kSparksEffect, [](ws::World& w) -> GameObject& { return build_sparks(w); });
}

} // namespace scenes
