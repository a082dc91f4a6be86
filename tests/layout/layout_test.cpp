// Every text of every screen can be read: each registered scene, in each
// state a player reaches, at landscape, portrait and square sizes. A
// failure names the scene, the size, the state, the objects and where their
// text is drawn. The check itself is tried first on small frames made by
// hand, so it is known to catch what it claims to.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "engine/render/canvas_fonts.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "tests/layout/layout_check.h"
#include "tests/layout/scene_states.h"

namespace {

ws::CanvasFonts& fonts() {
    static ws::CanvasFonts f;
    static const bool loaded = [] {
        std::string error;
        const bool ok = f.load(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
    return f;
}

// ---------------------------------------------------------------- the check on hand-made frames

ws::CanvasDraw text(ws::Rect box, const std::string& s, ws::Color c = ws::Color::white(), float size = 24) {
    return ws::CanvasDraw::label(box, s, size, c);
}

ws::CanvasDraw card(ws::Rect r, ws::Color c) {
    const ws::Vector2 corners[4] = {{r.x, r.y}, {r.x_max(), r.y}, {r.x_max(), r.y_max()}, {r.x, r.y_max()}};
    return ws::CanvasDraw::quad(corners, c);
}

ws::CanvasDraw shadowed(ws::CanvasDraw d, bool halo) {
    d.shadow = true;
    d.outline = halo;
    d.shadow_color = {0, 0, 0, halo ? 0.85f : 0.5f};
    return d;
}

struct HandCase {
    const char* name;
    std::vector<ws::CanvasDraw> items;
    std::vector<std::string> expected; // kinds of failure, in order
};

TEST(LayoutCheckRules, FindsWhatAPlayerCannotRead) {
    const ws::Color navy = ws::Color::rgb8(18, 28, 48);
    const ws::Color yellow = ws::Color::rgb8(255, 210, 60);
    const HandCase cases[] = {
        {"apart and readable", {card({0, 0, 400, 200}, navy), text({10, 10, 200, 40}, "Score"), text({10, 100, 200, 40}, "Level")}, {}},
        {"two labels on one spot", {card({0, 0, 400, 200}, navy), text({10, 10, 200, 40}, "Game Set"), text({30, 15, 200, 40}, "Take a breath")}, {"overlap"}},
        {"boxes overlap, glyphs do not", {card({0, 0, 400, 200}, navy), text({0, 10, 300, 40}, "A"), text({100, 10, 300, 40}, "B")}, {}},
        {"a card between them hides the lower", {text({10, 10, 200, 40}, "Under"), card({0, 0, 400, 200}, navy), text({10, 10, 200, 40}, "Over")}, {}},
        {"off the right edge", {card({0, 0, 1280, 720}, navy), text({1200, 10, 300, 40}, "Press Next to play on")}, {"off screen"}},
        {"wider than its box", {card({0, 0, 1280, 720}, navy), text({100, 100, 60, 40}, "Tournament")}, {"out of box", "broken word"}},
        {"yellow on yellow", {card({0, 0, 400, 200}, yellow), text({10, 10, 200, 40}, "STRIKE!", ws::Color::rgb8(255, 230, 90))}, {"contrast"}},
        {"pale on the clear colour", {text({10, 10, 200, 40}, "Hint", ws::Color{0.1f, 0.1f, 0.1f, 1})}, {"contrast"}},
        {"a drop shadow does not save it", {card({0, 0, 400, 200}, yellow), shadowed(text({10, 10, 200, 40}, "Tournament2"), false)}, {"contrast"}},
        {"a dark halo does", {card({0, 0, 400, 200}, yellow), shadowed(text({10, 10, 200, 40}, "Tournament2"), true)}, {}},
    };
    for (const HandCase& c : cases) {
        ws::RenderFrame frame;
        frame.width = 1280;
        frame.height = 720;
        frame.canvas.items = c.items;
        std::vector<std::string> kinds;
        for (const layout::Failure& f : layout::check_frame(frame, fonts())) kinds.push_back(f.what);
        EXPECT_EQ(kinds, c.expected) << c.name;
    }
}

// In a viewer a text is judged by the angle its em spans.
TEST(LayoutCheckRules, AViewerTextSpansTheLeastAngle) {
    ws::RenderFrame frame;
    frame.width = 1152;
    frame.height = 648;
    frame.canvas.items = {card({0, 0, 400, 200}, ws::Color::rgb8(18, 28, 48)), text({10, 10, 200, 40}, "Score", ws::Color::white(), 11),
                          text({10, 100, 200, 40}, "Level", ws::Color::white(), 12)};
    std::vector<std::string> kinds;
    for (const layout::Failure& f : layout::check_frame(frame, fonts(), 0.0834f)) kinds.push_back(f.what + " " + f.message);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].rfind("too small", 0), 0u) << kinds[0];
    EXPECT_NE(kinds[0].find("\"Score\""), std::string::npos) << kinds[0];
    EXPECT_TRUE(layout::check_frame(frame, fonts()).empty()) << "no angular rule outside a viewer";
}

TEST(LayoutCheckRules, ContrastRatioIsWcags) {
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::white(), ws::Color::black()), 21.0f, 0.01f);
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::gray(), ws::Color::gray()), 1.0f, 0.001f);
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::white(), ws::Color::rgb8(118, 118, 118)), 4.54f, 0.02f);
}

// ---------------------------------------------------------------- every scene

using Case = layout::SceneShape;

class SceneLayout : public ::testing::TestWithParam<Case> {};

TEST_P(SceneLayout, EveryTextCanBeRead) {
    const auto& [scene, shape] = GetParam();
    // Each failure once, with the states that show it.
    std::vector<std::pair<std::string, std::string>> found; // failure, states
    int states = 0;
    for (const layout::SceneState& state : layout::states_of(scene)) {
        wstest::HeadlessWorld w(layout::options_for(shape));
        if (!layout::enter(w, scene, state)) continue;
        ++states;
        ws::FrameSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        float degrees_per_pixel = 0.0f;
        if (shape.viewer) {
            // One eye: the canvas is laid out in the field that stands in the
            // world, which is the screen it must fit, and each of its texts
            // must span the viewer's least angle.
            const ws::ViewerPlacement placement = ws::viewer_placement(
                {static_cast<float>(shape.width), static_cast<float>(shape.height)}, ws::ViewerSurface::Panel, {});
            settings.width = static_cast<int>(placement.field.x);
            settings.height = static_cast<int>(placement.field.y);
            degrees_per_pixel = placement.degrees_per_pixel;
        }
        const ws::RenderFrame frame = ws::build_render_frame(w.world(), settings);
        // Glyphs a label asks for join the atlas before it is measured, as before it is drawn.
        fonts().add_missing_glyphs(frame.canvas);
        for (const layout::Failure& f : layout::check_frame(frame, fonts(), degrees_per_pixel)) {
            const std::string line = f.what + ": " + f.message;
            auto at = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == line; });
            if (at == found.end()) {
                found.emplace_back(line, state.name);
            } else {
                at->second += "; " + state.name;
            }
        }
    }
    EXPECT_GT(states, 0) << scene << " reached no state";
    std::ostringstream report;
    for (const auto& [line, where] : found) {
        report << "\n  " << scene << " at " << shape.width << "x" << shape.height << (shape.viewer ? " in a viewer" : "")
               << " (" << where << ") " << line;
    }
    EXPECT_TRUE(found.empty()) << "unreadable text:" << report.str();
}

std::string test_name(const ::testing::TestParamInfo<Case>& info) { return layout::case_name(info.param); }

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneLayout,
                         ::testing::ValuesIn(layout::scene_cases({std::begin(layout::kShapes), std::end(layout::kShapes)})),
                         test_name);

} // namespace
