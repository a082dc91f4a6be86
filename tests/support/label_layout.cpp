/*
 * Takes one snapshot of the visible text boxes in a world, then tests each against the screen
 * edges and the boxes after it, naming the labels in every failure.
 */
#include "tests/support/label_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/panel_pose.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace wstest {

namespace {

// A closed panel stays active and only draws at alpha 0.
bool shown(const ws::Text& t) {
    if (t.text.empty() || t.color.a <= 0.0f) return false;
    // Starts at the label's own object and climbs to the root. Alphas are not multiplied, so 0.5
    // under 0.5 still counts as shown.
    for (const ws::Transform* p = &t.transform(); p; p = p->parent()) {
        if (ws::panel_pose(p->game_object()).alpha <= 0.0f) return false;
    }
    return true;
}

} // namespace

std::vector<ShownLabel> shown_labels(ws::World& world) {
    std::vector<ShownLabel> out;
    for (ws::Text* t : world.find_objects_of_type<ws::Text>()) {
        if (shown(*t)) out.push_back({t->transform().path(), ws::screen_rect_of(t->game_object())});
    }
    return out;
}

bool covers(const ws::Rect& a, const ws::Rect& b) {
    constexpr float kRounding = 1.0f;
    // Negative when the boxes are apart. Spans 0 to 10 and 9 to 20 give 1, which is not a cover.
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > kRounding && h > kRounding;
}

void expect_laid_out(ws::World& world, int width, int height, const std::string& moment) {
    const std::vector<ShownLabel> labels = shown_labels(world);
    // Without labels the loops would pass unchecked. ASSERT leaves only this function; the caller
    // runs on.
    ASSERT_FALSE(labels.empty());
    const std::string where = moment + " at " + std::to_string(width) + "x" + std::to_string(height) + ": ";
    for (size_t i = 0; i < labels.size(); ++i) {
        const ws::Rect& r = labels[i].rect;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x_max() <= width + 0.5f && r.y_max() <= height + 0.5f)
            << where << labels[i].path << " leaves the screen";
        // Starting at i + 1 tests each pair once.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(covers(r, labels[j].rect)) << where << labels[i].path << " covers " << labels[j].path;
        }
    }
}

} // namespace wstest
