// The kit figure moves from pose to pose over a few frames, never in one
// jump; a part that carries a collider (a bat) keeps its exact pose, since
// what it hits is play.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "src/kit/GroundShadow.h"
#include "src/kit/figure.h"
#include "tests/support/headless_world.h"

namespace {

std::shared_ptr<ws::AnimatorController> two_poses() {
    auto c = std::make_shared<ws::AnimatorController>();
    c->add_state("Idle", 1.0f, true);
    ws::AnimatorState& swing = c->add_state("Swing", 1.0f, true);
    swing.pose[kit::pose::kArmRPitch] = 90.0f;
    swing.pose[kit::pose::kArmLPitch] = 90.0f;
    return c;
}

float pitch(const ws::Transform& t) {
    const float x = t.local_euler_angles().x;
    return x > 180.0f ? x - 360.0f : x;
}

TEST(Figure, APoseThatBeginsAtOnceBlendsInOverAFewFramesAndABatFollowsExactly) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    const kit::Figure f = kit::humanoid(hw.world(), "Batter", kit::FigureLook{}, two_poses());
    // The left hand holds a bat with a collider; the right holds nothing.
    ws::GameObject& bat = hw.world().create_object("Bat", f.hand_l);
    bat.add_component<ws::BoxCollider>();
    hw.step(3);
    ASSERT_NEAR(pitch(*f.shoulder_r), 0.0f, 1e-3f);

    f.animator->play("Swing"); // a jump, no transition
    hw.step();
    const float first = pitch(*f.shoulder_r);
    EXPECT_GT(first, 5.0f) << "under way";
    EXPECT_LT(first, 60.0f) << "not there in one frame";
    EXPECT_NEAR(pitch(*f.shoulder_l), 90.0f, 1e-3f) << "the bat's arm is exact";
    float previous = first;
    for (int i = 0; i < 4; ++i) {
        hw.step();
        EXPECT_GT(pitch(*f.shoulder_r), previous) << "frame " << i << " goes on towards the pose";
        previous = pitch(*f.shoulder_r);
    }
    hw.run_for(0.3);
    EXPECT_NEAR(pitch(*f.shoulder_r), 90.0f, 0.5f) << "there within a fraction of a second";
}

// A player seen from behind is drawn see-through as one body, so what they
// face shows through; the shadow under them stays a shadow.
TEST(Figure, SeeThroughMakesOneBlendedBodyAndSolidAgainUndoesIt) {
    wstest::HeadlessWorld hw;
    ASSERT_TRUE(hw.load("Engine_Demo"));
    const kit::Figure a = kit::humanoid(hw.world(), "Boxer", kit::FigureLook{}, nullptr);
    const kit::Figure b = kit::humanoid(hw.world(), "Opponent", kit::FigureLook{}, nullptr);
    kit::ground_shadow(*a.root, 0.4f);
    kit::see_through(a, 0.4f);
    kit::see_through(b, 0.5f);
    int group = 0;
    for (const ws::MeshRenderer* m : a.root->get_components_in_children<ws::MeshRenderer>(true)) {
        const bool shadow = m->game_object().name() == "Ring";
        if (shadow) {
            EXPECT_EQ(m->blend_group, 0);
            continue;
        }
        EXPECT_FLOAT_EQ(m->color.a, 0.4f) << m->game_object().name();
        EXPECT_NE(m->blend_group, 0);
        if (group == 0) group = m->blend_group;
        EXPECT_EQ(m->blend_group, group) << "one body";
    }
    EXPECT_NE(b.root->get_component_in_children<ws::MeshRenderer>()->blend_group, group) << "each figure its own";
    kit::see_through(a, 1.0f);
    const ws::MeshRenderer* head = a.head->game_object().get_component<ws::MeshRenderer>();
    EXPECT_FLOAT_EQ(head->color.a, 1.0f);
    EXPECT_EQ(head->blend_group, 0);
}

} // namespace
