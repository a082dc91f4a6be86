// The stage's interface lays out at landscape, portrait and square sizes:
// during the countdown, under the biggest call, and with the next panel
// open at the stage's end, every label shown lies on the screen and no two
// shown labels cover each other.

#include <gtest/gtest.h>

#include "tests/src/sports/baseball/stage_fixture.h"
#include "tests/support/label_layout.h"

namespace {

using namespace baseball_test;

TEST(BaseballLayout, LabelsOnScreenAndApart) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        app::RunOptions o = options(ws::Platform::Desktop, 1);
        o.width = w;
        o.height = h;
        wstest::HeadlessWorld hw(o);
        reset_launch_state();
        hw.load(S::kScene);
        hw.step(30);
        wstest::expect_laid_out(hw.world(), w, h, "countdown");

        auto* bb = hw.component<BaseBall_Ball>(S::kBall);
        auto* bc = hw.component<BaseBall_Controller>(S::kManager);
        ASSERT_TRUE(hw.step_until([&] { return hw.label("m_Ready").empty(); }, 5.0));
        bb->HomeRun = true;
        hw.step(2);
        ASSERT_EQ(hw.label("m_HomeRun"), "HomeRun");
        wstest::expect_laid_out(hw.world(), w, h, "a call");

        // Every ball a strike: the stage ends and the next panel names it.
        bb->HomeRun = false;
        bb->Strike = true;
        bc->Miss = bc->GetBall;
        bc->Left = 0;
        ASSERT_TRUE(hw.step_until(
            [&] {
                const ws::GameObject* next = hw.find(S::kNextPanel);
                const ws::Animator* a = next ? next->get_component<ws::Animator>() : nullptr;
                return a && a->current_state_is("Open") && !a->is_in_transition();
            },
            10.0));
        ASSERT_NE(hw.label("/Canvas/Next/Card/Message").find("This stage: 0 hits, 10 misses"), std::string::npos)
            << hw.label("/Canvas/Next/Card/Message");
        wstest::expect_laid_out(hw.world(), w, h, "the stage's end");
    }
}

} // namespace
