#include "src/sports/tennis/TennisPoses.h"

#include <initializer_list>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "src/kit/figure.h"
#include "src/sports/tennis/Tennis_Player.h"

namespace scenes {

namespace {

// The whole figure at one moment (degrees, the hop in metres; figure.h says
// which way each track turns).
struct Pose {
    float arm_r_pitch = 0, arm_r_yaw = 0, arm_r_roll = 0, elbow_r = 0;
    float arm_l_pitch = 0, arm_l_yaw = 0, arm_l_roll = 0, elbow_l = 0;
    float hips_yaw = 0, lean = 0, side = 0;
    float leg_l = 0, leg_r = 0, head_pitch = 0, hop = 0;
};

struct Key {
    float time;
    Pose pose;
};

// One curve per track through the keys.
ws::AnimatorState& keyed_state(ws::AnimatorController& c, const std::string& name, float length, bool loop,
                               std::initializer_list<Key> keys) {
    ws::AnimatorState& state = c.add_state(name, length, loop);
    const auto track = [&](const char* track_name, float Pose::* field) {
        std::vector<ws::Keyframe> k;
        k.reserve(keys.size());
        for (const Key& key : keys) k.push_back({key.time, key.pose.*field});
        state.with_pose(track_name, ws::Curve(std::move(k)));
    };
    namespace p = kit::pose;
    track(p::kArmRPitch, &Pose::arm_r_pitch);
    track(p::kArmRYaw, &Pose::arm_r_yaw);
    track(p::kArmRRoll, &Pose::arm_r_roll);
    track(p::kElbowR, &Pose::elbow_r);
    track(p::kArmLPitch, &Pose::arm_l_pitch);
    track(p::kArmLYaw, &Pose::arm_l_yaw);
    track(p::kArmLRoll, &Pose::arm_l_roll);
    track(p::kElbowL, &Pose::elbow_l);
    track(p::kHipsYaw, &Pose::hips_yaw);
    track(p::kLean, &Pose::lean);
    track(p::kSide, &Pose::side);
    track(p::kLegL, &Pose::leg_l);
    track(p::kLegR, &Pose::leg_r);
    track(p::kHeadPitch, &Pose::head_pitch);
    track(p::kHop, &Pose::hop);
    return state;
}

Pose legs(Pose p, float left, float right, float hop) {
    p.leg_l = left;
    p.leg_r = right;
    p.hop = hop;
    return p;
}

// Ready: knees soft, the racket in front at the waist, the other hand at its throat.
constexpr Pose kReady{.arm_r_pitch = -55, .arm_r_yaw = 30, .elbow_r = -35, .arm_l_pitch = -40, .arm_l_yaw = 35,
                      .elbow_l = -55, .lean = 10, .leg_l = -6, .leg_r = 6, .head_pitch = 6, .hop = -0.03f};

// Forehand: the shoulders turned, the racket back at shoulder height, the
// free arm pointing across at the ball, the weight on the back foot.
constexpr Pose kForeBack{.arm_r_pitch = -75, .arm_r_yaw = 115, .elbow_r = -25, .arm_l_pitch = -80, .arm_l_yaw = 45,
                         .elbow_l = -10, .hips_yaw = 35, .lean = 8, .side = -4, .leg_l = -16, .leg_r = 12,
                         .head_pitch = 8, .hop = -0.05f};
// The racket meets the ball in front, the arm long, the hips squared.
constexpr Pose kForeContact{.arm_r_pitch = -88, .arm_r_yaw = 0, .elbow_r = -8, .arm_l_pitch = -40, .arm_l_yaw = -10,
                            .elbow_l = -45, .hips_yaw = 0, .lean = 14, .side = 3, .leg_l = -14, .leg_r = 8,
                            .head_pitch = 12, .hop = -0.02f};
// Over the other shoulder, the hips past square, the back foot coming through.
constexpr Pose kForeThrough{.arm_r_pitch = -125, .arm_r_yaw = -70, .elbow_r = -75, .arm_l_pitch = -15,
                            .arm_l_yaw = -30, .elbow_l = -60, .hips_yaw = -35, .lean = 12, .side = 5, .leg_l = -10,
                            .leg_r = -6, .head_pitch = 8, .hop = 0.0f};

// Backhand: the racket back on the free side, both hands near, the back to the net.
constexpr Pose kBackBack{.arm_r_pitch = -70, .arm_r_yaw = -120, .elbow_r = -30, .arm_l_pitch = -50, .arm_l_yaw = -15,
                         .elbow_l = -80, .hips_yaw = -45, .lean = 8, .side = 4, .leg_l = 12, .leg_r = -16,
                         .head_pitch = 8, .hop = -0.05f};
constexpr Pose kBackContact{.arm_r_pitch = -88, .arm_r_yaw = -5, .elbow_r = -8, .arm_l_pitch = -20, .arm_l_yaw = -30,
                            .elbow_l = -20, .hips_yaw = -5, .lean = 14, .side = -2, .leg_l = 8, .leg_r = -14,
                            .head_pitch = 12, .hop = -0.02f};
// The racket high on the hitting side, the free arm thrown back to balance.
constexpr Pose kBackThrough{.arm_r_pitch = -115, .arm_r_yaw = 75, .elbow_r = -30, .arm_l_pitch = 35, .arm_l_yaw = -40,
                            .elbow_l = -10, .hips_yaw = 25, .lean = 10, .side = -4, .leg_l = -4, .leg_r = -10,
                            .head_pitch = 8, .hop = 0.0f};

// Overhead: the trophy pose (the racket dropped behind the head, the free
// arm pointing up at the ball, the back arched), the hit at full stretch
// above the head, and the racket swept down past the other hip.
constexpr Pose kTrophy{.arm_r_pitch = -170, .arm_r_yaw = 20, .elbow_r = -110, .arm_l_pitch = -165, .arm_l_yaw = 10,
                       .elbow_l = 0, .hips_yaw = 30, .lean = -10, .side = -5, .leg_l = -12, .leg_r = 14,
                       .head_pitch = -20, .hop = -0.06f};
constexpr Pose kOverContact{.arm_r_pitch = -160, .arm_r_yaw = 10, .elbow_r = -5, .arm_l_pitch = -80, .arm_l_yaw = 20,
                            .elbow_l = -60, .hips_yaw = 0, .lean = 8, .leg_l = -8, .leg_r = 6, .head_pitch = -10,
                            .hop = 0.06f};
constexpr Pose kOverThrough{.arm_r_pitch = -20, .arm_r_yaw = -40, .elbow_r = -30, .arm_l_pitch = -30, .arm_l_yaw = 20,
                            .elbow_l = -70, .hips_yaw = -25, .lean = 25, .side = 4, .leg_l = -14, .leg_r = -4,
                            .head_pitch = 15, .hop = -0.03f};
// Before a serve: side on, the ball in the low free hand, the racket resting forward.
constexpr Pose kServeStance{.arm_r_pitch = -40, .arm_r_yaw = 40, .elbow_r = -40, .arm_l_pitch = -50, .arm_l_yaw = 25,
                            .elbow_l = -30, .hips_yaw = 25, .lean = 4, .leg_l = -12, .leg_r = 10, .head_pitch = 4,
                            .hop = -0.02f};

// Running: the racket carried on the stroke's side, the free arm pumping
// against the left leg, the body bouncing on each stride.
Pose run(const Pose& carry, float stride, float pump) {
    Pose p = carry;
    p.arm_l_pitch = pump;
    p.arm_l_yaw = 0;
    p.elbow_l = -75;
    p.lean = 14;
    p.leg_l = -stride;
    p.leg_r = stride;
    return p;
}

void moving_states(ws::AnimatorController& c, const char* suffix, const Pose& carry) {
    const std::string s = suffix;
    // A side shuffle with the racket already back.
    keyed_state(c, "Step" + s, 0.4f, true,
                {{0.0f, legs(carry, -15, 15, -0.06f)},
                 {0.1f, legs(carry, 0, 0, -0.02f)},
                 {0.2f, legs(carry, 15, -15, -0.06f)},
                 {0.3f, legs(carry, 0, 0, -0.02f)},
                 {0.4f, legs(carry, -15, 15, -0.06f)}});
    Pose racket = carry;
    racket.arm_r_pitch = -45;
    racket.arm_r_yaw = carry.arm_r_yaw * 0.5f;
    racket.elbow_r = -50;
    racket.hips_yaw = carry.hips_yaw * 0.4f;
    Pose a = run(racket, 35, 35);
    Pose b = run(racket, -35, -45);
    a.hips_yaw += 8;
    b.hips_yaw -= 8;
    a.hop = b.hop = -0.05f;
    Pose mid_a = run(racket, 0, -5);
    Pose mid_b = mid_a;
    mid_a.hop = mid_b.hop = 0.03f;
    keyed_state(c, "Run" + s, 0.4f, true,
                {{0.0f, a}, {0.1f, mid_a}, {0.2f, b}, {0.3f, mid_b}, {0.4f, a}});
}

// A ground stroke: back, through the ball at `hit`, the follow-through held a
// moment, then the recovery to ready by the end.
void stroke(ws::AnimatorController& c, const std::string& name, const SwingStates& s, const Pose& back,
            const Pose& contact, const Pose& through) {
    const float hit = s.contact_seconds;
    const float end = s.stroke_seconds;
    const float span = end - hit;
    if (hit > 0.0f) {
        keyed_state(c, name, end, false,
                    {{0.0f, back}, {hit, contact}, {hit + 0.22f * span, through}, {hit + 0.45f * span, through},
                     {end - 0.05f, kReady}});
    } else {
        // The ball has already gone: the racket comes through from the carry
        // (the chase states hold it back) and follows the ball.
        keyed_state(c, name, end, false,
                    {{0.0f, contact}, {0.3f * span, through}, {0.5f * span, through}, {end - 0.05f, kReady}});
    }
}

} // namespace

std::shared_ptr<const ws::AnimatorController> character_controller(const std::string& name, const SwingStates& s) {
    auto c = std::make_shared<ws::AnimatorController>();
    c->name = name;
    c->add_int("Tai");
    c->add_int("Prep");
    c->add_bool("Through");

    // Ready, with a small bounce on the toes.
    Pose low = kReady;
    low.hop = -0.05f;
    keyed_state(*c, "Idle", 0.8f, true, {{0.0f, kReady}, {0.4f, low}, {0.8f, kReady}});
    // The racket taken back while the ball comes.
    keyed_state(*c, "PrepForehand", 0.35f, false, {{0.0f, kReady}, {0.35f, kForeBack}});
    keyed_state(*c, "PrepBackhand", 0.35f, false, {{0.0f, kReady}, {0.35f, kBackBack}});
    moving_states(*c, "Forehand", kForeBack);
    moving_states(*c, "Backhand", kBackBack);

    stroke(*c, "Forehand", s, kForeBack, kForeContact, kForeThrough);
    stroke(*c, "Backhand", s, kBackBack, kBackContact, kBackThrough);
    if (s.serves) {
        // The toss: the free arm rises as the racket drops behind the head,
        // the knees dip, then the reach up to the ball and down through it.
        constexpr float kHit = 1.0f;
        keyed_state(*c, "Serve", 1.8f, false,
                    {{0.0f, kReady},
                     {0.25f, kServeStance},
                     {0.75f, kTrophy},
                     {kHit, kOverContact},
                     {kHit + 0.2f, kOverThrough},
                     {kHit + 0.35f, kOverThrough},
                     {1.75f, kReady}});
    } else {
        stroke(*c, "Smash", s, kTrophy, kOverContact, kOverThrough);
    }
    c->default_state = "Idle";

    // Strokes start whatever the figure is doing; standing and moving wait
    // for a stroke's follow-through. "Tai" 1 and 3 lead to a backhand, 2 and 4
    // to a forehand, for both characters.
    constexpr float kBlend = 0.08f;
    constexpr float kStrokeBlend = 0.05f;
    for (int v : s.forehand) c->add_any_state_transition("Forehand", kStrokeBlend).when_equals("Tai", static_cast<float>(v));
    for (int v : s.backhand) c->add_any_state_transition("Backhand", kStrokeBlend).when_equals("Tai", static_cast<float>(v));
    c->add_any_state_transition(s.serves ? "Serve" : "Smash", kStrokeBlend)
        .when_equals("Tai", static_cast<float>(s.overhead));
    const auto when = [&](const std::string& state, int tai) -> ws::AnimatorTransition& {
        return c->add_any_state_transition(state, kBlend)
            .when_equals("Tai", static_cast<float>(tai))
            .when_false("Through");
    };
    using P = Tennis_Player;
    when("Idle", P::kTaiStand).when_equals("Prep", static_cast<float>(kPrepNone));
    when("PrepForehand", P::kTaiStand).when_equals("Prep", static_cast<float>(kPrepForehand));
    when("PrepBackhand", P::kTaiStand).when_equals("Prep", static_cast<float>(kPrepBackhand));
    when("StepBackhand", P::kTaiStepSmallerX);
    when("StepForehand", P::kTaiStepLargerX);
    when("RunBackhand", P::kTaiRunSmallerX);
    when("RunForehand", P::kTaiRunLargerX);
    return c;
}

} // namespace scenes
