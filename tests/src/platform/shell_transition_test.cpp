// The scene transition: fade out, loading card, load, fade in; one at a
// time.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/platform/SceneTransition.h"
#include "tests/support/headless_world.h"

namespace {

using platform::SceneTransition;

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Scene_A", "Scene_B", "Scene_C"}) {
            w.world().scenes().add(name, [name](ws::World& world) { world.create_object(std::string(name) + "_Root"); });
        }
        ASSERT_TRUE(w.load("Scene_A"));
        ws::Log::clear_captured();
    }

    SceneTransition& service() { return *SceneTransition::find(w.world()); }
    size_t loads(const std::string& scene) { return ws::Log::count("Loaded scene \"" + scene + "\""); }

    wstest::HeadlessWorld w;
};

TEST_F(TransitionTest, FadesOutShowsTheCardLoadsAndFadesIn) {
    ASSERT_TRUE(SceneTransition::load(w.world(), "Scene_B"));
    SceneTransition& t = service();
    EXPECT_TRUE(t.busy());

    // Fading out over the old scene.
    w.run_for(0.2);
    EXPECT_GT(t.cover_alpha(), 0.2f);
    EXPECT_LT(t.cover_alpha(), 1.0f);
    EXPECT_FALSE(t.card_shown());
    EXPECT_EQ(w.world().scene_name(), "Scene_A");

    // Black, with the card, then the load.
    w.run_for(0.25);
    EXPECT_FLOAT_EQ(t.cover_alpha(), 1.0f);
    EXPECT_TRUE(t.card_shown());
    w.run_for(0.4);
    EXPECT_EQ(w.world().scene_name(), "Scene_B");
    EXPECT_NE(w.find("Scene_B_Root"), nullptr);

    // Fading in over the new scene; the service survived the load.
    w.run_for(0.2);
    EXPECT_EQ(SceneTransition::find(w.world()), &t);
    EXPECT_FALSE(t.card_shown());
    EXPECT_LT(t.cover_alpha(), 1.0f);
    w.run_for(0.4);
    EXPECT_FALSE(t.busy());
    EXPECT_FLOAT_EQ(t.cover_alpha(), 0.0f);
    EXPECT_EQ(loads("Scene_B"), 1u);
}

TEST_F(TransitionTest, ARequestWhileOneRunsIsIgnored) {
    ASSERT_TRUE(SceneTransition::load(w.world(), "Scene_B"));
    w.run_for(0.5);
    EXPECT_FALSE(SceneTransition::load(w.world(), "Scene_B"));
    EXPECT_FALSE(SceneTransition::load(w.world(), "Scene_C"));
    w.run_for(0.5);
    EXPECT_FALSE(SceneTransition::load(w.world(), "Scene_C")); // fading in still counts
    w.run_for(1.0);

    EXPECT_EQ(w.world().scene_name(), "Scene_B");
    EXPECT_EQ(loads("Scene_B"), 1u);
    EXPECT_EQ(loads("Scene_C"), 0u);
    EXPECT_EQ(service().started_count(), 1);
    EXPECT_TRUE(ws::Log::contains("Scene transition to \"Scene_C\" ignored"));

    // Once it is over the next request goes through.
    ASSERT_TRUE(SceneTransition::load(w.world(), "Scene_C"));
    w.run_for(1.5);
    EXPECT_EQ(w.world().scene_name(), "Scene_C");
}

TEST_F(TransitionTest, AnUnknownSceneStartsNothing) {
    EXPECT_FALSE(SceneTransition::load(w.world(), "Golf_Nowhere"));
    EXPECT_TRUE(ws::Log::contains("Scene \"Golf_Nowhere\" cannot be loaded"));
    EXPECT_FALSE(SceneTransition::in_progress(w.world()));
    w.run_for(1.5);
    EXPECT_EQ(w.world().scene_name(), "Scene_A");
    // The service is free for a real request at once.
    EXPECT_TRUE(SceneTransition::load(w.world(), "Scene_B"));
}

TEST_F(TransitionTest, APausedSceneCanStillBeLeft) {
    w.world().time().time_scale = 0.0f;
    ASSERT_TRUE(SceneTransition::load(w.world(), "Scene_B"));
    w.run_for(1.5);
    EXPECT_EQ(w.world().scene_name(), "Scene_B");
    EXPECT_FALSE(service().busy());
}

} // namespace
