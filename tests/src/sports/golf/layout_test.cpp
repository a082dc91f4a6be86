// The course's interface lays out at landscape, portrait and square sizes:
// at address and with the next-hole card open, every label shown lies on the
// screen and no two shown labels cover each other (boxes that meet edge to
// edge may share the pixel the scaling rounds to).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/sports/golf/course_fixture.h"
#include "tests/support/label_layout.h"

namespace {

using namespace golf_test;

TEST(GolfLayout, LabelsOnScreenAndApart) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
    for (const auto& [w, h] : sizes) {
        app::RunOptions o;
        o.width = w;
        o.height = h;
        Course c(o);
        c.hw.step(4);
        wstest::expect_laid_out(c.hw.world(), w, h, "address");
        // The longest call at address, with the prompt, the club and "On
        // Green" shown.
        c.texts->GreenAble = true;
        c.gc->Penalty(Golf_Controller::kOutCall);
        c.hw.step(2);
        ASSERT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Nice"), Golf_Controller::kOutCall);
        ASSERT_EQ(c.hw.label("/Canvas/Panel_Shot/m_Green"), "On Green");
        wstest::expect_laid_out(c.hw.world(), w, h, "a call at address");

        // A holed ball: the result on the next-hole card.
        c.gc->Stroke = 3;
        c.gc->HitTime = static_cast<float>(c.now());
        c.gc->Swing = golf_swing::kHoled;
        ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 4.0));
        c.run_for(1.0);
        ASSERT_EQ(c.hw.label("/Canvas/Next/Card/m_Score"), "Birdie ");
        wstest::expect_laid_out(c.hw.world(), w, h, "next hole");
    }
}

} // namespace
