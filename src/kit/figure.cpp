/*
 * Assembles a person from primitive shapes hung on bare joint objects, then ties an animator's
 * tracks to those joints. humanoid() builds legs, hips, neck, face and arms in that order, filling
 * a Figure with pointers to the joints as it goes, and the track bindings at the end read those
 * pointers. Shapes give the body its look while joints carry the motion, so a turned joint takes
 * along everything hung below it. see_through() later works on whatever meshes are under the
 * finished root.
 */
#include "src/kit/figure.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/pose_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "src/kit/Face.h"
#include "src/kit/GroundShadow.h"
#include "src/kit/world_builders.h"

namespace kit {

namespace {

using ws::Primitive;
using ws::Transform;
using ws::Vector3;
using Channel = ws::PoseDriver::Channel;
using Mode = ws::PoseDriver::Mode;

// Has a place but no shape, so a limb can turn about this point while its pieces sit off centre
// below it.
ws::GameObject& joint(ws::World& world, const std::string& name, Vector3 local, Transform& parent) {
    ws::GameObject& o = world.create_object(name, &parent);
    o.transform().set_local_position(local);
    return o;
}

// Eyes, brows and a mouth of three pieces on the front of the head (+z),
// driven by the Face on the neck.
Face& build_face(ws::World& world, ws::GameObject& neck, const FigureLook& look, float k, const std::string& name) {
    Transform& n = neck.transform();
    Face& face = neck.add_component<Face>();
    face.scale = k;
    // Each face blinks on its own beat, from its name (no draw from the game's random source).
    unsigned beat = 0;
    // Unsigned arithmetic wraps on long names, which is harmless here, and the cast gives the same
    // beat whether char is signed or not. The remainder keeps the phase below one blink period:
    // "Ab" gives 65 * 31 + 98 = 2113, remainder 76, so 76/97 of kBlinkEvery.
    for (const char c : name) beat = beat * 31u + static_cast<unsigned char>(c);
    face.blink_phase = static_cast<float>(beat % 97u) / 97.0f * Face::kBlinkEvery;
    const ws::Color eye = look.eyes;
    // An alpha of 0 means no colour was given; the lips are then the skin taken 60% of the way to
    // a dark red.
    const ws::Color lips =
        look.lips.a > 0.0f ? look.lips : ws::Color::lerp(look.skin, ws::Color::rgb8(140, 40, 50), 0.6f);
    const ws::Color brow = look.brows.a > 0.0f ? look.brows : ws::Color::lerp(look.hair, ws::Color::black(), 0.3f);
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? 0.042f : -0.042f) * k;
        ws::GameObject& e = build::shape(world, side == 0 ? "Eye_L" : "Eye_R", Primitive::Sphere, eye,
                                         Vector3{x, 0.195f * k, 0.098f * k}, Vector3{0.032f, 0.036f, 0.02f} * k, n);
        ws::GameObject& b = build::shape(world, side == 0 ? "Brow_L" : "Brow_R", Primitive::Box, brow,
                                         Vector3{x, 0.235f * k, 0.1f * k}, Vector3{0.046f, 0.011f, 0.012f} * k, n);
        ws::GameObject& c = build::shape(world, side == 0 ? "Mouth_L" : "Mouth_R", Primitive::Box, lips,
                                         Vector3{(side == 0 ? 0.026f : -0.026f) * k, 0.142f * k, 0.1f * k},
                                         Vector3{0.022f, 0.009f, 0.012f} * k, n);
        // Eyes, brows and corners share the index, so one entry number means the same side in all
        // three arrays.
        face.eyes[static_cast<size_t>(side)] = &e.transform();
        face.brows[static_cast<size_t>(side)] = &b.transform();
        face.corners[static_cast<size_t>(side)] = &c.transform();
    }
    // The middle piece reaches 0.017 to each side and the corner pieces begin at 0.015, so the
    // three overlap slightly and read as one mouth at rest.
    face.mouth = &build::shape(world, "Mouth", Primitive::Box, lips, Vector3{0.0f, 0.138f * k, 0.102f * k},
                               Vector3{0.034f, 0.010f, 0.012f} * k, n)
                      .transform();
    return face;
}

} // namespace

Figure humanoid(ws::World& world, const std::string& name, const FigureLook& look,
                std::shared_ptr<const ws::AnimatorController> controller, Transform* parent) {
    // Proportions of a 1.8 m adult; `k` scales them to the look's height.
    const float k = look.height / 1.8f;
    // Colours the upper arm and shoulder ball only; the elbow and forearm are skin either way, so
    // sleeves are short.
    const ws::Color arm = look.sleeves ? look.shirt : look.skin;
    const ws::Color thigh = look.bare_legs ? look.skin : look.trousers;
    Figure f;
    ws::GameObject& root = world.create_object(name, parent);
    f.root = &root;
    Transform& r = root.transform();

    // Legs hang from the root, not the hips, so a lean, turn or hop of the upper body leaves them
    // where they are. The joint is 0.86 up and the shoe's underside 0.83 + 0.035 below it, which
    // puts the sole about level with the root's origin.
    for (const float side : {-1.0f, 1.0f}) {
        ws::GameObject& leg = joint(world, side < 0 ? "Leg_L" : "Leg_R", {0.11f * side * k, 0.86f * k, 0}, r);
        build::shape(world, "Thigh", Primitive::Capsule, thigh, {0, -0.42f * k, 0},
                     Vector3{0.14f, 0.43f, 0.14f} * k, leg.transform());
        build::shape(world, "Shoe", Primitive::Box, look.shoes, {0, -0.83f * k, 0.05f * k},
                     Vector3{0.11f, 0.07f, 0.24f} * k, leg.transform());
        // The hip's ball: the thigh turns inside it, no gap under the pelvis.
        build::shape(world, "HipJoint", Primitive::Sphere, thigh, {0, -0.02f * k, 0}, Vector3::one() * (0.15f * k),
                     leg.transform());
        (side < 0 ? f.leg_l : f.leg_r) = &leg.transform();
    }

    ws::GameObject& hips = joint(world, "Hips", {0, 0.9f * k, 0}, r);
    Transform& h = hips.transform();
    f.hips = &h;
    build::shape(world, "Pelvis", Primitive::Box, look.trousers, {0, -0.02f * k, 0}, Vector3{0.34f, 0.2f, 0.22f} * k, h);
    build::shape(world, "Torso", Primitive::Capsule, look.shirt, {0, 0.33f * k, 0}, Vector3{0.36f, 0.3f, 0.24f} * k, h);
    // Heights add up along the chain: 0.9 for the hips, 0.62 for the neck and 0.18 for the head
    // put the head's centre at 1.70 on a 1.8 m figure.
    ws::GameObject& neck = joint(world, "Neck", {0, 0.62f * k, 0}, h);
    f.neck = &neck.transform();
    build::shape(world, "NeckPiece", Primitive::Cylinder, look.skin, {0, 0.02f * k, 0},
                 Vector3{0.09f, 0.07f, 0.09f} * k, neck.transform());
    ws::GameObject& head = build::shape(world, "Head", Primitive::Sphere, look.skin, {0, 0.18f * k, 0},
                                        Vector3::one() * (0.23f * k), neck.transform());
    f.head = &head.transform();
    build::shape(world, "Hair", Primitive::Sphere, look.hair, {0, 0.24f * k, -0.02f * k},
                 Vector3{0.24f, 0.16f, 0.24f} * k, neck.transform());
    f.face = &build_face(world, neck, look, k, name);

    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        // Shoulder, elbow and hand are nested, so a shoulder turn swings the whole arm and an
        // elbow turn only the forearm and hand. At rest the hand is at 0.9 + 0.55 - 0.3 - 0.3 =
        // 0.85.
        ws::GameObject& shoulder = joint(world, right ? "Shoulder_R" : "Shoulder_L", {0.24f * side * k, 0.55f * k, 0}, h);
        build::shape(world, "UpperArm", Primitive::Capsule, arm, {0, -0.15f * k, 0}, Vector3{0.08f, 0.16f, 0.08f} * k,
                     shoulder.transform());
        // Rounded shoulder: the arm swings inside it without opening a gap.
        build::shape(world, "ShoulderJoint", Primitive::Sphere, arm, {}, Vector3::one() * (0.1f * k),
                     shoulder.transform());
        ws::GameObject& elbow = joint(world, right ? "Elbow_R" : "Elbow_L", {0, -0.3f * k, 0}, shoulder.transform());
        build::shape(world, "ElbowJoint", Primitive::Sphere, look.skin, {}, Vector3::one() * (0.075f * k),
                     elbow.transform());
        build::shape(world, "Forearm", Primitive::Capsule, look.skin, {0, -0.14f * k, 0},
                     Vector3{0.07f, 0.15f, 0.07f} * k, elbow.transform());
        ws::GameObject& hand = joint(world, right ? "Hand_R" : "Hand_L", {0, -0.3f * k, 0}, elbow.transform());
        build::shape(world, "Fist", Primitive::Sphere, look.skin, {}, Vector3::one() * (0.08f * k), hand.transform());
        (right ? f.shoulder_r : f.shoulder_l) = &shoulder.transform();
        (right ? f.elbow_r : f.elbow_l) = &elbow.transform();
        (right ? f.hand_r : f.hand_l) = &hand.transform();
    }

    // The body is complete by now; only the animator and pose pointers stay null.
    if (!controller) return f;
    ws::Animator& animator = root.add_component<ws::Animator>(std::move(controller));
    ws::PoseDriver& driver = root.add_component<ws::PoseDriver>();
    driver.animator = &animator;
    driver.follow_time = kPoseFollowTime;
    // Searches below the part at each call, so a bat hung on the hand after this function returns
    // can still count. A collider on the right hand makes the right elbow, right shoulder and hips
    // exact too, but not the left arm.
    driver.follows_exactly = [](const Transform& part) {
        return part.game_object().get_component_in_children<ws::Collider>(true) != nullptr;
    };
    // Offset mode adds each track to the rest pose, so the joints must already stand in their rest
    // places when bound.
    const auto bind = [&driver](const char* track, Transform& part, Channel channel) {
        driver.bind(track, part, channel, Mode::Offset);
    };
    bind(pose::kArmRPitch, *f.shoulder_r, Channel::AngleX);
    bind(pose::kArmRYaw, *f.shoulder_r, Channel::AngleY);
    bind(pose::kArmRRoll, *f.shoulder_r, Channel::AngleZ);
    bind(pose::kArmLPitch, *f.shoulder_l, Channel::AngleX);
    bind(pose::kArmLYaw, *f.shoulder_l, Channel::AngleY);
    bind(pose::kArmLRoll, *f.shoulder_l, Channel::AngleZ);
    bind(pose::kElbowR, *f.elbow_r, Channel::AngleX);
    bind(pose::kElbowL, *f.elbow_l, Channel::AngleX);
    // Four tracks share the hips: three angles on separate axes, and the hop on height. The hop is
    // bound without the figure's scale, so the same track value means the same metres for a child
    // and an adult.
    bind(pose::kHipsYaw, h, Channel::AngleY);
    bind(pose::kLean, h, Channel::AngleX);
    bind(pose::kSide, h, Channel::AngleZ);
    bind(pose::kLegL, *f.leg_l, Channel::AngleX);
    bind(pose::kLegR, *f.leg_r, Channel::AngleX);
    // Bound to the neck rather than the head, so the hair and face nod along.
    bind(pose::kHeadPitch, *f.neck, Channel::AngleX);
    bind(pose::kHop, h, Channel::PositionY);
    f.animator = &animator;
    f.pose = &driver;
    return f;
}

void see_through(const Figure& figure, float alpha) {
    if (!figure.root) return;
    // Below 1, the group runs from 1 to 1000000, never the 0 that solid figures get: id 2000005
    // gives 6. Ids exactly a million apart would share a group.
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    // One group per figure, from its object: two see-through figures blend
    // each on its own.
    const int group = a < 1.0f ? static_cast<int>(figure.root->id() % 1000000u) + 1 : 0;
    // Covers what hangs under the root at this moment, held things included; a piece added later
    // keeps its own alpha until the next call.
    for (ws::MeshRenderer* m : figure.root->get_components_in_children<ws::MeshRenderer>(true)) {
        // Looks only at the mesh's direct parent, so a shadow's mesh must sit right under the
        // object with the GroundShadow.
        const ws::Transform* holder = m->transform().parent();
        if (holder && holder->game_object().get_component<GroundShadow>()) continue; // the shadow stays as it is
        // Replaces the alpha instead of multiplying it, so repeated calls do not add up, but a
        // piece with an alpha of its own loses it.
        m->color.a = a;
        m->blend_group = group;
    }
}

} // namespace kit
