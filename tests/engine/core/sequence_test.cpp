// Timed sequences, invoke by name and messages by name.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"

namespace {

// One frame at 60 Hz, so a run of 0.9 s is about 54 steps.
constexpr float kDt = 1.0f / 60;

// The counters change only inside the sequences, so a test reads from them how far a sequence has
// got. child_done and after_child are kept apart to tell the child's end from the parent's
// resumption.
class Seq : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Seq"; }
    int waited = 0, frames = 0, child_done = 0, after_child = 0;

    ws::Sequence wait_then_count(float s) {
        co_await ws::wait(s);
        ++waited;
    }
    ws::Sequence count_frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await ws::next_frame();
            ++frames;
        }
    }
    ws::Sequence child() {
        co_await ws::wait(0.5f);
        ++child_done;
    }
    // The second child is created after the first has ended, so the waits add up: the counters
    // move near 0.5 s and again near 1.0 s.
    ws::Sequence parent() {
        co_await child();
        ++after_child;
        co_await child();
        ++after_child;
    }
};

// world must be declared before seq: members are initialised in declaration order, and seq refers
// to a component created in world.
struct SequenceFixture : ::testing::Test {
    ws::World world;
    Seq& seq = world.create_object("o").add_component<Seq>();
    // Counts unscaled time, so the loop still ends with time_scale at 0. The target is relative to
    // the current clock, so successive runs add up, and the 1e-9 slack keeps rounding from costing
    // an extra frame.
    void run(double seconds) {
        const double until = world.time().unscaled_time + seconds;
        while (world.time().unscaled_time + 1e-9 < until) world.step(kDt);
    }
};

TEST_F(SequenceFixture, WaitFinishesOnGameTime) {
    seq.start_sequence(seq.wait_then_count(1.0f));
    run(0.9);
    EXPECT_EQ(seq.waited, 0);
    run(0.2);
    EXPECT_EQ(seq.waited, 1);
    EXPECT_EQ(seq.running_sequences(), 0u);
}

TEST_F(SequenceFixture, AtTimeScaleZeroWaitStopsButNextFrameGoesOn) {
    seq.start_sequence(seq.wait_then_count(0.1f));
    seq.start_sequence(seq.count_frames(3));
    world.time().time_scale = 0.0f;
    // About 120 frames pass, far more than the three that count_frames needs, while the 0.1 s wait
    // makes no progress.
    run(2.0);
    EXPECT_EQ(seq.waited, 0);
    EXPECT_EQ(seq.frames, 3);
    world.time().time_scale = 1.0f;
    run(0.2);
    EXPECT_EQ(seq.waited, 1);
}

TEST_F(SequenceFixture, AwaitingAnotherSequenceAndSeveralAtOnce) {
    seq.start_sequence(seq.parent());
    seq.start_sequence(seq.wait_then_count(0.3f));
    seq.start_sequence(seq.wait_then_count(0.3f));
    run(0.4);
    EXPECT_EQ(seq.waited, 2);
    EXPECT_EQ(seq.child_done, 0);
    // Now at about 0.6 s: the first child's 0.5 s wait is over and the parent has gone on to the
    // second child, due near 1.0 s.
    run(0.2);
    EXPECT_EQ(seq.child_done, 1);
    EXPECT_EQ(seq.after_child, 1);
    run(0.5);
    EXPECT_EQ(seq.child_done, 2);
    EXPECT_EQ(seq.after_child, 2);
}

TEST_F(SequenceFixture, DeactivationAndDestructionStopSequences) {
    seq.start_sequence(seq.count_frames(100));
    world.step(kDt);
    world.step(kDt);
    const int before = seq.frames;
    seq.game_object().set_active(false);
    // One step passes while the object is inactive, then it is switched on again to show that the
    // sequence was dropped and not merely paused.
    world.step(kDt);
    seq.game_object().set_active(true);
    run(0.5);
    EXPECT_EQ(seq.frames, before) << "a stopped sequence does not come back";

    Seq& other = world.create_object("p").add_component<Seq>();
    other.start_sequence(other.wait_then_count(0.2f));
    world.destroy(&other.game_object());
    run(0.5); // the frame is freed without running it
}

TEST_F(SequenceFixture, InvokeCallsTheMethodByNameAfterTheDelay) {
    int called = 0;
    seq.register_method("StarRun", [&] { ++called; });
    seq.invoke("StarRun", 3.0f);
    EXPECT_TRUE(seq.is_invoking("StarRun"));
    run(2.9);
    EXPECT_EQ(called, 0);
    run(0.2);
    EXPECT_EQ(called, 1);
    seq.invoke("StarRun", 1.0f);
    seq.cancel_invoke("StarRun");
    run(2.0);
    EXPECT_EQ(called, 1);
}

TEST(Messages, ReachEveryBehaviourThatRegisteredTheName) {
    ws::World world;
    ws::GameObject& o = world.create_object("Target");
    auto& a = o.add_component<Seq>();
    auto& b = o.add_component<Seq>();
    int ints = 0;
    std::string text;
    // Two components on one object take the same name; each adds 2, so the total of 4 shows that
    // delivery does not stop at the first receiver.
    a.register_method("Strike", [&](const ws::MessageArg& arg) { ints += ws::message_int(arg); });
    b.register_method("Strike", [&](const ws::MessageArg& arg) { ints += ws::message_int(arg); });
    b.register_method("Say", [&](const ws::MessageArg& arg) { text = ws::message_string(arg); });

    EXPECT_TRUE(o.send_message("Strike", 2));
    EXPECT_EQ(ints, 4);
    EXPECT_TRUE(world.send_message_to("Target", "Say", std::string("0.5|1.5|-2|3")));
    EXPECT_EQ(text, "0.5|1.5|-2|3");
    EXPECT_FALSE(o.send_message("NoSuchMethod")) << "unknown names are ignored";
    EXPECT_FALSE(world.send_message_to("Nobody", "Strike"));
}

} // namespace
