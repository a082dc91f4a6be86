/*
 * Runs a controller's state machine: setters store parameter values, advance moves the state times
 * and picks transitions, and pose_value samples and blends the curves. values_ runs parallel to
 * the controller's parameter list, and current_ and next_ index its states, so all of them must be
 * reset by rebind when the controller changes. State time is kept in seconds and is not wrapped;
 * looping is applied only when a pose is sampled, which lets exit times count loops. Setting a
 * parameter does not change the state by itself: an advance with a positive step has to test it.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace ws {

namespace {

// Outlives the calls, so the name getters can return a reference even when no state is there.
const std::string kNoName;

// The result is not wrapped: 5 s in a looping 2 s state gives 2.5, and the whole part counts
// finished loops.
float normalized(const AnimatorState& s, float time) {
    // A state without length is over as soon as it starts.
    return s.length > 0.0f ? time / s.length : 1.0f;
}

// Turns running time into curve time: in a 2 s state, 5 s becomes 1 s when looping and 2 s when
// not.
float local_time(const AnimatorState& s, float time) {
    if (s.length <= 0.0f) return 0.0f;
    if (s.loop) {
        const float t = std::fmod(time, s.length);
        // fmod keeps the sign of the time, so a negative one is shifted up: -0.5 s in a 2 s loop
        // reads the curve at 1.5 s.
        return t < 0.0f ? t + s.length : t;
    }
    return std::clamp(time, 0.0f, s.length);
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { set_controller(std::move(controller)); }

// The set of reported names is emptied because a name unknown to the old controller may need a
// fresh warning under the new one. rebind comes last, as it reads controller_.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    warned_.clear();
    rebind();
}

void Animator::rebind() {
    values_.clear();
    current_ = -1;
    next_ = -1;
    current_time_ = next_time_ = transition_elapsed_ = transition_duration_ = 0.0f;
    // Leaves current_ at -1, which state_at turns into null, so advance does nothing and the
    // getters return their fallbacks.
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters) {
        ParamValue v;
        v.f = p.default_value;
        // Both fields are filled whatever the type, and readers pick the one that fits. An int
        // default is rounded, not cut: 2.6 becomes 3.
        v.i = static_cast<int>(std::lround(p.default_value));
        values_.push_back(v);
    }
    current_ = controller_->default_state_index();
}

void Animator::awake() { owner_name_ = game_object().name(); }

// The reset happens on disabling and not on enabling, so parameters set while the animator is
// disabled are still there when it runs again.
void Animator::on_disable() {
    if (!keep_state_on_disable) rebind();
}

// ------------------------------------------------------------ parameters

void Animator::warn_once(const std::string& name, const std::string& text) const {
    // insert reports true only for a new key. The key is the name alone, so a second kind of
    // problem with the same name stays silent until set_controller clears the set.
    if (warned_.insert(name).second) Log::warning(text);
}

// Returns a pointer into the controller's own list, never a copy, because value_of works out the
// index from that address.
const AnimatorParameter* Animator::parameter(const std::string& name, AnimatorParameterType type,
                                             const char* call) const {
    const std::string& owner = owner_name();
    if (!controller_) {
        // The empty key is shared by all parameter names, so a missing controller is reported once
        // and not once per parameter.
        warn_once("", "Animator on \"" + owner + "\" has no controller; " + call + "(\"" + name + "\") is ignored");
        return nullptr;
    }
    const int index = controller_->parameter_index(name);
    if (index < 0) {
        warn_once(name, "Animator on \"" + owner + "\": parameter \"" + name + "\" does not exist");
        return nullptr;
    }
    const AnimatorParameter& p = controller_->parameters[static_cast<size_t>(index)];
    if (p.type != type) {
        warn_once(name, "Animator on \"" + owner + "\": parameter \"" + name + "\" is not of the type " + call +
                            " expects");
        return nullptr;
    }
    return &p;
}

// The distance of p from the start of the controller's list is its index, and values_ has the same
// order. p must therefore be an element of that list.
Animator::ParamValue& Animator::value_of(const AnimatorParameter& p) {
    return values_[static_cast<size_t>(&p - controller_->parameters.data())];
}

const Animator::ParamValue& Animator::value_of(const AnimatorParameter& p) const {
    return values_[static_cast<size_t>(&p - controller_->parameters.data())];
}

void Animator::set_bool(const std::string& name, bool value) {
    if (const AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool, "set_bool")) {
        // Bools and triggers share the integer field, which conditions_hold reads for every type
        // but Float.
        value_of(*p).i = value ? 1 : 0;
    }
}

bool Animator::get_bool(const std::string& name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool, "get_bool");
    return p && value_of(*p).i != 0;
}

void Animator::set_integer(const std::string& name, int value) {
    if (const AnimatorParameter* p = parameter(name, AnimatorParameterType::Int, "set_integer")) {
        value_of(*p).i = value;
    }
}

int Animator::get_integer(const std::string& name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Int, "get_integer");
    return p ? value_of(*p).i : 0;
}

void Animator::set_float(const std::string& name, float value) {
    if (const AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, "set_float")) {
        value_of(*p).f = value;
    }
}

float Animator::get_float(const std::string& name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, "get_float");
    return p ? value_of(*p).f : 0.0f;
}

void Animator::set_trigger(const std::string& name) {
    if (const AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger, "set_trigger")) {
        value_of(*p).i = 1;
    }
}

void Animator::reset_trigger(const std::string& name) {
    if (const AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger, "reset_trigger")) {
        value_of(*p).i = 0;
    }
}

bool Animator::is_trigger_set(const std::string& name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger, "is_trigger_set");
    return p && value_of(*p).i != 0;
}

// Asks without logging and accepts a parameter of any type, so it suits optional parameters.
bool Animator::has_parameter(std::string_view name) const {
    return controller_ && controller_->parameter_index(name) >= 0;
}

// ----------------------------------------------------------------- state

const AnimatorState* Animator::state_at(int index) const {
    if (!controller_ || index < 0 || static_cast<size_t>(index) >= controller_->states.size()) return nullptr;
    return &controller_->states[static_cast<size_t>(index)];
}

const std::string& Animator::current_state_name() const {
    const AnimatorState* s = state_at(current_);
    return s ? s->name : kNoName;
}

const std::string& Animator::next_state_name() const {
    const AnimatorState* s = state_at(next_);
    return s ? s->name : kNoName;
}

float Animator::normalized_time() const {
    const AnimatorState* s = state_at(current_);
    return s ? normalized(*s, current_time_) : 0.0f;
}

float Animator::current_state_length() const {
    const AnimatorState* s = state_at(current_);
    return s ? s->length : 0.0f;
}

float Animator::transition_progress() const {
    if (next_ < 0) return 0.0f;
    return transition_duration_ > 0.0f ? std::clamp(transition_elapsed_ / transition_duration_, 0.0f, 1.0f) : 1.0f;
}

int Animator::current_clip_count(int layer) const {
    const AnimatorState* s = state_at(current_);
    return layer == 0 && s ? s->clip_count : 0;
}

// Triggers are left as they are, so one that is already set can start a transition out of the new
// state on the next advance.
void Animator::play(const std::string& state, float normalized_start) {
    const int index = controller_ ? controller_->state_index(state) : -1;
    if (index < 0) {
        // The prefix keeps a state and a parameter of the same name from silencing each other's
        // warning.
        warn_once("state:" + state, "Animator on \"" + owner_name() + "\": state \"" + state +
                                        "\" could not be found");
        return;
    }
    next_ = -1;
    current_ = index;
    // A start of 0.5 in a 2 s state begins at 1 s.
    current_time_ = normalized_start * state_at(index)->length;
}

// During a running transition this replaces the destination and restarts the blend, with the
// source state still current. A duration of zero or less switches at once.
void Animator::cross_fade(const std::string& state, float duration) {
    const int index = controller_ ? controller_->state_index(state) : -1;
    if (index < 0) {
        warn_once("state:" + state, "Animator on \"" + owner_name() + "\": state \"" + state +
                                        "\" could not be found");
        return;
    }
    start_transition(index, duration, 0.0f);
}

// --------------------------------------------------------------- running

bool Animator::conditions_hold(const AnimatorTransition& t) const {
    // An empty list holds, which leaves the decision to the exit time alone.
    for (const AnimatorCondition& c : t.conditions) {
        const int index = controller_->parameter_index(c.parameter);
        // A condition on an undeclared parameter blocks its transition, whatever the mode.
        if (index < 0) return false;
        const AnimatorParameter& p = controller_->parameters[static_cast<size_t>(index)];
        const ParamValue& v = values_[static_cast<size_t>(index)];
        // Integers are compared as floats, which are exact only up to 16,777,216 in size.
        const float value = p.type == AnimatorParameterType::Float ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = value != 0.0f; break;
        case ConditionMode::IfNot: ok = value == 0.0f; break;
        case ConditionMode::Greater: ok = value > c.threshold; break;
        case ConditionMode::Less: ok = value < c.threshold; break;
        case ConditionMode::Equals: ok = value == c.threshold; break;
        case ConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exit_time_passed(const AnimatorTransition& t, float previous_nt, float nt) const {
    if (!t.exit_time) return true;
    const float exit = *t.exit_time;
    const AnimatorState* s = state_at(current_);
    // With an exit time of 0.75, a step from 1.7 to 1.8 lifts the floor from 0 to 1 and passes; a
    // step from 1.8 to 1.9 stays at 1 and does not. The conditions must hold in that same step, or
    // the transition waits for the next loop.
    if (s && s->loop && exit < 1.0f) {
        // Met each loop, in the step that passes that point of the loop.
        return nt >= exit && std::floor(nt - exit) > std::floor(previous_nt - exit);
    }
    // Here the exit time stays met once passed. State time runs on beyond the length, so exit
    // times above 1 can be reached too. The tolerance absorbs rounding in the summed steps.
    return nt >= exit - 1e-6f;
}

// The first match wins, so list order is priority. The pointer refers to the controller's own
// list.
const AnimatorTransition* Animator::transition_to_take(float previous_nt, float nt) const {
    // Any-state transitions first, then the current state's own, each in
    // the order the controller lists them.
    for (const AnimatorTransition& t : controller_->transitions) {
        if (!t.from_any_state()) continue;
        const int to = controller_->state_index(t.to);
        // Without the self check, a bool that stays true would restart its destination state again
        // and again.
        if (to < 0 || (to == current_ && !t.can_transition_to_self)) continue;
        if (exit_time_passed(t, previous_nt, nt) && conditions_hold(t)) return &t;
    }
    const std::string& from = current_state_name();
    for (const AnimatorTransition& t : controller_->transitions) {
        if (t.from_any_state() || t.from != from) continue;
        // Skipping unknown destinations matters because start_transition uses the state without a
        // null check.
        if (controller_->state_index(t.to) < 0) continue;
        if (exit_time_passed(t, previous_nt, nt) && conditions_hold(t)) return &t;
    }
    return nullptr;
}

// Clears only the triggers this transition tests; others stay set for a later one. Bools and
// numbers keep their values.
void Animator::consume_triggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int index = controller_->parameter_index(c.parameter);
        if (index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) {
            values_[static_cast<size_t>(index)].i = 0;
        }
    }
}

// destination must be a valid state index. The offset is normalised: 0.25 in a 2 s state starts at
// 0.5 s.
void Animator::start_transition(int destination, float duration, float offset) {
    const float start = offset * state_at(destination)->length;
    if (duration <= 0.0f) {
        next_ = -1;
        current_ = destination;
        current_time_ = start;
        return;
    }
    // current_ is left alone, so the source keeps playing and supplies the pose to blend from.
    next_ = destination;
    next_time_ = start;
    transition_elapsed_ = 0.0f;
    transition_duration_ = duration;
}

// Each call either moves a running transition on or looks for a new one, so at most one transition
// starts per call.
void Animator::advance(float dt) {
    const AnimatorState* state = state_at(current_);
    if (!state) return;
    const float step = dt * speed;
    // A negative animator speed stops here as well. The state's own speed is not part of this
    // test.
    if (step <= 0.0f) return; // frozen: nothing moves, nothing is decided
    if (next_ >= 0) {
        // A running transition is not interrupted; it ends before anything
        // else is decided.
        current_time_ += step * state->speed;
        next_time_ += step * state_at(next_)->speed;
        // The blend ignores the states' own speeds: with a step of 0.1 s, a state at speed 2 moves
        // 0.2 s and the blend 0.1 s.
        transition_elapsed_ += step;
        if (transition_elapsed_ >= transition_duration_ - 1e-6f) {
            current_ = next_;
            // Hands over the time already played during the blend, so the destination's pose does
            // not jump back to its start.
            current_time_ = next_time_;
            next_ = -1;
        }
        // Nothing is tested even in the step that ends the blend; a trigger set meanwhile waits
        // for the next advance.
        return;
    }
    // Must be read before the time moves, as exit_time_passed needs both ends of the step.
    const float previous_nt = normalized(*state, current_time_);
    current_time_ += step * state->speed;
    const float nt = normalized(*state, current_time_);
    if (const AnimatorTransition* t = transition_to_take(previous_nt, nt)) {
        const int destination = controller_->state_index(t->to);
        const float duration = t->duration;
        const float offset = t->offset;
        consume_triggers(*t);
        start_transition(destination, duration, offset);
    }
}

// ------------------------------------------------------------------ pose

float Animator::sample_pose(int index, float time, std::string_view name, float fallback) const {
    const AnimatorState* s = state_at(index);
    if (!s) return fallback;
    const auto it = s->pose.find(name);
    // An empty curve counts as missing; evaluating it would give 0 instead of the fallback.
    if (it == s->pose.end() || it->second.empty()) return fallback;
    return it->second.evaluate(local_time(*s, time));
}

float Animator::pose_value(std::string_view name, float fallback) const {
    const float from = sample_pose(current_, current_time_, name, fallback);
    if (next_ < 0) return from;
    const float to = sample_pose(next_, next_time_, name, fallback);
    // From 1 to 0 at a progress of 0.25 gives 0.75.
    return from + (to - from) * transition_progress();
}

} // namespace ws
