// Both running scenes lay out at landscape, portrait and square sizes: every
// shown label lies on the screen and no two shown labels cover each other
// (boxes that meet edge to edge may share the pixel the scaling rounds to).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/platform/SceneNames.h"
#include "src/sports/running/RunningScene.h"
#include "tests/support/headless_world.h"

namespace {

struct Shown {
    std::string path;
    ws::Rect rect;
};

// Labels with empty text or no opacity are left out: they draw nothing, so they may lie anywhere,
// even over another label.
std::vector<Shown> shown_labels(ws::World& world) {
    std::vector<Shown> out;
    for (ws::Text* t : world.find_objects_of_type<ws::Text>()) {
        if (t->text.empty() || t->color.a <= 0.0f) continue;
        out.push_back({t->transform().path(), ws::screen_rect_of(t->game_object())});
    }
    return out;
}

// The overlap is the smaller far edge minus the larger near edge, negative when the boxes are
// apart. Both directions must exceed one pixel: spans 0 to 100 and 99 to 150 overlap by exactly 1
// and still pass.
bool covers(const ws::Rect& a, const ws::Rect& b) {
    constexpr float kRounding = 1.0f;
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > kRounding && h > kRounding;
}

TEST(RunLayout, LabelsOnScreenAndApart) {
    const std::pair<int, int> sizes[] = {{1280, 720}, {720, 1280}, {1024, 1024}};
    for (const char* scene : {scene_names::kRunning, scene_names::kRunningResult}) {
        for (const auto& [w, h] : sizes) {
            app::RunOptions o;
            o.width = w;
            o.height = h;
            // Each scene and size gets its own world, as the size is set through the options it is
            // built with.
            wstest::HeadlessWorld hw(o);
            hw.load(scene);
            hw.step(4);
            const std::vector<Shown> labels = shown_labels(hw.world());
            // Without labels the loops below would check nothing and the test would pass.
            ASSERT_FALSE(labels.empty());
            const std::string where = std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h) + ": ";
            for (size_t i = 0; i < labels.size(); ++i) {
                const ws::Rect& r = labels[i].rect;
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x_max() <= w + 0.5f && r.y_max() <= h + 0.5f)
                    << where << labels[i].path << " leaves the screen";
                // Starting at i + 1 compares each pair once and no label with itself; covers gives
                // the same answer either way round.
                for (size_t j = i + 1; j < labels.size(); ++j) {
                    EXPECT_FALSE(covers(r, labels[j].rect)) << where << labels[i].path << " covers " << labels[j].path;
                }
            }
        }
    }
}

} // namespace
