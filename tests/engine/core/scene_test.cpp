// Scene loading, survival across loads, lookups, templates, pools, random.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/object_pool.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"

namespace {

// One frame at 60 frames a second. The tests step by it mainly to reach the end of a frame, where
// pending loads take effect.
constexpr float kDt = 1.0f / 60;

// Reports its hooks to the tests. The destroy count lives outside the component, because it is
// read after the component is gone; it may stay null where a test does not count.
class Marker : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Marker"; }
    int disabled = 0;
    int* destroyed_count = nullptr;
    void on_disable() override { ++disabled; }
    void on_destroy() override {
        if (destroyed_count) ++*destroyed_count;
    }
};

// Registers two small scenes without loading either, so a test picks its own start. The title
// scene also answers to the alias "0_Title", and its panel's marker counts into `destroyed`.
struct SceneFixture : ::testing::Test {
    ws::World world;
    int destroyed = 0;
    SceneFixture() {
        world.scenes().add("title", [this](ws::World& w) {
            auto& canvas = w.create_object("Canvas");
            auto& panel = w.create_object("Panel_Next", &canvas.transform());
            panel.set_tag("Control");
            panel.add_component<Marker>().destroyed_count = &destroyed;
        }, {"0_Title"});
        world.scenes().add("01_Home_Menu", [](ws::World& w) { w.create_object("Home"); });
    }
};

TEST_F(SceneFixture, PendingLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_TRUE(world.load_scene_now("0_Title"));
    EXPECT_EQ(world.scene_name(), "title") << "an alias loads the scene of its name";
    ws::GameObject& keeper = world.create_object("(singleton) Keeper");
    world.create_object("keeper child", &keeper.transform());
    // Only the root is marked. Its child is expected to survive with it, as checked after the
    // load.
    world.mark_survive_load(keeper);
    world.step(kDt);

    // This only queues the load; the old scene stays in place until the next step ends.
    world.load_scene("01_Home_Menu");
    EXPECT_NE(world.find("/Canvas/Panel_Next"), nullptr) << "nothing changes before the frame ends";
    world.step(kDt);
    EXPECT_EQ(world.scene_name(), "01_Home_Menu");
    EXPECT_EQ(world.find("Canvas"), nullptr);
    // The one marker of the title scene heard on_destroy exactly once as its scene was taken down.
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(world.find("Home"), nullptr);
    EXPECT_NE(world.find("(singleton) Keeper"), nullptr);
    EXPECT_NE(world.find("keeper child"), nullptr);
    EXPECT_TRUE(ws::Log::contains("Loaded scene \"01_Home_Menu\""));
}

TEST_F(SceneFixture, UnknownSceneLogsAnErrorAndChangesNothing) {
    ASSERT_TRUE(world.load_scene_now("title"));
    world.load_scene("Golf_P1");
    // Without this step the checks below would prove nothing, since a queued load has no effect
    // before the frame ends.
    world.step(kDt);
    EXPECT_EQ(world.scene_name(), "title");
    EXPECT_NE(world.find("Canvas"), nullptr);
    EXPECT_FALSE(world.load_scene_now("Nowhere"));
}

TEST_F(SceneFixture, LookupsByNamePathTagAndType) {
    ASSERT_TRUE(world.load_scene_now("title"));
    ws::GameObject* panel = world.find("/Canvas/Panel_Next");
    ASSERT_NE(panel, nullptr);
    // A bare name is found at any depth, while a name with a slash is a path from a root, with or
    // without the leading slash.
    EXPECT_EQ(world.find("Panel_Next"), panel);
    EXPECT_EQ(world.find("Canvas/Panel_Next"), panel);
    EXPECT_EQ(world.find_with_tag("Control"), panel);
    EXPECT_EQ(world.find_all_with_tag("Control").size(), 1u);
    EXPECT_EQ(world.find_object_of_type<Marker>(), panel->get_component<Marker>());
    EXPECT_EQ(world.find("/Panel_Next"), nullptr) << "a path walks from a root";
    panel->set_active(false);
    EXPECT_EQ(world.find("/Canvas/Panel_Next"), nullptr) << "lookups see active objects only";
    EXPECT_EQ(world.find_object_of_type<Marker>(), nullptr);
    // The argument true includes inactive objects, which the plain call above leaves out.
    EXPECT_NE(world.find_object_of_type<Marker>(true), nullptr);
    EXPECT_NE(world.find("Canvas")->transform().find("Panel_Next"), nullptr) << "a child lookup sees it";
}

// The kept active-in-hierarchy flags follow every way activation changes,
// and are right by the time the first hook hears of it.
TEST(ActiveFlags, FollowActivationReparentingAndNewChildren) {
    // The tree is Root > Mid > (Leaf, Off), with Other as a second root. Off is switched off by
    // its own flag, whatever its parents do.
    ws::World world;
    auto& root = world.create_object("Root");
    auto& mid = world.create_object("Mid", &root.transform());
    auto& leaf = world.create_object("Leaf", &mid.transform());
    auto& off = world.create_object("Off", &mid.transform());
    off.set_active(false);
    auto& other = world.create_object("Other");
    bool leaf_seen_inactive_in_disable = false;
    // Sits on Mid and looks down at Leaf from inside Mid's on_disable. If flags were updated
    // object by object along with the hooks, Leaf would still read as active there.
    struct Probe : ws::Behaviour {
        std::string_view type_name() const override { return "Probe"; }
        ws::GameObject* watched = nullptr;
        bool* seen = nullptr;
        void on_disable() override { *seen = !watched->active_in_hierarchy(); }
    };
    auto& probe = mid.add_component<Probe>();
    probe.watched = &leaf;
    probe.seen = &leaf_seen_inactive_in_disable;

    root.set_active(false);
    EXPECT_FALSE(mid.active_in_hierarchy());
    EXPECT_FALSE(leaf.active_in_hierarchy());
    EXPECT_TRUE(leaf_seen_inactive_in_disable) << "the child's flag was set before the parent's hooks ran";
    EXPECT_FALSE(world.create_object("New", &leaf.transform()).active_in_hierarchy()) << "born under an inactive parent";

    leaf.transform().set_parent(&other.transform(), false);
    EXPECT_TRUE(leaf.active_in_hierarchy()) << "moved under an active parent";
    // Leaf now hangs under Other, so this reaches Mid but no longer decides anything for Leaf.
    root.set_active(true);
    EXPECT_TRUE(mid.active_in_hierarchy());
    EXPECT_FALSE(off.active_in_hierarchy()) << "its own flag still holds it off";
    other.set_active(false);
    EXPECT_FALSE(leaf.active_in_hierarchy());
    // Off is still inactive by its own flag, so the move from one inactive parent to another
    // changes nothing for Leaf.
    leaf.transform().set_parent(&off.transform(), false);
    EXPECT_FALSE(leaf.active_in_hierarchy());
    off.set_active(true);
    // Leaf's own flag was never cleared, and Off, Mid and Root are all active now, so switching
    // Off on is enough.
    EXPECT_TRUE(leaf.active_in_hierarchy());
}

// The world's per-type lists give the order of a walk over the objects (by
// object, then by component), whenever the components were added, and drop
// destroyed ones.
TEST(TypeLists, VisitInObjectOrderAndForgetTheDestroyed) {
    ws::World world;
    auto& a = world.create_object("A");
    auto& b = world.create_object("B");
    b.add_component<Marker>();
    // Asking before the other markers exist matters: the later ones must then be sorted into a
    // list already made, not gathered by a new walk.
    EXPECT_EQ(world.find_object_of_type<Marker>(), b.get_component<Marker>()) << "the list is made when first asked";
    a.add_component<Marker>(); // added later, to an older object
    b.add_component<Marker>();
    const auto names = [&world] {
        std::string out;
        world.for_each_object_of_type<Marker>([&out](Marker& m) { out += m.game_object().name(); });
        return out;
    };
    // A comes first as the older object, though its marker was added after B's first one. B
    // appears twice because the visit is per component.
    EXPECT_EQ(names(), "ABB");
    EXPECT_EQ(world.find_object_of_type<Marker>(), a.get_component<Marker>());
    // Destroys the component alone; object A itself stays.
    world.destroy(a.get_component<Marker>());
    EXPECT_EQ(names(), "BB") << "destroyed, not yet freed: no longer visited";
    world.step(kDt);
    // Destroying the object takes both of its markers along, which empties the list.
    world.destroy(&b);
    world.step(kDt);
    EXPECT_EQ(names(), "");
    // A list that has run empty must still take in new components.
    world.create_object("C").add_component<Marker>();
    EXPECT_EQ(names(), "C");
}

TEST(Templates, InstantiateAtPositionAndPoolReuse) {
    ws::World world;
    int spawned = 0;
    // on_spawn uses the pointer unchecked, so whatever builds a Ball must set `count` before the
    // object is spawned from a pool.
    class Ball : public ws::Behaviour, public ws::Poolable {
    public:
        std::string_view type_name() const override { return "Ball"; }
        int* count = nullptr;
        void on_spawn() override { ++*count; }
    };
    world.resources().add_template("Ball", [&](ws::World& w) -> ws::GameObject& {
        auto& o = w.create_object("Ball");
        o.add_component<Ball>().count = &spawned;
        return o;
    });
    ws::GameObject* b = world.instantiate("Ball", {1, 2, 3}, ws::Quaternion::euler(0, 90, 0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().position(), (ws::Vector3{1, 2, 3}));
    EXPECT_EQ(world.instantiate("Nope"), nullptr);

    // Fills the pool with two objects ahead of use. Neither this nor the plain instantiate above
    // runs on_spawn, as the count of 1 after the first spawn shows.
    ws::ObjectPool pool(world, "Ball", 2);
    EXPECT_EQ(pool.free_count(), 2u);
    ws::GameObject* p1 = pool.spawn({0, 1, 0}, {});
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(spawned, 1) << "spawn runs the initialisation at once";
    EXPECT_TRUE(p1->active_in_hierarchy());
    pool.recycle(p1);
    EXPECT_FALSE(p1->active_in_hierarchy());
    // The second prefilled object is free as well, yet the one just recycled is handed out.
    EXPECT_EQ(pool.spawn({}, {}), p1) << "a recycled object is reused";
    pool.spawn({}, {});
    pool.spawn({}, {});
    // With p1 out again, the next spawn takes the last free object and the one after that has to
    // make a third.
    EXPECT_EQ(pool.in_use_count(), 3u) << "the pool grows when it runs dry";
}

TEST(WeakRefs, ReadNullOnceDestroyed) {
    ws::World world;
    ws::GameObject& o = world.create_object("o");
    ws::WeakRef<ws::GameObject> ref(&o);
    EXPECT_EQ(ref.get(), &o);
    // The reference must read null from here on, before the step below has ended the frame, and
    // still afterwards.
    world.destroy(&o);
    EXPECT_EQ(ref.get(), nullptr);
    world.step(kDt);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(RandomSource, RangesAndSeeds) {
    // Two sources with one seed must give the same sequence as long as both make the same draws in
    // the same order.
    ws::Random a(42), b(42);
    bool saw_top_int = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3) << "integer ranges exclude the upper end";
        // Notes that 2, the highest value allowed, really turns up in the 2000 draws; the bounds
        // alone would also pass if it never did.
        saw_top_int |= v == 2;
        EXPECT_EQ(v, b.range(0, 3));
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // The result is not needed, but the draw keeps b level with a. Without it the integer
        // comparison would drift apart from the second round on.
        b.range(-1.0f, 1.0f);
    }
    EXPECT_TRUE(saw_top_int);
    // An empty range gives back its bound, for integers and floats alike.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_FLOAT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

} // namespace
