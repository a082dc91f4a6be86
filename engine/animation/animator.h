#pragma once
// Animator: runs an AnimatorController on its object. Game code sets named
// parameters; the animator's state machine moves between states on them,
// blending each state's pose over the transition. The AnimatorSystem
// advances every active, enabled animator once a frame, after update.
//
// Only the base layer (layer 0) exists. During a transition the current
// state is still the source state; the destination becomes current when
// the transition ends.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace ws {

class Animator : public Component {
public:
    enum class UpdateMode {
        Normal,       // scaled frame time: a time scale of 0 freezes the animator
        UnscaledTime, // the frame clock: keeps moving while the game is paused
    };

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    std::string_view type_name() const override { return "Animator"; }

    // Parameters return to their defaults and the default state starts.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters. A name the controller does not declare, or a call of the
    // wrong type, changes nothing and logs one warning per name.
    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    void set_integer(const std::string& name, int value);
    int get_integer(const std::string& name) const;
    void set_float(const std::string& name, float value);
    float get_float(const std::string& name) const;
    // A trigger stays set until a transition that tests it fires (which
    // consumes it) or reset_trigger clears it.
    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    bool is_trigger_set(const std::string& name) const;
    bool has_parameter(std::string_view name) const;

    // The current state of layer 0 ("" without a controller).
    const std::string& current_state_name() const;
    bool current_state_is(std::string_view name) const { return current_state_name() == name; }
    // Time in the current state over its length; counts past 1 as it loops.
    float normalized_time() const;
    float current_state_length() const;
    bool is_in_transition() const { return next_ >= 0; }
    // The destination of the running transition ("" when none).
    const std::string& next_state_name() const;
    // 0 at the start of the running transition, 1 at its end.
    float transition_progress() const;
    // Clips playing in the current state of the layer; a transition under
    // way does not add the next state's clips. Layers other than 0: 0.
    int current_clip_count(int layer = 0) const;

    // Jumps to a state at once, ending any transition. Unknown states log a
    // warning and change nothing.
    void play(const std::string& state, float normalized_time = 0.0f);
    // Blends into a state over `duration` seconds, whatever the conditions.
    void cross_fade(const std::string& state, float duration);

    // A pose value of the current state, blended towards the destination's
    // during a transition. A state without that value counts as `fallback`.
    float pose_value(std::string_view name, float fallback = 0.0f) const;

    float speed = 1.0f;
    UpdateMode update_mode = UpdateMode::Normal;
    // Whether deactivating the object keeps state and parameters. By
    // default they return to the controller's defaults, as panels expect
    // when a scene re-shows them.
    bool keep_state_on_disable = false;

    // Moves the state machine on by `dt` seconds (the system calls this).
    void advance(float dt);

    void awake() override;
    void on_disable() override;

private:
    struct ParamValue {
        int i = 0;
        float f = 0.0f;
    };

    void rebind();
    const AnimatorState* state_at(int index) const;
    const AnimatorParameter* parameter(const std::string& name, AnimatorParameterType type, const char* call) const;
    ParamValue& value_of(const AnimatorParameter& p);
    const ParamValue& value_of(const AnimatorParameter& p) const;
    bool conditions_hold(const AnimatorTransition& t) const;
    bool exit_time_passed(const AnimatorTransition& t, float previous_nt, float nt) const;
    const AnimatorTransition* transition_to_take(float previous_nt, float nt) const;
    void start_transition(int destination, float duration, float offset);
    void consume_triggers(const AnimatorTransition& t);
    float sample_pose(int state, float time, std::string_view name, float fallback) const;
    void warn_once(const std::string& name, const std::string& text) const;
    const std::string& owner_name() const { return owner_name_; }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> values_;
    int current_ = -1;
    float current_time_ = 0.0f; // seconds in the current state
    int next_ = -1;             // destination of the running transition
    float next_time_ = 0.0f;
    float transition_elapsed_ = 0.0f;
    float transition_duration_ = 0.0f;
    mutable std::set<std::string> warned_;
    std::string owner_name_ = "?"; // for warnings; known from awake on

};

} // namespace ws
