#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_system.h"
#include "engine/animation/panel_animator.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

// Lets its panel take input only while the animator is in "Open", as the
// game's menu panels do every frame.
class OpenGate : public ws::Component {
public:
    std::string_view type_name() const override { return "OpenGate"; }
    void update() override {
        auto* a = game_object().get_component<ws::Animator>();
        auto* g = game_object().get_component<ws::CanvasGroup>();
        g->interactable = g->blocks_raycasts = a->current_state_is("Open");
    }
};

class PanelTest : public UiWorld {
protected:
    PanelTest() {
        world.add_system<ws::AnimatorSystem>();
        panel = &box("Panel_Game", {0, 0}, {400, 300});
        animator = &panel->add_component<ws::Animator>();
        ws::setup_panel_animator(*animator, false, {0, -80}, 0.35f);
        panel->add_component<ws::CanvasGroup>();
        panel->add_component<OpenGate>();
        ws::GameObject& b = box("Btn_Go", {0, 0}, {100, 40}, panel);
        b.add_component<ws::Button>().add_listener("Test.Go", [this] { ++clicks; });
        step();
    }
    ws::GameObject* panel = nullptr;
    ws::Animator* animator = nullptr;
    int clicks = 0;
};

TEST_F(PanelTest, AnOpeningPanelRefusesClicksUntilItsTransitionHasEnded) {
    ws::GameObject& btn = *world.find("Btn_Go");
    const float closed_y = screen_rect_of(btn).y; // the closed pose holds it 80 below its place
    EXPECT_TRUE(canvas_system->draw_items(world).empty()); // closed: alpha 0

    animator->set_bool("IsOpen", true);
    int frames = 0;
    bool saw_half_way = false;
    while (!animator->current_state_is("Open")) {
        step();
        ++frames;
        ASSERT_LT(frames, 60) << "the panel never opened";
        EXPECT_FALSE(events->click_object(btn)) << "frame " << frames;
        if (animator->is_in_transition() && animator->transition_progress() > 0.4f &&
            animator->transition_progress() < 0.6f) {
            saw_half_way = true;
            const auto items = canvas_system->draw_items(world);
            ASSERT_EQ(items.size(), 2u);
            EXPECT_GT(items[0].color.a, 0.2f);
            EXPECT_LT(items[0].color.a, 0.8f);
            // Still sliding up from below: drawn and hit lower than at rest.
            EXPECT_LT(screen_rect_of(btn).y, closed_y + 80 - 10);
        }
    }
    EXPECT_TRUE(saw_half_way);
    EXPECT_NEAR(frames, 0.35f * 60, 2);
    EXPECT_EQ(clicks, 0);
    // The gate opens the group in the next update.
    step();
    EXPECT_TRUE(events->click_object(btn));
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(screen_rect_of(btn).y, closed_y + 80, 1e-3f);
    EXPECT_FLOAT_EQ(canvas_system->draw_items(world)[0].color.a, 1.0f);
}

} // namespace
} // namespace wstest
