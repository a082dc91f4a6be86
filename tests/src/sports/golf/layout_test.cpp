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

void expect_laid_out(Course& c, int w, int h, const std::string& moment) {
    const std::vector<wstest::ShownLabel> labels = wstest::shown_labels(c.hw.world());
    ASSERT_FALSE(labels.empty());
    const std::string where = moment + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
    for (size_t i = 0; i < labels.size(); ++i) {
        const ws::Rect& r = labels[i].rect;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x_max() <= w + 0.5f && r.y_max() <= h + 0.5f)
            << where << labels[i].path << " leaves the screen";
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(wstest::covers(r, labels[j].rect)) << where << labels[i].path << " covers " << labels[j].path;
        }
    }
}

TEST(GolfLayout, LabelsOnScreenAndApart) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
    for (const auto& [w, h] : sizes) {
        app::RunOptions o;
        o.width = w;
        o.height = h;
        Course c(o);
        c.hw.step(4);
        expect_laid_out(c, w, h, "address");

        // A holed ball: the result on the next-hole card.
        c.gc->Stroke = 3;
        c.gc->HitTime = static_cast<float>(c.now());
        c.gc->Swing = golf_swing::kHoled;
        ASSERT_TRUE(c.run_until([&] { return c.panel_open(S::kNextPanel); }, 4.0));
        c.run_for(1.0);
        ASSERT_EQ(c.hw.label("/Canvas/Next/Card/m_Score"), "Birdie ");
        expect_laid_out(c, w, h, "next hole");
    }
}

} // namespace
