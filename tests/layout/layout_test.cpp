// Every text of every screen can be read: each registered scene, in each
// state a player reaches, at landscape, portrait and square sizes. A
// failure names the scene, the size, the state, the objects and where their
// text is drawn. The check itself is tried first on small frames made by
// hand, so it is known to catch what it claims to.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <tuple>

#include "engine/render/canvas_fonts.h"
#include "engine/render/render_frame.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "src/sports/boxing/BoxingScene.h"
#include "tests/layout/box_check.h"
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
        {"a word left alone", {card({0, 0, 1280, 720}, navy), text({10, 10, 420, 80}, "Running - Tennis - Boxing - Baseball - Golf")}, {"lone word"}},
        {"a sentence wrapped evenly", {card({0, 0, 1280, 720}, navy), text({10, 10, 480, 80}, "Play by touch or with your watch, and see your time grow.")}, {}},
        {"too small to read", {card({0, 0, 400, 200}, navy), text({10, 10, 200, 40}, "0.5", ws::Color::white(), 9)}, {"too small"}},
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
    const std::vector<layout::Failure> outside = layout::check_frame(frame, fonts());
    ASSERT_EQ(outside.size(), 1u) << "outside a viewer only the screen's least size holds";
    EXPECT_NE(outside[0].message.find("screen"), std::string::npos) << outside[0].message;
}

TEST(LayoutCheckRules, ContrastRatioIsWcags) {
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::white(), ws::Color::black()), 21.0f, 0.01f);
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::gray(), ws::Color::gray()), 1.0f, 0.001f);
    EXPECT_NEAR(layout::contrast_ratio(ws::Color::white(), ws::Color::rgb8(118, 118, 118)), 4.54f, 0.02f);
}

// ---------------------------------------------------------------- the boxes on hand-made frames

// Frames of pictures and labels on named objects (of an empty world), so
// the check can tell a panel's parts from the rest, and of shapes seen by a
// camera at the origin looking along +z.
class BoxRules : public ::testing::Test {
protected:
    ws::GameObject& object(const std::string& path) {
        ws::GameObject* parent = nullptr;
        for (size_t at = path.find('/', 1); ; at = path.find('/', at + 1)) {
            const std::string part = path.substr(0, at);
            ws::GameObject* o = w.find(part);
            if (!o) o = &w.world().create_object(part.substr(part.rfind('/') + 1), parent ? &parent->transform() : nullptr);
            parent = o;
            if (at == std::string::npos) return *o;
        }
    }
    ws::CanvasDraw on(const std::string& path, ws::CanvasDraw d) {
        d.object = &object(path);
        return d;
    }
    void shape(const std::string& path, ws::Primitive p, ws::Vector3 at, ws::Vector3 size, float alpha = 1.0f) {
        ws::GameObject& o = object(path);
        o.transform().set_position(at);
        o.transform().set_local_scale(size);
        o.add_component<ws::MeshRenderer>(p, ws::Color{0.8f, 0.6f, 0.5f, alpha});
    }
    ws::RenderFrame frame(std::vector<ws::CanvasDraw> items = {}) {
        ws::RenderFrame f = ws::build_render_frame(w.world(), {});
        f.canvas.items = std::move(items);
        return f;
    }
    std::vector<std::string> kinds(const ws::RenderFrame& f, const layout::OpenPanels& open = {}, const layout::ScenePlay& play = {}) {
        std::vector<std::string> out;
        for (const layout::Failure& x : layout::check_boxes(f, fonts(), open, play)) out.push_back(x.what);
        return out;
    }
    wstest::HeadlessWorld w;
};

TEST_F(BoxRules, PlatesKeepClearOfEachOtherAndOfTheEdges) {
    const ws::Color plate = ws::Color{0, 0, 0, 0.5f};
    const auto scoreboard = [&] {
        return std::vector<ws::CanvasDraw>{on("/Hud/Scoreboard", card({10, 560, 400, 150}, plate)),
                                           on("/Hud/Scoreboard/Point", text({20, 570, 380, 40}, "Point 1 of 7"))};
    };
    struct Case {
        const char* name;
        std::vector<ws::CanvasDraw> items;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"a label on its plate", scoreboard(), {}},
        {"a plate across the scoreboard", scoreboard(), {"plates overlap", "plates overlap"}},
        {"a plate only touching it", scoreboard(), {}},
        {"pictures without words composing one", {on("/Shop/Face", card({100, 100, 40, 40}, ws::Color::white())),
                                                  on("/Shop/Hair", card({100, 130, 40, 20}, ws::Color::black()))}, {}},
        {"a card off the right edge", {on("/Card", card({1000, 100, 400, 100}, plate)), on("/Total", text({1010, 110, 200, 60}, "Total"))},
         {"off screen"}},
        {"a band past both edges", {on("/Band", card({-20, 100, 1320, 100}, plate)), on("/Start", text({500, 110, 200, 60}, "Start"))}, {}},
    };
    cases[1].items.push_back(on("/Hud/ActivityPlate", card({250, 520, 260, 90}, plate)));
    cases[2].items.push_back(on("/Hud/ActivityPlate", card({406, 520, 260, 90}, plate)));
    for (const Case& c : cases) EXPECT_EQ(kinds(frame(c.items)), c.expected) << c.name;
}

TEST_F(BoxRules, AnOpenOverlayIsDrawnAboveEverything) {
    const std::vector<ws::CanvasDraw> quit{on("/Quit", card({0, 0, 1280, 720}, ws::Color{0, 0, 0, 0.55f})),
                                           on("/Quit/Card", card({320, 180, 640, 360}, ws::Color::rgb8(30, 50, 80))),
                                           on("/Quit/Card/Btn_Yes", text({400, 210, 220, 80}, "Yes"))};
    ws::CanvasDraw score_card = card({10, 130, 1260, 190}, ws::Color::rgb8(240, 236, 228)); // the immediate overlay's
    std::vector<ws::CanvasDraw> card_last = quit, card_first{score_card};
    card_last.push_back(score_card);
    card_first.insert(card_first.end(), quit.begin(), quit.end());
    const layout::OpenPanels open{{"/Quit"}, {}};
    EXPECT_EQ(kinds(frame(card_last), open), std::vector<std::string>{"above an open overlay"});
    EXPECT_EQ(kinds(frame(card_first), open), std::vector<std::string>{});
}

TEST_F(BoxRules, ThePlayStaysInSightOfThePlayer) {
    object("/Eye").add_component<ws::Camera>();
    shape("/Enemy/Hips/Neck/Head", ws::Primitive::Sphere, {0, 0, 6}, {0.4f, 0.4f, 0.4f});
    shape("/Ball", ws::Primitive::Sphere, {1, -0.5f, 5}, {0.2f, 0.2f, 0.2f});
    const layout::ScenePlay play{{"the player", "/Boxer", false, false, true, false},
                                 {"the opponent's face", "/Enemy/Hips/Neck", true, true, false, true},
                                 {"the ball", "/Ball", false, true, false, true}};
    EXPECT_EQ(kinds(frame(), {}, play), std::vector<std::string>{}) << "nothing stands before them";

    // The boxer in front of the face, opaque, then seen through.
    shape("/Boxer/Hips/Torso", ws::Primitive::Capsule, {0, -0.3f, 3}, {0.6f, 0.5f, 0.6f});
    EXPECT_EQ(kinds(frame(), {}, play), std::vector<std::string>{"hides"});
    object("/Boxer/Hips/Torso").get_component<ws::MeshRenderer>()->color.a = 0.5f;
    EXPECT_EQ(kinds(frame(), {}, play), std::vector<std::string>{});

    // A plate over the ball; the face turned off the side of the screen.
    const ws::Vector3 ball = frame().passes.front().world_to_pixel({1, -0.5f, 5});
    EXPECT_EQ(kinds(frame({on("/Hud/Plate", card({ball.x - 30, ball.y - 30, 60, 60}, ws::Color{0, 0, 0, 0.5f}))}), {}, play),
              std::vector<std::string>{"covers the play"});
    object("/Enemy/Hips/Neck/Head").transform().set_position({6, 0, 6});
    EXPECT_EQ(kinds(frame(), {}, play), std::vector<std::string>{"out of frame"});
}

TEST_F(BoxRules, TrailsCoverLittleOfTheScreen) {
    object("/Eye").add_component<ws::Camera>();
    ws::RenderFrame f = frame();
    const ws::Color faint{1, 1, 1, 0.4f};
    // A ribbon's end passing by the eye: a wedge over half the screen.
    f.passes.front().effects = {{{-2, -1, 2}, faint}, {{2, -1, 2}, faint}, {{0, 0, 40}, faint}};
    EXPECT_EQ(kinds(f), std::vector<std::string>{"covers the play"});
    f.passes.front().effects = {{{-0.1f, 0, 20}, faint}, {{0.1f, 0, 20}, faint}, {{0, 0, 40}, faint}};
    EXPECT_EQ(kinds(f), std::vector<std::string>{});
}

// The boxing notes give the same warning at every shape: the stretch of
// lane they cross on screen before the frame, in the frame's own widths
// (the lane's scale), is the wide screen's.
TEST(NoteLane, ShowsTheNotesAsLongBeforeTheFrameAtEveryShape) {
    const auto lead = [](layout::Shape shape) {
        wstest::HeadlessWorld w(layout::options_for(shape));
        EXPECT_TRUE(w.load("Boxing_P2"));
        w.run_for(1.0);
        ws::FrameSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        const ws::RenderFrame frame = ws::build_render_frame(w.world(), settings);
        for (const ws::CanvasDraw& d : frame.canvas.items) {
            if (!d.object || d.object->transform().path() != scenes::boxing_names::kCenterFrame || d.vertices.empty()) continue;
            float x0 = d.vertices.front().position.x, x1 = x0;
            for (const ws::CanvasVertex& v : d.vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
            }
            return (static_cast<float>(shape.width) - (x0 + x1) * 0.5f) / (x1 - x0);
        }
        ADD_FAILURE() << "no centre frame drawn at " << shape.width << "x" << shape.height;
        return 0.0f;
    };
    constexpr float kSameLead = 0.05f; // a twentieth of the warning: a few frames at the fastest notes
    const float wide = lead({1280, 720});
    for (const layout::Shape shape : {layout::Shape{720, 1280}, layout::Shape{1024, 1024}}) {
        EXPECT_NEAR(lead(shape) / wide, 1.0f, kSameLead) << shape.width << "x" << shape.height;
    }
}

// ---------------------------------------------------------------- every scene

using Case = layout::SceneShape;

class SceneLayout : public ::testing::TestWithParam<Case> {
protected:
    using Check = std::function<std::vector<layout::Failure>(wstest::HeadlessWorld&, const ws::RenderFrame&, float)>;

    // Runs the check on every state of the scene at the shape; the report
    // of its failures, each once with the states that show it ("" when none).
    static std::string failures(const Case& c, const Check& check) {
        const auto& [scene, shape] = c;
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
            for (const layout::Failure& f : check(w, frame, degrees_per_pixel)) {
                const std::string line = f.what + ": " + f.message;
                auto at = std::find_if(found.begin(), found.end(), [&](const auto& e) { return e.first == line; });
                if (at == found.end()) {
                    found.emplace_back(line, state.name);
                } else {
                    at->second += "; " + state.name;
                }
            }
        }
        std::ostringstream report;
        if (states == 0) report << "\n  " << scene << " reached no state";
        for (const auto& [line, where] : found) {
            report << "\n  " << scene << " at " << shape.width << "x" << shape.height << (shape.viewer ? " in a viewer" : "")
                   << " (" << where << ") " << line;
        }
        return report.str();
    }
};

TEST_P(SceneLayout, EveryTextCanBeRead) {
    const std::string report = failures(GetParam(), [](wstest::HeadlessWorld&, const ws::RenderFrame& frame, float dpp) {
        return layout::check_frame(frame, fonts(), dpp);
    });
    EXPECT_TRUE(report.empty()) << "unreadable text:" << report;
}

// Plates, cards and pictures keep clear of each other and of the play, stay
// on the screen, and an open overlay is drawn above everything else.
TEST_P(SceneLayout, WhatMattersIsSeen) {
    const layout::ScenePlay play = layout::play_of(std::get<0>(GetParam()));
    const std::string report = failures(GetParam(), [&](wstest::HeadlessWorld& w, const ws::RenderFrame& frame, float) {
        return layout::check_boxes(frame, fonts(), layout::open_panels(w.world()), play);
    });
    EXPECT_TRUE(report.empty()) << "hidden or misplaced:" << report;
}

std::string test_name(const ::testing::TestParamInfo<Case>& info) { return layout::case_name(info.param); }

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneLayout,
                         ::testing::ValuesIn(layout::scene_cases({std::begin(layout::kShapes), std::end(layout::kShapes)})),
                         test_name);

} // namespace
