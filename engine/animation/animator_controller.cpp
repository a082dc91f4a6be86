/*
 * Fills a controller's lists, finds entries by name and reports mistakes in the result.
 * Transitions and conditions hold names, not indexes, so they can be added before the states or
 * parameters they mention. The lookups search from the front and return the first match or -1.
 * Adding does not reject a bad name; validate finds it afterwards and describes it as text.
 */
#include "engine/animation/animator_controller.h"

namespace ws {

namespace {

// Declaring a name again replaces its type and default in place, so it keeps its index and these
// functions add no duplicates.
AnimatorController& add_parameter(AnimatorController& c, const std::string& name, AnimatorParameterType type,
                                  float value) {
    const int existing = c.parameter_index(name);
    if (existing >= 0) {
        c.parameters[static_cast<size_t>(existing)] = {name, type, value};
    } else {
        c.parameters.push_back({name, type, value});
    }
    return c;
}

const char* type_word(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Only validate applies this rule. The Animator compares plain numbers, so an If condition on an
// int parameter of 3 holds there.
bool condition_fits(ConditionMode mode, AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Trigger: return mode == ConditionMode::If;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float:
        return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    }
    return false;
}

} // namespace

AnimatorController& AnimatorController::add_bool(const std::string& n, bool value) {
    // Defaults of every type are stored as a float; the Animator's rebind turns them back into
    // integers where needed.
    return add_parameter(*this, n, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::add_int(const std::string& n, int value) {
    return add_parameter(*this, n, AnimatorParameterType::Int, static_cast<float>(value));
}

AnimatorController& AnimatorController::add_float(const std::string& n, float value) {
    return add_parameter(*this, n, AnimatorParameterType::Float, value);
}

AnimatorController& AnimatorController::add_trigger(const std::string& n) {
    return add_parameter(*this, n, AnimatorParameterType::Trigger, 0.0f);
}

// Names are not checked for duplicates: state_index returns the first match, so a later state of
// the same name cannot be reached by name.
AnimatorState& AnimatorController::add_state(const std::string& n, float length, bool loop) {
    AnimatorState s;
    s.name = n;
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

// Appending puts the transition behind the earlier ones, which the Animator tests first within the
// same kind, any-state or not.
AnimatorTransition& AnimatorController::add_transition(const std::string& from, const std::string& to,
                                                       float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorController::add_any_state_transition(const std::string& to, float duration) {
    // The empty source name is what from_any_state tests, so add_transition with an empty source
    // does the same.
    return add_transition("", to, duration);
}

int AnimatorController::state_index(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameter_index(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

// With the states Closed and Open, an empty default gives 0 and "Open" gives 1. An unknown name
// gives -1 and does not fall back to the first state, which leaves an Animator without a current
// state.
int AnimatorController::default_state_index() const {
    if (states.empty()) return -1;
    if (default_state.empty()) return 0;
    return state_index(default_state);
}

// Collects all findings instead of stopping at the first, so an author sees them together.
std::vector<std::string> AnimatorController::validate() const {
    std::vector<std::string> problems;
    const std::string who = "Animator controller \"" + name + "\": ";
    if (states.empty()) {
        problems.push_back(who + "has no states");
    }
    if (!default_state.empty() && state_index(default_state) < 0) {
        problems.push_back(who + "default state \"" + default_state + "\" does not exist");
    }
    for (const AnimatorState& s : states) {
        // Zero is accepted, as the Animator treats such a state as over at once.
        if (s.length < 0.0f) problems.push_back(who + "state \"" + s.name + "\" has a negative length");
    }
    for (const AnimatorTransition& t : transitions) {
        const std::string what = who + "transition " + (t.from.empty() ? std::string("Any State") : t.from) +
                                 " -> " + t.to + ": ";
        // The two ends are checked separately, so one transition can add two problems.
        if (!t.from.empty() && state_index(t.from) < 0) problems.push_back(what + "no state \"" + t.from + "\"");
        if (state_index(t.to) < 0) problems.push_back(what + "no state \"" + t.to + "\"");
        // In the Animator an empty condition list holds and a missing exit time counts as passed,
        // so nothing would delay it.
        if (t.conditions.empty() && !t.exit_time) {
            problems.push_back(what + "has neither conditions nor an exit time, so it fires at once");
        }
        for (const AnimatorCondition& c : t.conditions) {
            const int p = parameter_index(c.parameter);
            // The parameter must be found before its type is read, since -1 is no valid index.
            if (p < 0) {
                problems.push_back(what + "no parameter \"" + c.parameter + "\"");
            } else if (!condition_fits(c.mode, parameters[static_cast<size_t>(p)].type)) {
                problems.push_back(what + "condition does not fit the " +
                                   type_word(parameters[static_cast<size_t>(p)].type) + " parameter \"" +
                                   c.parameter + "\"");
            }
        }
    }
    return problems;
}

} // namespace ws
