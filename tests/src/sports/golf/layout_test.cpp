// The course's interface lays out at landscape, portrait and square sizes:
// at address and with the next-hole card open, every label shown lies on the
// screen and no two shown labels cover each other (boxes that meet edge to
// edge may share the pixel the scaling rounds to).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/panel_pose.h"
#include "engine/ui/text.h"
#include "tests/src/sports/golf/course_fixture.h"

namespace {

using namespace golf_test;

struct Shown {
    std::string path;
    ws::Rect rect;
};

// A label is shown when it has text and neither it nor a panel above it is
// faded out.
bool shown(const ws::Text& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return false;
    for (const ws::Transform* p = &t.transform(); p; p = p->parent()) {
        if (ws::panel_pose(p->game_object()).alpha <= 0.0f) return false;
    }
    return true;
}

std::vector<Shown> shown_labels(ws::World& world) {
    std::vector<Shown> out;
    for (ws::Text* t : world.find_objects_of_type<ws::Text>()) {
        if (shown(*t)) out.push_back({t->transform().path(), ws::screen_rect_of(t->game_object())});
    }
    return out;
}

bool covers(const ws::Rect& a, const ws::Rect& b) {
    constexpr float kRounding = 1.0f;
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > kRounding && h > kRounding;
}

void expect_laid_out(Course& c, int w, int h, const std::string& moment) {
    const std::vector<Shown> labels = shown_labels(c.hw.world());
    ASSERT_FALSE(labels.empty());
    const std::string where = moment + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
    for (size_t i = 0; i < labels.size(); ++i) {
        const ws::Rect& r = labels[i].rect;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x_max() <= w + 0.5f && r.y_max() <= h + 0.5f)
            << where << labels[i].path << " leaves the screen";
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(covers(r, labels[j].rect)) << where << labels[i].path << " covers " << labels[j].path;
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
