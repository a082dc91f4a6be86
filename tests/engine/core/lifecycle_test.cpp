// The frame order, start before update, deferred destroy, activation.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/system.h"
#include "engine/core/world.h"

namespace {

// Where the hooks write. It is a global so that recorders and systems created anywhere, even
// inside an update, reach the log of the running test; it is null between tests.
std::vector<std::string>* g_trace = nullptr;

// Drops the entry when no test is listening, which covers hooks that run while the world is torn
// down after the fixture has cleared the pointer.
void trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

// Writes "id.hook" for each lifecycle call, so one log shows the order both within a component and
// between components.
class Recorder : public ws::Behaviour {
public:
    explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
    std::string_view type_name() const override { return "Recorder"; }
    std::string id;
    void awake() override { trace(id + ".awake"); }
    void on_enable() override { trace(id + ".on_enable"); }
    void start() override { trace(id + ".start"); }
    void fixed_update() override { trace(id + ".fixed_update"); }
    void update() override { trace(id + ".update"); }
    void late_update() override { trace(id + ".late_update"); }
    void on_disable() override { trace(id + ".on_disable"); }
    void on_destroy() override { trace(id + ".on_destroy"); }
};

// Marks the system phases in the same log, so their place among the component hooks can be
// compared directly.
class PhaseSystem : public ws::System {
public:
    std::string_view system_name() const override { return "Phase"; }
    void frame_begin(ws::World&) override { trace("input"); }
    void fixed_step(ws::World&, float) override { trace("physics"); }
    void after_update(ws::World&) override { trace("animate"); }
    void render(ws::World&) override { trace("render"); }
    void frame_end(ws::World&) override { trace("frame_end"); }
};

struct Fixture : ::testing::Test {
    // Declared before the world and so destroyed after it. The destructor clears g_trace first,
    // before either member goes.
    std::vector<std::string> log;
    ws::World world;
    Fixture() { g_trace = &log; }
    ~Fixture() override { g_trace = nullptr; }
    Recorder& make(const std::string& name, const std::string& id, ws::Transform* parent = nullptr) {
        return world.create_object(name, parent).add_component<Recorder>(id);
    }
};

// The fixed step comes before start in a frame, so in the first frame "physics" runs but the
// component has no fixed_update yet. In the second it has started, and its fixed_update comes just
// before the system's fixed step.
TEST_F(Fixture, FrameRunsThePhasesInOrder) {
    world.add_system<PhaseSystem>();
    make("a", "a");
    log.clear(); // awake and on_enable ran at creation
    world.step(0.02f); // exactly one fixed step
    const std::vector<std::string> expected = {"input",      "physics",       "a.start", "a.update",
                                               "animate",    "a.late_update", "render",  "frame_end"};
    EXPECT_EQ(log, expected) << "a fixed step before start: fixed_update waits for start";
    log.clear();
    world.step(0.02f);
    const std::vector<std::string> second = {"input",  "a.fixed_update", "physics", "a.update",
                                             "animate", "a.late_update", "render",  "frame_end"};
    EXPECT_EQ(log, second);
}

// Fixed steps are 0.02 s and unused time carries over: 0.01 s gives none, another 0.01 s completes
// one, and 0.1 s gives five. A time scale of 0 adds no time, so none run.
TEST_F(Fixture, FixedStepsRunZeroToManyTimesAFrame) {
    world.add_system<PhaseSystem>();
    world.step(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 0);
    world.step(0.01f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 1);
    log.clear();
    world.step(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 5);
    log.clear();
    world.time().time_scale = 0.0f;
    world.step(0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics"), 0) << "a stopped clock has no physics";
}

// awake and on_enable run inside add_component, before "spawned" is written, while start and
// update wait a frame. The second frame brings the total to 0.033 s and so holds a fixed step, but
// the child has not started by then and logs no fixed_update.
TEST_F(Fixture, ObjectsCreatedDuringUpdateStartNextFrame) {
    class Spawner : public ws::Behaviour {
    public:
        std::string_view type_name() const override { return "Spawner"; }
        bool done = false;
        void update() override {
            if (!done) {
                done = true;
                world().create_object("child").add_component<Recorder>("c");
                trace("spawned");
            }
        }
    };
    world.create_object("s").add_component<Spawner>();
    world.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.on_enable", "spawned"}));
    log.clear();
    world.step(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"c.start", "c.update", "c.late_update"}));
}

// While a scene builder runs, awake is held back until it returns. Were it called inside
// add_component, as it is outside a builder, value would be empty and out still null when
// dereferenced.
TEST_F(Fixture, BuilderHooksRunAfterTheBuilderSetFields) {
    std::string seen;
    class Reads : public ws::Behaviour {
    public:
        std::string_view type_name() const override { return "Reads"; }
        std::string value;
        std::string* out = nullptr;
        void awake() override { *out = value; }
    };
    world.scenes().add("S", [&](ws::World& w) {
        auto& r = w.create_object("o").add_component<Reads>();
        r.out = &seen;
        r.value = "set by the scene";
    });
    ASSERT_TRUE(world.load_scene_now("S"));
    EXPECT_EQ(seen, "set by the scene");
}

// The victim stays findable for the rest of the frame in which it is destroyed, so code later in
// that frame can still hold a pointer to it. It and its child are gone when step() returns.
TEST_F(Fixture, DestroyTakesEffectAtTheEndOfTheFrame) {
    class Killer : public ws::Behaviour {
    public:
        std::string_view type_name() const override { return "Killer"; }
        ws::GameObject* victim = nullptr;
        bool found_during_frame = false;
        void update() override {
            if (victim) {
                world().destroy(victim);
                found_during_frame = world().find_by_id(victim->id()) != nullptr;
                // Cleared so that later updates do not use a pointer to an object that is gone by
                // the end of this frame.
                victim = nullptr;
            }
        }
    };
    auto& killer = world.create_object("killer").add_component<Killer>();
    Recorder& v = make("victim", "v");
    make("grandchild", "g", &v.transform());
    // Taken while the victim is alive, since v cannot be read after the step that removes it.
    const uint64_t id = v.game_object().id();
    world.step(1.0f / 60);
    killer.victim = &v.game_object();
    log.clear();
    world.step(1.0f / 60);
    EXPECT_TRUE(killer.found_during_frame);
    EXPECT_EQ(world.find_by_id(id), nullptr);
    EXPECT_EQ(world.find("grandchild"), nullptr) << "children go with their parent";
    // The killer runs first, so v and its child get no update once destroyed.
    std::erase_if(log, [](const std::string& s) { return s.ends_with("fixed_update"); });
    // The whole subtree is disabled before any of it is destroyed, children ahead of their parent
    // in both passes, so a child's on_destroy still runs before its parent's.
    EXPECT_EQ(log, (std::vector<std::string>{"g.on_disable", "v.on_disable", "g.on_destroy", "v.on_destroy"}));
}

TEST_F(Fixture, DeactivationCascadesOnceAndReactivationEnablesAgain) {
    Recorder& parent = make("p", "p");
    Recorder& child = make("c", "c", &parent.transform());
    ws::GameObject& hidden = world.create_object("h", &parent.transform());
    hidden.set_active(false);
    // Added to an inactive object, so not even awake runs; it waits for the first activation, at
    // the end of this test.
    hidden.add_component<Recorder>("h");
    world.step(1.0f / 60);
    log.clear();

    parent.game_object().set_active(false);
    // Repeating the call changes nothing, so on_disable is logged once for each component.
    parent.game_object().set_active(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p.on_disable", "c.on_disable"}));
    // The child keeps its own active flag and is inactive only through its parent. That is why it
    // comes back with the parent, while the hidden object, whose own flag is off, does not.
    EXPECT_FALSE(child.game_object().active_in_hierarchy());
    EXPECT_TRUE(child.game_object().active_self());
    log.clear();
    world.step(1.0f / 60);
    EXPECT_TRUE(log.empty()) << "inactive objects get no updates";

    parent.game_object().set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p.on_enable", "c.on_enable"})) << "the hidden child stays asleep";
    log.clear();
    hidden.set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"h.awake", "h.on_enable"}));
}

// start is put off, not skipped: it runs in the first frame that finds the component enabled.
TEST_F(Fixture, DisabledComponentDoesNotStartUntilEnabled) {
    Recorder& r = make("o", "o");
    r.set_enabled(false);
    world.step(1.0f / 60);
    EXPECT_FALSE(r.started());
    r.set_enabled(true);
    world.step(1.0f / 60);
    EXPECT_TRUE(r.started());
}

TEST_F(Fixture, ExecutionOrderSortsByTypeThenCreation) {
    class Early : public Recorder {
    public:
        using Recorder::Recorder;
        std::string_view type_name() const override { return "Early"; }
    };
    make("a", "a");
    world.create_object("e").add_component<Early>("e");
    // The order is looked up by type name and applies to components that already exist. At -10
    // "Early" runs ahead of the recorder, which has no order set, although it was created after
    // it.
    world.set_execution_order("Early", -10);
    world.step(1.0f / 60);
    log.clear();
    world.step(1.0f / 60);
    std::vector<std::string> updates;
    // The leading dot matters: "e.late_update" and "e.fixed_update" also end in "update" but not
    // in ".update".
    std::copy_if(log.begin(), log.end(), std::back_inserter(updates),
                 [](const std::string& s) { return s.ends_with(".update"); });
    EXPECT_EQ(updates, (std::vector<std::string>{"e.update", "a.update"}));
}

} // namespace
