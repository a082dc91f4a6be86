#pragma once
// AnimatorController: the state machine an Animator runs, given as scene
// data. Named parameters, states (a clip length, looping, a pose the
// renderer reads) and transitions on parameter conditions. One controller is
// shared by every animator that uses it: hold it as
// std::shared_ptr<const AnimatorController>.
//
// Building one reads like the scene's animator window:
//   AnimatorController c;
//   c.add_bool("IsOpen");
//   c.add_state("Closed", 0.3f).pose["alpha"] = 0.0f;
//   c.add_state("Open", 0.3f).pose["alpha"] = 1.0f;
//   c.add_transition("Closed", "Open", 0.3f).when_true("IsOpen");
//   c.add_transition("Open", "Closed", 0.3f).when_false("IsOpen");
// The references add_* return stay valid only until the next add_* call.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/curve.h"

namespace ws {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float default_value = 0.0f; // bools and triggers: 0 or 1
};

enum class ConditionMode {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // int or float above the threshold
    Less,     // int or float below the threshold
    Equals,   // int (or float) equal to the threshold
    NotEqual, // int (or float) not equal to the threshold
};

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f; // seconds of the state's clip; an empty state lasts 1 s
    bool loop = false;
    // Clips the state plays at once (a blend of motions plays several); 0
    // for a state without a clip.
    int clip_count = 1;
    float speed = 1.0f;
    // Values the renderer reads, over the state's time in seconds (looped
    // with the clip when it loops). A constant is a one-key curve.
    std::map<std::string, Curve, std::less<>> pose;

    AnimatorState& with_pose(const std::string& name, Curve curve) {
        pose[name] = std::move(curve);
        return *this;
    }
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions; // all must hold
    float duration = 0.25f;                    // seconds of the blend
    // Normalised time of the source state before which the transition may
    // not start. On a looping state below 1 it is met once per loop, at the
    // moment that point of the loop passes.
    std::optional<float> exit_time;
    float offset = 0.0f; // normalised start time in the destination
    // Any-state transitions only: whether it may restart the state it leads to.
    bool can_transition_to_self = false;

    bool from_any_state() const { return from.empty(); }

    AnimatorTransition& when_true(const std::string& p) { return when(ConditionMode::If, p); }
    AnimatorTransition& when_false(const std::string& p) { return when(ConditionMode::IfNot, p); }
    AnimatorTransition& when_trigger(const std::string& p) { return when(ConditionMode::If, p); }
    AnimatorTransition& when_greater(const std::string& p, float t) { return when(ConditionMode::Greater, p, t); }
    AnimatorTransition& when_less(const std::string& p, float t) { return when(ConditionMode::Less, p, t); }
    AnimatorTransition& when_equals(const std::string& p, float t) { return when(ConditionMode::Equals, p, t); }
    AnimatorTransition& when_not_equal(const std::string& p, float t) { return when(ConditionMode::NotEqual, p, t); }
    AnimatorTransition& with_exit_time(float normalized) {
        exit_time = normalized;
        return *this;
    }
    AnimatorTransition& when(ConditionMode mode, const std::string& parameter, float threshold = 0.0f) {
        conditions.push_back({mode, parameter, threshold});
        return *this;
    }
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // evaluated in this order
    std::string default_state;                   // empty: the first state

    AnimatorController& add_bool(const std::string& n, bool value = false);
    AnimatorController& add_int(const std::string& n, int value = 0);
    AnimatorController& add_float(const std::string& n, float value = 0.0f);
    AnimatorController& add_trigger(const std::string& n);

    AnimatorState& add_state(const std::string& n, float length = 1.0f, bool loop = false);
    AnimatorTransition& add_transition(const std::string& from, const std::string& to, float duration = 0.25f);
    AnimatorTransition& add_any_state_transition(const std::string& to, float duration = 0.25f);

    // Indexes, -1 when absent.
    int state_index(std::string_view n) const;
    int parameter_index(std::string_view n) const;
    int default_state_index() const;

    // Problems a scene author would want to hear of: unknown states or
    // parameters, conditions that do not fit their parameter's type,
    // transitions that could never wait for anything. Empty when sound.
    std::vector<std::string> validate() const;
};

} // namespace ws
