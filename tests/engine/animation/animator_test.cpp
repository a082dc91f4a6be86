// The Animator's state machine: transitions on parameters, triggers, exit
// times, the clip count the game waits on, panel poses, and freezing.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_system.h"
#include "engine/animation/panel_animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

// Builds small state machines in code, steps them at 1/60 s and checks which state is current,
// what the pose reads and what gets logged. A controller is filled in first, then frozen by
// shared() and handed to an Animator through the fixture's animator(); parameters set by a test
// are acted on when run() or world.step() advances the AnimatorSystem. Play state lives in each
// Animator, so several can use one controller. Run lengths are picked to fall just before or after
// a transition or exit point, so they must change together with the durations.
constexpr float kDt = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        ws::Log::set_stderr(false);
        // One test counts warnings exactly, so lines left from earlier tests must be gone.
        ws::Log::clear_captured();
        world.add_system<ws::AnimatorSystem>();
    }
    ~AnimatorTest() override { ws::Log::set_stderr(true); }

    // The world owns the object and its component; the returned reference is good only while the
    // fixture's world holds them.
    ws::Animator& animator(std::shared_ptr<const ws::AnimatorController> c, const std::string& name = "Panel") {
        return world.create_object(name).add_component<ws::Animator>(std::move(c));
    }
    void run(float seconds) {
        // Rounds to whole frames, so 0.55 s is 33 steps whichever side of 33 the float division
        // falls.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) world.step(kDt);
    }

    ws::World world;
};

// Takes the controller by value: a test that passes its local `c` hands over a copy, and later
// edits to `c` would not reach the animator.
std::shared_ptr<const ws::AnimatorController> shared(ws::AnimatorController c) {
    return std::make_shared<const ws::AnimatorController>(std::move(c));
}

// The motion lasts 0.3 s, which is 18 frames. The loop stops at 17 to look at the last moments
// before arrival, and three more frames carry it over the end.
TEST_F(AnimatorTest, PanelReachesOpenOnlyWhenItsTransitionEnds) {
    ws::Animator& a = animator(shared(ws::panel_controller(0.3f, false, {0.0f, -80.0f})));
    run(0.2f);
    ASSERT_TRUE(a.current_state_is("Closed"));
    // The fallback of -1 differs from the expected 0, so a missing alpha track could not pass for
    // a closed panel.
    EXPECT_FLOAT_EQ(a.pose_value("alpha", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(a.pose_value("y", 0.0f), -80.0f);

    a.set_bool("IsOpen", true);
    float last_alpha = 0.0f;
    for (int i = 0; i < 17; ++i) { // 0.28 s: not yet the whole motion
        world.step(kDt);
        EXPECT_TRUE(a.current_state_is("Closed")) << "frame " << i;
        EXPECT_TRUE(a.is_in_transition());
        EXPECT_EQ(a.next_state_name(), "Open");
        EXPECT_EQ(a.current_clip_count(), 1) << "the next state's clip is not counted";
        const float alpha = a.pose_value("alpha");
        EXPECT_GE(alpha, last_alpha);
        last_alpha = alpha;
    }
    EXPECT_GT(last_alpha, 0.7f);
    EXPECT_LT(last_alpha, 1.0f);
    EXPECT_LT(a.pose_value("y"), 0.0f) << "still sliding";
    run(0.05f);
    EXPECT_TRUE(a.current_state_is("Open"));
    EXPECT_FALSE(a.is_in_transition());
    EXPECT_FLOAT_EQ(a.pose_value("alpha"), 1.0f);
    EXPECT_FLOAT_EQ(a.pose_value("y"), 0.0f);

    // Closing: "Open" is left at once for the motion back, and it is no
    // longer current only when the motion ends.
    a.set_bool("IsOpen", false);
    world.step(kDt);
    EXPECT_TRUE(a.current_state_is("Open"));
    EXPECT_TRUE(a.is_in_transition());
    // With the single step above this makes 20 frames, about 0.33 s, enough for the 0.3 s motion
    // back.
    run(0.32f);
    EXPECT_TRUE(a.current_state_is("Closed"));
    EXPECT_FLOAT_EQ(a.pose_value("alpha"), 0.0f);
}

// The Animator is created without a controller and gets one from setup_panel_animator. State and
// parameter must agree before any step: were IsOpen false in the Open state, the panel would begin
// by closing itself.
TEST_F(AnimatorTest, PanelOpenByDefaultStartsOpenAndSetupGivesEachPanelItsController) {
    ws::Animator& a = world.create_object("P").add_component<ws::Animator>();
    ws::setup_panel_animator(a, true, {40.0f, 0.0f});
    EXPECT_TRUE(a.current_state_is("Open"));
    EXPECT_TRUE(a.get_bool("IsOpen"));
    a.set_bool("IsOpen", false);
    run(0.5f);
    EXPECT_TRUE(a.current_state_is("Closed"));
    EXPECT_FLOAT_EQ(a.pose_value("x"), 40.0f);
}

// Idle -> Pop on the trigger "Show"; Pop plays 0.5 s and returns to Idle.
ws::AnimatorController pop_controller() {
    ws::AnimatorController c;
    c.add_trigger("Show");
    // The first state added is the one the animator starts in, so Idle has to come before Pop.
    c.add_state("Idle", 1.0f, true);
    c.add_state("Pop", 0.5f);
    c.add_transition("Idle", "Pop", 0.0f).when_trigger("Show");
    // Exit time is a fraction of the state's length, so 1.0 means the full 0.5 s of Pop.
    c.add_transition("Pop", "Idle", 0.0f).with_exit_time(1.0f);
    return c;
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed) {
    ws::Animator& a = animator(shared(pop_controller()), "Banner");
    a.set_trigger("Show");
    EXPECT_TRUE(a.is_trigger_set("Show"));
    world.step(kDt);
    EXPECT_TRUE(a.current_state_is("Pop"));
    EXPECT_FALSE(a.is_trigger_set("Show"));

    // Pop has already been entered once, hence the start at 1 with was_pop true; only a change
    // from another state back to Pop adds to it. The 180 frames are 3 s, time for several more
    // rounds of the 0.5 s Pop if the trigger were still set.
    int entries = 1;
    bool was_pop = true;
    for (int i = 0; i < 180; ++i) {
        world.step(kDt);
        const bool pop = a.current_state_is("Pop");
        if (pop && !was_pop) ++entries;
        was_pop = pop;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(a.current_state_is("Idle"));
}

TEST_F(AnimatorTest, TriggerSetWhereNoTransitionTakesItWaitsAndResetClearsIt) {
    ws::Animator& a = animator(shared(pop_controller()), "Banner");
    a.set_trigger("Show");
    world.step(kDt);
    ASSERT_TRUE(a.current_state_is("Pop"));
    a.set_trigger("Show"); // Pop has no transition on it: it stays set
    // Pop ends after about 0.5 s, so the last few frames cover the return to Idle and the second
    // firing.
    run(0.55f);
    EXPECT_TRUE(a.current_state_is("Pop")) << "back in Idle, the waiting trigger fired again";

    // The second Pop began around 0.5 s and ends around 1 s; by now 1.15 s have passed.
    run(0.6f);
    ASSERT_TRUE(a.current_state_is("Idle"));
    a.set_trigger("Show");
    // Set and reset happen with no step between them, so no transition gets to see the trigger.
    a.reset_trigger("Show");
    run(0.5f);
    EXPECT_TRUE(a.current_state_is("Idle"));
}

// One row of the condition table: the parameter gets `value`, the transition compares it with
// `threshold`, and `moves` tells whether state B must be reached. Both numbers are floats for
// every type; the test casts or compares them to suit int and bool.
struct ConditionCase {
    const char* label;
    ws::AnimatorParameterType type;
    ws::ConditionMode mode;
    float threshold;
    float value;
    bool moves;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionFollowsItsCondition) {
    const ConditionCase& k = GetParam();
    ws::AnimatorController c;
    // Pushed directly rather than through add_int or add_bool because the type comes from the row.
    c.parameters.push_back({"P", k.type, 0.0f});
    c.add_state("A");
    c.add_state("B");
    c.add_transition("A", "B", 0.0f).when(k.mode, "P", k.threshold);
    ws::Animator& a = animator(shared(c));
    switch (k.type) {
    case ws::AnimatorParameterType::Int: a.set_integer("P", static_cast<int>(k.value)); break;
    case ws::AnimatorParameterType::Float: a.set_float("P", k.value); break;
    case ws::AnimatorParameterType::Bool: a.set_bool("P", k.value != 0.0f); break;
    case ws::AnimatorParameterType::Trigger: break;
    }
    // One step is enough, since the transition has zero duration and B becomes current in the
    // frame its condition holds.
    world.step(kDt);
    EXPECT_EQ(a.current_state_is("B"), k.moves) << k.label;
}

using T = ws::AnimatorParameterType;
using M = ws::ConditionMode;
// In each row the threshold comes before the value: "int less, below" tests 1 < 2. The equal case,
// 1 against 1, pins Greater as strict. For the bool rows only the value matters.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"int greater, above", T::Int, M::Greater, 0, 1, true},
                                           ConditionCase{"int greater, equal", T::Int, M::Greater, 1, 1, false},
                                           ConditionCase{"int less, below", T::Int, M::Less, 2, 1, true},
                                           ConditionCase{"int equals", T::Int, M::Equals, 3, 3, true},
                                           ConditionCase{"int equals, other", T::Int, M::Equals, 3, 2, false},
                                           ConditionCase{"int not equal", T::Int, M::NotEqual, 0, 4, true},
                                           ConditionCase{"int not equal, same", T::Int, M::NotEqual, 4, 4, false},
                                           ConditionCase{"float greater", T::Float, M::Greater, 0.5f, 0.6f, true},
                                           ConditionCase{"float less, above", T::Float, M::Less, 0.5f, 0.6f, false},
                                           ConditionCase{"bool if not", T::Bool, M::IfNot, 0, 0, true},
                                           ConditionCase{"bool if, false", T::Bool, M::If, 0, 0, false},
                                           ConditionCase{"bool if, true", T::Bool, M::If, 0, 1, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so "int greater, above" becomes
                             // "int_greater__above". New labels must still differ after that
                             // replacement.
                             std::string s = info.param.label;
                             for (char& ch : s) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return s;
                         });

TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilThatPointOfTheState) {
    ws::AnimatorController c;
    c.add_bool("Go");
    c.add_state("Swing", 1.0f);
    c.add_state("Ready", 1.0f, true);
    c.add_state("Done");
    c.add_transition("Swing", "Ready", 0.0f).with_exit_time(0.8f);
    // On a loop the exit point is met once per pass: a bool raised after it
    // waits for the next pass.
    c.add_transition("Ready", "Done", 0.0f).with_exit_time(0.5f).when_true("Go");
    ws::Animator& a = animator(shared(c), "Golfer");
    run(0.75f);
    EXPECT_TRUE(a.current_state_is("Swing"));
    // Swing is left at about 0.8 s and the run stands at 0.85 s, so Ready is already some 0.05 s
    // old when the next wait starts.
    run(0.1f);
    ASSERT_TRUE(a.current_state_is("Ready"));
    run(0.6f); // 0.6 s into Ready: past its half
    a.set_bool("Go", true);
    run(0.8f); // at 1.4 s the next half-pass has not come
    EXPECT_TRUE(a.current_state_is("Ready"));
    // Ready is now about 1.65 s old, past the second pass's exit point at 1.5 s.
    run(0.2f);
    EXPECT_TRUE(a.current_state_is("Done"));
}

// Hit stays at 1, so the any-state condition holds in every frame. After a second in the 2 s
// Stumble the normalized time is about 0.5; restarting each frame would keep it near 0.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
    ws::AnimatorController c;
    c.add_int("Hit");
    c.add_state("Run", 1.0f, true);
    c.add_state("Stumble", 2.0f);
    c.add_any_state_transition("Stumble", 0.0f).when_greater("Hit", 0);
    ws::Animator& a = animator(shared(c), "Runner");
    run(0.3f);
    a.set_integer("Hit", 1);
    world.step(kDt);
    ASSERT_TRUE(a.current_state_is("Stumble"));
    run(1.0f);
    EXPECT_TRUE(a.current_state_is("Stumble"));
    EXPECT_GT(a.normalized_time(), 0.45f) << "the state kept running rather than restarting every frame";
}

TEST_F(AnimatorTest, ClipCountReadsTheCurrentStateOnly) {
    ws::AnimatorController c;
    c.add_bool("Throw");
    c.add_state("Ready", 1.0f, true);
    c.add_state("Throw", 1.0f).clip_count = 2;
    c.add_state("Empty").clip_count = 0;
    // The 0.4 s blend gives the test a window to look inside: at 0.2 s Ready is still current with
    // its one clip, at 0.5 s Throw has taken over with two.
    c.add_transition("Ready", "Throw", 0.4f).when_true("Throw");
    ws::Animator& a = animator(shared(c), "Pitcher");
    EXPECT_EQ(a.current_clip_count(0), 1);
    a.set_bool("Throw", true);
    run(0.2f);
    ASSERT_TRUE(a.is_in_transition());
    EXPECT_EQ(a.current_clip_count(0), 1);
    run(0.3f);
    EXPECT_EQ(a.current_clip_count(0), 2);
    EXPECT_EQ(a.current_clip_count(1), 0) << "there is only the base layer";
    a.play("Empty");
    EXPECT_EQ(a.current_clip_count(), 0);
}

// The scaled animator accepts IsOpen while time stands still but does not even begin the
// transition. The value is kept, and once time runs again 0.4 s covers the 0.3 s motion.
TEST_F(AnimatorTest, TimeScaleZeroFreezesUnlessTheAnimatorRunsOnTheFrameClock) {
    auto c = shared(ws::panel_controller(0.3f, false));
    ws::Animator& scaled = animator(c, "Scaled");
    ws::Animator& unscaled = animator(c, "Unscaled");
    unscaled.update_mode = ws::Animator::UpdateMode::UnscaledTime;
    world.time().time_scale = 0.0f;
    scaled.set_bool("IsOpen", true);
    unscaled.set_bool("IsOpen", true);
    run(1.0f);
    EXPECT_TRUE(scaled.current_state_is("Closed"));
    EXPECT_FALSE(scaled.is_in_transition());
    EXPECT_TRUE(unscaled.current_state_is("Open"));
    world.time().time_scale = 1.0f;
    run(0.4f);
    EXPECT_TRUE(scaled.current_state_is("Open"));
}

TEST_F(AnimatorTest, InactiveAnimatorsDoNotRunAndReturnToDefaultsUnlessKept) {
    auto c = shared(ws::panel_controller(0.2f, false));
    ws::Animator& reset = animator(c, "Reset");
    ws::Animator& kept = animator(c, "Kept");
    kept.keep_state_on_disable = true;
    for (ws::Animator* a : {&reset, &kept}) a->set_bool("IsOpen", true);
    run(0.5f);
    ASSERT_TRUE(reset.current_state_is("Open"));
    for (ws::Animator* a : {&reset, &kept}) a->game_object().set_active(false);
    // Checked without a step: deactivating the object resets state and parameters at once, not on
    // the next frame.
    EXPECT_TRUE(reset.current_state_is("Closed"));
    EXPECT_FALSE(reset.get_bool("IsOpen"));
    EXPECT_TRUE(kept.current_state_is("Open"));

    // The parameter can still be written while inactive; it takes effect only after the object is
    // active again.
    kept.set_bool("IsOpen", false);
    run(0.5f);
    EXPECT_TRUE(kept.current_state_is("Open")) << "an inactive animator does not move";
    kept.game_object().set_active(true);
    run(0.5f);
    EXPECT_TRUE(kept.current_state_is("Closed"));
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesChangeNothingAndWarnOnce) {
    ws::Animator& a = animator(shared(ws::panel_controller()), "Quit");
    world.step(kDt);
    // Parameter names are case-sensitive: "isOpen" is not "IsOpen". The call is made twice to show
    // that the same warning is logged once.
    a.set_bool("isOpen", true);
    a.set_bool("isOpen", true);
    // An int is not converted for a bool parameter; the call is refused and IsOpen stays false.
    a.set_integer("IsOpen", 1);
    EXPECT_FALSE(a.get_bool("IsOpen"));
    EXPECT_EQ(ws::Log::count("parameter \"isOpen\" does not exist"), 1u);
    EXPECT_TRUE(ws::Log::contains("Animator on \"Quit\": parameter \"IsOpen\" is not of the type set_integer expects"));

    a.play("Opened");
    EXPECT_TRUE(a.current_state_is("Closed"));
    EXPECT_TRUE(ws::Log::contains("state \"Opened\" could not be found"));
    a.play("Open");
    EXPECT_TRUE(a.current_state_is("Open")) << "play jumps at once";

    ws::Animator& bare = world.create_object("Bare").add_component<ws::Animator>();
    // Without a controller, calls do not fail: setters warn, the state name is empty and the clip
    // count is 0.
    bare.set_bool("IsOpen", true);
    EXPECT_EQ(bare.current_state_name(), "");
    EXPECT_EQ(bare.current_clip_count(), 0);
    EXPECT_TRUE(ws::Log::contains("Animator on \"Bare\" has no controller"));
}

TEST_F(AnimatorTest, CrossFadeBlendsPosesWhateverTheConditions) {
    ws::AnimatorController c;
    c.add_state("Idle").with_pose("arm_angle", 0.0f);
    c.add_state("Swing", 0.6f).with_pose("arm_angle", ws::Curve{{0.0f, 90.0f}, {0.6f, -90.0f}});
    ws::Animator& a = animator(shared(c), "Batter");
    a.cross_fade("Swing", 0.2f);
    run(0.1f);
    EXPECT_TRUE(a.current_state_is("Idle"));
    // Halfway through the blend, Swing is at about 60 degrees.
    EXPECT_NEAR(a.pose_value("arm_angle"), 0.5f * 60.0f, 4.0f);
    run(0.2f);
    EXPECT_TRUE(a.current_state_is("Swing"));
    run(0.5f);
    EXPECT_FLOAT_EQ(a.pose_value("arm_angle"), -90.0f) << "a clip that does not loop holds its end";
}

TEST(AnimatorControllerTest, ValidateNamesWhatIsMissing) {
    EXPECT_TRUE(ws::panel_controller().validate().empty());
    ws::AnimatorController c;
    c.name = "Pitcher";
    c.add_bool("Ready");
    c.add_state("Idle");
    // "Throw" is missing both as a state and as a parameter, so this one transition yields the
    // first two problems, the state first.
    c.add_transition("Idle", "Throw").when_true("Throw");
    // Both ends exist here, leaving only the mismatch between a greater-than test and a bool.
    c.add_transition("Idle", "Idle").when_greater("Ready", 1);
    const auto problems = c.validate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("no state \"Throw\""), std::string::npos);
    EXPECT_NE(problems[1].find("no parameter \"Throw\""), std::string::npos);
    EXPECT_NE(problems[2].find("does not fit the bool parameter \"Ready\""), std::string::npos);
}

} // namespace
