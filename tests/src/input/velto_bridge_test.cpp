// The gesture bridge: its one instance, the plug-in service life cycle, the
// callbacks reached by message name and the events they raise.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "src/input/VeltoBridge.h"
#include "src/platform/GestureService.h"
#include "tests/support/headless_world.h"

using platform::GestureService;
using Velto::VeltoBridge;

namespace {

// Exercises the bridge from both sides: messages sent by object name go in and raise events, while
// launches, stops and haptics come out as calls recorded by the gesture service. The bridge is
// created by the first Instance() lookup, so a test must make that lookup before it sends a
// message. The later tests take the event list on its own, without a world. This name is both the
// address for messages and the reply object given to the service, so it must match the name
// Instance() gives the object it creates.
const std::string kBridgeName = "(singleton) Velto.VeltoBridge";

class BridgeTest : public ::testing::Test {
protected:
    // Puts in a service with the off source before any bridge exists, so the bridge's first launch
    // is recorded by the service the tests read.
    BridgeTest() : service(h.world().replace_system<GestureService>(std::make_unique<platform::GestureOffSource>())) {}

    VeltoBridge& bridge() { return *VeltoBridge::Instance(h.world()); }
    int count_bridges() {
        int n = 0;
        for (const auto& o : h.world().objects()) {
            if (o && !o->is_destroyed() && o->get_component<VeltoBridge>()) ++n;
        }
        return n;
    }
    // Returns whether the message was delivered, not whether its text was usable: a malformed tilt
    // still gives true.
    bool send(const std::string& method, const std::string& text) {
        return h.world().send_message_to(kBridgeName, method, text);
    }

    // Must stay declared before service, because members are initialised in declaration order and
    // service comes from this world.
    wstest::HeadlessWorld h;
    GestureService& service;
};

// Counts the raisings of every event of a bridge.
struct EventCounter {
    int no_watch = 0, no_bridge = 0, snap = 0, flick = 0, twist = 0;
    std::vector<std::array<float, 4>> tilts;

    // Each subscription is keyed by this object and the address of the field it fills, which keeps
    // the six apart. The handlers hold this pointer, so the counter must stay in place while
    // events can be raised.
    void attach(VeltoBridge& b) {
        b.NoWatchEvent.add(this, &no_watch, [this] { ++no_watch; });
        b.NoVeltoBridgeEvent.add(this, &no_bridge, [this] { ++no_bridge; });
        b.OnSnapEvent.add(this, &snap, [this] { ++snap; });
        b.OnFlickEvent.add(this, &flick, [this] { ++flick; });
        b.OnTwistEvent.add(this, &twist, [this] { ++twist; });
        b.OnTiltEvent.add(this, &tilts, [this](float a, float b2, float c, float d) { tilts.push_back({a, b2, c, d}); });
    }
};

TEST_F(BridgeTest, TwoLookupsGiveOneInstanceOnOneObjectThatSurvivesLoads) {
    VeltoBridge* first = VeltoBridge::Instance(h.world());
    VeltoBridge* second = VeltoBridge::Instance(h.world());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(count_bridges(), 1);
    EXPECT_EQ(first->game_object().name(), kBridgeName);
    EXPECT_EQ(first->game_object().scene_handle(), ws::World::kSurviveScene);
    // Exactly one such line shows that the second lookup created nothing.
    EXPECT_EQ(ws::Log::count("[Singleton] An instance of Velto.VeltoBridge is needed in the scene, so '" +
                             kBridgeName + "' was created to survive scene loads."),
              1u);

    // A scene load keeps it.
    h.world().scenes().add("Empty", [](ws::World&) {});
    ASSERT_TRUE(h.load("Empty"));
    EXPECT_EQ(VeltoBridge::Instance(h.world()), first);
    EXPECT_EQ(count_bridges(), 1);
}

TEST_F(BridgeTest, FindsABridgeTheSceneAlreadyHasAndComplainsAboutTwo) {
    ws::GameObject& a = h.world().create_object("BridgeA");
    VeltoBridge& placed = a.add_component<VeltoBridge>();
    // A bridge already in the world is adopted and keeps its own object's name; no second object
    // is created.
    EXPECT_EQ(VeltoBridge::Instance(h.world()), &placed);
    EXPECT_TRUE(ws::Log::contains("[Singleton] Using instance already created: BridgeA"));
    EXPECT_EQ(count_bridges(), 1);

    // Once the instance is destroyed, a lookup searches again and finds two.
    h.world().destroy(&a);
    // No step runs after the destroy, so the lookup must already disregard BridgeA. It then finds
    // two, complains, and still returns BridgeB, the first one created.
    h.world().create_object("BridgeB").add_component<VeltoBridge>();
    h.world().create_object("BridgeC").add_component<VeltoBridge>();
    VeltoBridge* found = VeltoBridge::Instance(h.world());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->game_object().name(), "BridgeB");
    EXPECT_TRUE(ws::Log::contains("[Singleton] Something went really wrong  - there should never be more than 1 "
                                  "singleton! Reopenning the scene might fix it."));
}

TEST(BridgeWorlds, AnInstanceOfAGoneWorldIsNotReturned) {
    auto first = std::make_unique<wstest::HeadlessWorld>();
    ASSERT_NE(VeltoBridge::Instance(first->world()), nullptr);
    // The instance dies with its world. existing() only looks and must give null for the new
    // world, while Instance() creates a bridge there.
    first.reset();
    wstest::HeadlessWorld second;
    EXPECT_EQ(VeltoBridge::existing(second.world()), nullptr);
    VeltoBridge* b = VeltoBridge::Instance(second.world());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(&b->world(), &second.world());
}

TEST_F(BridgeTest, LaunchesAtCreationAndFollowsPauseResumeAndQuit) {
    bridge();
    h.step(); // the bridge starts; app events reach started components
    EXPECT_TRUE(ws::Log::contains("In VeltoBridge:Awake"));
    EXPECT_TRUE(service.running());
    EXPECT_EQ(service.reply_object(), kBridgeName);

    h.world().set_application_paused(true);
    EXPECT_TRUE(ws::Log::contains("In VeltoBridge:ApplicationPaused"));
    EXPECT_FALSE(service.running());
    h.world().set_application_paused(false);
    EXPECT_TRUE(ws::Log::contains("In VeltoBridge:ApplicationResume"));
    EXPECT_TRUE(service.running());
    h.world().quit();
    // Quit reaches the bridge during a step, whereas the pause and resume above took effect at
    // once.
    h.step();
    EXPECT_TRUE(ws::Log::contains("In VeltoBridge:ApplicationQuit"));
    EXPECT_FALSE(service.running());

    using Call = GestureService::Call;
    // Creation launches, pause stops, resume launches again and quit stops. Comparing the whole
    // list also shows that the step which starts the bridge adds no second launch.
    const std::vector<Call> expected = {{"launchService", kBridgeName},
                                        {"stopService", ""},
                                        {"launchService", kBridgeName},
                                        {"stopService", ""}};
    EXPECT_EQ(std::vector<Call>(service.calls().begin(), service.calls().end()), expected);
}

TEST_F(BridgeTest, CallbacksByNameRaiseTheirEvents) {
    EventCounter c;
    c.attach(bridge());

    EXPECT_TRUE(send("OnTilt", "0.5|1.5|-2|3"));
    ASSERT_EQ(c.tilts.size(), 1u);
    // These values are exact in a float, so they can be compared without a tolerance.
    EXPECT_EQ(c.tilts[0], (std::array<float, 4>{0.5f, 1.5f, -2.0f, 3.0f}));

    EXPECT_TRUE(send("OnSnap", "whatever text | 1 2 3"));
    EXPECT_EQ(c.snap, 1);
    send("OnFlick", "");
    send("OnTwist", "x");
    send("OnNoVeltoBridgeFound", "");
    send("NoWatchPaired", "");
    EXPECT_EQ(c.flick, 1);
    EXPECT_EQ(c.twist, 1);
    EXPECT_EQ(c.no_bridge, 1);
    EXPECT_EQ(c.no_watch, 1);
    // Looked at again after the other messages, to show that none of them also raised a snap or a
    // tilt.
    EXPECT_EQ(c.snap, 1);
    EXPECT_EQ(c.tilts.size(), 1u);
}

TEST_F(BridgeTest, TiltTextsThatAreNotFourNumbersRaiseNothing) {
    EventCounter c;
    c.attach(bridge());
    // The texts cover too few or too many fields, a trailing or leading bar, and fields that are
    // not one plain finite decimal. For example, "1|2|3|4|" has an empty fifth field, and 1e99 is
    // too large for a float.
    for (const char* bad : {"", "1|2|3", "1|2|3|4|5", "1|2|3|4|", "|1|2|3", "a|b|c|d", "1,5|2|3|4", "1.5.2|0|0|0",
                            "nan|0|0|0", "inf|0|0|0", "1e99|0|0|0", "0x10|0|0|0", "--1|0|0|0", "1 2|0|0|0"}) {
        send("OnTilt", bad);
        EXPECT_TRUE(c.tilts.empty()) << "raised for \"" << bad << "\"";
        // EXPECT lets the loop go on after a failure, so the list is emptied to judge each text
        // separately.
        c.tilts.clear();
    }
    // Spaces round a number, a sign and an exponent are numbers all the same.
    send("OnTilt", " +1 |-2.25|1e1 |.5");
    ASSERT_EQ(c.tilts.size(), 1u);
    EXPECT_EQ(c.tilts[0], (std::array<float, 4>{1.0f, -2.25f, 10.0f, 0.5f}));
}

TEST_F(BridgeTest, WithoutSubscribersMessagesAreDroppedQuietly) {
    bridge();
    // Marks where the log stood, so that only lines written for these messages are judged. Those
    // may be debug lines but nothing louder.
    const size_t before = ws::Log::lines().size();
    EXPECT_TRUE(send("OnTilt", "not|a|number|list"));
    EXPECT_TRUE(send("OnTilt", "garbage"));
    EXPECT_TRUE(send("OnSnap", ""));
    const auto lines = ws::Log::lines();
    for (size_t i = before; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, ws::LogLevel::Debug) << lines[i].text;
    }
}

TEST_F(BridgeTest, HapticsAndHandGoToThePluginUnchanged) {
    bridge().SendHapticFeedbackToWatch("[0, 500, 100, 500]");
    bridge().UpdateWatchHand(true);
    // Keeps size() - 2 below from wrapping round, as size() is unsigned. The calls are read from
    // the end because the launch at creation comes before them.
    ASSERT_GE(service.calls().size(), 2u);
    EXPECT_EQ(service.calls()[service.calls().size() - 2], (GestureService::Call{"vibrateWatch", "[0, 500, 100, 500]"}));
    EXPECT_EQ(service.calls().back(), (GestureService::Call{"updateHand", "true"}));
}

// ------------------------------------------------------------ events

struct Target {
    // The two handlers add 1 and 100, so one number shows which of them ran: 101 means each ran
    // once.
    int calls = 0;
    void hit() { ++calls; }
    void other() { calls += 100; }
};

TEST(VeltoEvent, SubscribersAreTargetAndHandler) {
    Velto::Event<> e;
    Target a, b;
    e.add<&Target::hit>(&a);
    e.add<&Target::hit>(&b);
    e.add<&Target::other>(&a);
    e.raise();
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);

    // Removal needs both the target and the handler to match. The second raise therefore adds 100
    // to a, giving 201, and 1 to b, giving 2.
    e.remove<&Target::hit>(&a); // only a's hit goes
    e.remove<&Target::hit>(&a); // not in the list any more: nothing
    e.raise();
    EXPECT_EQ(a.calls, 201);
    EXPECT_EQ(b.calls, 2);
    EXPECT_EQ(e.size(), 2u);
}

// In the first raise the handler adds late and removes itself, yet late is not called. The second
// raise finds only late in the list, so both counts end at 1.
TEST(VeltoEvent, ARaiseCallsTheListItStartedWith) {
    Velto::Event<> e;
    Target late;
    int first = 0;
    e.add(&first, &first, [&] {
        ++first;
        e.add<&Target::hit>(&late);    // joins for the next raise
        e.remove(&first, &first);      // leaves after this one
    });
    e.raise();
    e.raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST(VeltoEvent, AddAndRemoveFromManyThreadsLoseNothing) {
    Velto::Event<int> e;
    constexpr int kThreads = 8;
    constexpr int kEach = 300;
    // Sized in full before the threads start, so the addresses used as keys never move and no two
    // subscriptions share one.
    std::vector<std::vector<int>> keys(kThreads, std::vector<int>(kEach));
    // Atomic because handlers can run in several threads' raises at the same time.
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                e.add(&keys[t][i], &keys[t][i], [&sum](int v) { sum += v; });
                // Every other one leaves again.
                if (i % 2 == 1) e.remove(&keys[t][i], &keys[t][i]);
                // A raise of 0 runs the handlers without changing the sum, so the total below
                // comes from the final raise alone.
                e.raise(0); // raising meanwhile is safe
            }
        });
    }
    for (auto& th : threads) th.join();
    // Each thread removes its 150 odd entries and keeps 150, so 8 threads leave 1200. The raise of
    // 1 then adds exactly 1200.
    EXPECT_EQ(e.size(), static_cast<size_t>(kThreads * kEach / 2));
    e.raise(1);
    EXPECT_EQ(sum.load(), kThreads * kEach / 2);
}

} // namespace
