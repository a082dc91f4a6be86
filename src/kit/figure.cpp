/*
 * Builds a person from primitive shapes hung on empty joint objects, then, if given a controller,
 * ties animation tracks to those joints. Turning a joint swings whatever hangs below it: the hips
 * carry the torso, neck and arms, while the legs hang from the root and stay put when the hips
 * move. The shapes come first because the bindings at the end need the finished joints. The
 * returned struct only points at objects and components the world holds.
 */
#include "src/kit/figure.h"

#include "engine/animation/animator.h"
#include "engine/animation/pose_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "src/kit/world_builders.h"

namespace kit {

namespace {

using ws::Primitive;
using ws::Transform;
using ws::Vector3;
using Channel = ws::PoseDriver::Channel;
using Mode = ws::PoseDriver::Mode;

ws::GameObject& joint(ws::World& world, const std::string& name, Vector3 local, Transform& parent) {
    ws::GameObject& o = world.create_object(name, &parent);
    o.transform().set_local_position(local);
    return o;
}

} // namespace

Figure humanoid(ws::World& world, const std::string& name, const FigureLook& look,
                std::shared_ptr<const ws::AnimatorController> controller, Transform* parent) {
    // Proportions of a 1.8 m adult; `k` scales them to the look's height.
    const float k = look.height / 1.8f;
    // Sleeves colour the upper arms only; the forearms further down take the skin colour either
    // way.
    const ws::Color arm = look.sleeves ? look.shirt : look.skin;
    const ws::Color thigh = look.bare_legs ? look.skin : look.trousers;
    Figure f;
    ws::GameObject& root = world.create_object(name, parent);
    f.root = &root;
    Transform& r = root.transform();

    // `side` mirrors the offset in x. At 1.8 m `k` is 1, so the hip joints sit at x -0.11 and 0.11
    // and 0.86 up, and the shoe centres at 0.86 - 0.83 = 0.03 above the origin.
    for (const float side : {-1.0f, 1.0f}) {
        ws::GameObject& leg = joint(world, side < 0 ? "Leg_L" : "Leg_R", {0.11f * side * k, 0.86f * k, 0}, r);
        build::shape(world, "Thigh", Primitive::Capsule, thigh, {0, -0.42f * k, 0},
                     Vector3{0.14f, 0.43f, 0.14f} * k, leg.transform());
        build::shape(world, "Shoe", Primitive::Box, look.shoes, {0, -0.83f * k, 0.05f * k},
                     Vector3{0.11f, 0.07f, 0.24f} * k, leg.transform());
        (side < 0 ? f.leg_l : f.leg_r) = &leg.transform();
    }

    // Heights add up from joint to joint. At `k` = 1 the hips are at 0.9, the neck at 0.9 + 0.62 =
    // 1.52 and the head's centre at 1.52 + 0.18 = 1.70.
    ws::GameObject& hips = joint(world, "Hips", {0, 0.9f * k, 0}, r);
    Transform& h = hips.transform();
    f.hips = &h;
    build::shape(world, "Pelvis", Primitive::Box, look.trousers, {0, -0.02f * k, 0}, Vector3{0.34f, 0.2f, 0.22f} * k, h);
    build::shape(world, "Torso", Primitive::Capsule, look.shirt, {0, 0.33f * k, 0}, Vector3{0.36f, 0.3f, 0.24f} * k, h);
    ws::GameObject& neck = joint(world, "Neck", {0, 0.62f * k, 0}, h);
    f.neck = &neck.transform();
    ws::GameObject& head = build::shape(world, "Head", Primitive::Sphere, look.skin, {0, 0.18f * k, 0},
                                        Vector3::one() * (0.23f * k), neck.transform());
    f.head = &head.transform();
    // The hair is the head's sibling, so it follows the neck; turning `f.head` alone would leave
    // it behind.
    build::shape(world, "Hair", Primitive::Sphere, look.hair, {0, 0.24f * k, -0.02f * k},
                 Vector3{0.24f, 0.16f, 0.24f} * k, neck.transform());

    for (const float side : {-1.0f, 1.0f}) {
        const bool right = side > 0;
        ws::GameObject& shoulder = joint(world, right ? "Shoulder_R" : "Shoulder_L", {0.24f * side * k, 0.55f * k, 0}, h);
        build::shape(world, "UpperArm", Primitive::Capsule, arm, {0, -0.15f * k, 0}, Vector3{0.08f, 0.16f, 0.08f} * k,
                     shoulder.transform());
        ws::GameObject& elbow = joint(world, right ? "Elbow_R" : "Elbow_L", {0, -0.3f * k, 0}, shoulder.transform());
        build::shape(world, "Forearm", Primitive::Capsule, look.skin, {0, -0.14f * k, 0},
                     Vector3{0.07f, 0.15f, 0.07f} * k, elbow.transform());
        ws::GameObject& hand = joint(world, right ? "Hand_R" : "Hand_L", {0, -0.3f * k, 0}, elbow.transform());
        // The fist has no offset, so anything parented to the hand joint starts from the fist's
        // centre.
        build::shape(world, "Fist", Primitive::Sphere, look.skin, {}, Vector3::one() * (0.08f * k), hand.transform());
        (right ? f.shoulder_r : f.shoulder_l) = &shoulder.transform();
        (right ? f.elbow_r : f.elbow_l) = &elbow.transform();
        (right ? f.hand_r : f.hand_l) = &hand.transform();
    }

    // The test must come before the move below, which empties `controller`. On this path
    // `animator` and `pose` stay null while the joints are filled in.
    if (!controller) return f;
    ws::Animator& animator = root.add_component<ws::Animator>(std::move(controller));
    ws::PoseDriver& driver = root.add_component<ws::PoseDriver>();
    driver.animator = &animator;
    const auto bind = [&driver](const char* track, Transform& part, Channel channel) {
        driver.bind(track, part, channel, Mode::Offset);
    };
    // Each shoulder and the hips take several tracks, one per channel, so no two tracks write the
    // same value of a joint.
    bind(pose::kArmRPitch, *f.shoulder_r, Channel::AngleX);
    bind(pose::kArmRYaw, *f.shoulder_r, Channel::AngleY);
    bind(pose::kArmRRoll, *f.shoulder_r, Channel::AngleZ);
    bind(pose::kArmLPitch, *f.shoulder_l, Channel::AngleX);
    bind(pose::kArmLYaw, *f.shoulder_l, Channel::AngleY);
    bind(pose::kArmLRoll, *f.shoulder_l, Channel::AngleZ);
    bind(pose::kElbowR, *f.elbow_r, Channel::AngleX);
    bind(pose::kElbowL, *f.elbow_l, Channel::AngleX);
    bind(pose::kHipsYaw, h, Channel::AngleY);
    bind(pose::kLean, h, Channel::AngleX);
    bind(pose::kSide, h, Channel::AngleZ);
    bind(pose::kLegL, *f.leg_l, Channel::AngleX);
    bind(pose::kLegR, *f.leg_r, Channel::AngleX);
    bind(pose::kHeadPitch, *f.neck, Channel::AngleX);
    // The hop is not multiplied by `k`, so 0.2 lifts a child's hips as far as an adult's.
    bind(pose::kHop, h, Channel::PositionY);
    f.animator = &animator;
    f.pose = &driver;
    return f;
}

} // namespace kit
