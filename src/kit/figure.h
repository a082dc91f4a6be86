#pragma once
// The one humanoid figure every sport and screen builds its people from:
// legs on hip joints, hips that carry the torso, the head and both arms,
// each arm an upper arm on its shoulder and a forearm on its elbow, with a
// hand at the end to hold a racket, a bat, a club or a glove. It stands on
// its own origin and faces its own +z.
//
// Poses come from the figure's Animator through a PoseDriver: every state of
// the controller may carry these tracks (degrees, added to the rest pose, in
// which the figure stands straight with its arms hanging):
//
//   "arm_r_pitch" "arm_r_yaw" "arm_r_roll"   right shoulder (pitch > 0 swings the arm back)
//   "arm_l_pitch" "arm_l_yaw" "arm_l_roll"   left shoulder
//   "elbow_r" "elbow_l"                      forearm bend (negative bends forward)
//   "hips_yaw" "lean" "side"                 the upper body's turn, forward lean and side lean
//   "leg_l" "leg_r"                          legs about their hip joints
//   "head_pitch"                             the head on its neck (> 0 nods forward)
//   "hop"                                    metres the hips (and all above) rise off the rest height
//
//   kit::Figure f = kit::humanoid(world, "Sam_B_b", look, controller);
//   kit::build::shape(world, "Bat", ws::Primitive::Cylinder, wood, {0, -0.3f, 0}, {...}, f.hand_r);

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace ws {
class Animator;
class AnimatorController;
class GameObject;
class PoseDriver;
class Transform;
class World;
} // namespace ws

namespace kit {

namespace pose {
inline constexpr const char* kArmRPitch = "arm_r_pitch";
inline constexpr const char* kArmRYaw = "arm_r_yaw";
inline constexpr const char* kArmRRoll = "arm_r_roll";
inline constexpr const char* kArmLPitch = "arm_l_pitch";
inline constexpr const char* kArmLYaw = "arm_l_yaw";
inline constexpr const char* kArmLRoll = "arm_l_roll";
inline constexpr const char* kElbowR = "elbow_r";
inline constexpr const char* kElbowL = "elbow_l";
inline constexpr const char* kHipsYaw = "hips_yaw";
inline constexpr const char* kLean = "lean";
inline constexpr const char* kSide = "side";
inline constexpr const char* kLegL = "leg_l";
inline constexpr const char* kLegR = "leg_r";
inline constexpr const char* kHeadPitch = "head_pitch";
inline constexpr const char* kHop = "hop";
} // namespace pose

class Face;

// A character's palette: every colour of the figure comes from here (a
// sport keeps one per character, so its people are told apart at a glance).
struct FigureLook {
    ws::Color skin = ws::Color::rgb8(238, 196, 156);
    ws::Color shirt = ws::Color::rgb8(230, 90, 40);
    ws::Color trousers = ws::Color::rgb8(40, 50, 80);
    ws::Color hair = ws::Color::rgb8(60, 40, 30);
    ws::Color shoes = ws::Color::rgb8(30, 30, 34);
    ws::Color eyes = ws::Color::rgb8(30, 26, 32);
    // Clear: made from the skin (lips) and the hair (brows).
    ws::Color lips = ws::Color::clear();
    ws::Color brows = ws::Color::clear();
    bool sleeves = false;   // arms in the shirt's colour rather than bare
    bool bare_legs = false; // shorts: the thighs in skin colour, the pelvis in the trousers' colour
    float height = 1.8f;  // metres; every part scales with it
};

struct Figure {
    ws::GameObject* root = nullptr;
    ws::Transform* hips = nullptr;
    ws::Transform* neck = nullptr; // carries the head and the hair: hats and ponytails go here
    ws::Transform* head = nullptr;
    Face* face = nullptr; // on the neck: the expression a sport sets (Face.h)
    ws::Transform* shoulder_r = nullptr;
    ws::Transform* shoulder_l = nullptr;
    ws::Transform* elbow_r = nullptr;
    ws::Transform* elbow_l = nullptr;
    ws::Transform* hand_r = nullptr; // at the end of the forearm: things held go here
    ws::Transform* hand_l = nullptr;
    ws::Transform* leg_r = nullptr;
    ws::Transform* leg_l = nullptr;
    ws::Animator* animator = nullptr; // null when built without a controller
    ws::PoseDriver* pose = nullptr;
};

// Skin tones to pick a character's from (crowds take theirs in turn).
inline constexpr ws::Color kSkinTones[] = {
    ws::Color::rgb8(250, 214, 180), ws::Color::rgb8(238, 196, 156), ws::Color::rgb8(214, 160, 118),
    ws::Color::rgb8(176, 120, 82),  ws::Color::rgb8(130, 86, 58),   ws::Color::rgb8(92, 60, 42),
};

// Seconds the figure's parts take to go most of the way to a new pose: a
// state that begins at once still blends in over a few frames. Parts that
// carry a collider (a bat) take their pose exactly, as play needs.
inline constexpr float kPoseFollowTime = 0.045f;

// Builds the figure as `name` (under `parent` if given) with an Animator
// running `controller` and a PoseDriver bound to every track above. Without
// a controller it stands in its rest pose and has neither. Joints are
// rounded (a ball at each shoulder, elbow and hip) so limbs bend without a
// gap, and a neck joins the head to the shoulders.
Figure humanoid(ws::World& world, const std::string& name, const FigureLook& look,
                std::shared_ptr<const ws::AnimatorController> controller, ws::Transform* parent = nullptr);

// Draws the whole figure see-through at `alpha` (1: solid again), as one
// body: the nearest surface shows, its parts inside one another do not. For
// a player seen from behind who would hide what they face.
void see_through(const Figure& figure, float alpha);

} // namespace kit
