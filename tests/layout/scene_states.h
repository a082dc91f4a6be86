#pragma once
// The screens the layout check and the screenshots look at: every scene of
// the scene table (so a new sport's scenes are checked as they land), in
// each state a player's script reaches, at the screen shapes a player may
// have. Each state starts from a fresh launch.

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/layout/box_check.h"
#include "tests/support/headless_world.h"

namespace layout {

struct Shape {
    int width;
    int height;
    bool viewer = false; // a head-mounted viewer: one eye's canvas is checked in its field
};
// Landscape, portrait and square, and a phone in a viewer held sideways
// (a viewer holds the phone on its side), at two resolutions: the viewer's
// field and its angular text rule follow the eye's pixels.
inline constexpr Shape kShapes[] = {{1280, 720}, {720, 1280}, {1024, 1024}, {1280, 720, true}, {1920, 1080, true}};

// A state of a scene: what the launch sets before the scene loads (the
// options screen's choices), and what a player does once it has settled.
// `reach` returns false when the scene has no such state.
struct SceneState {
    std::string name;
    std::string scene; // empty: every scene
    std::function<void()> launch;
    std::function<bool(wstest::HeadlessWorld&)> reach;
};

// Every scene of the game's table, by its own name (not its aliases).
std::vector<std::string> scene_names();

// Every scene at each of the shapes, and a test name for one of them
// ("Tennis_P3_720x1280").
using SceneShape = std::tuple<std::string, Shape>;
std::vector<SceneShape> scene_cases(const std::vector<Shape>& shapes);
std::string case_name(const SceneShape& c);

// The states that apply to a scene, the generic ones first. The animated
// panels a scene opens from code (end cards, call-outs) are found in the
// scene itself.
std::vector<SceneState> states_of(const std::string& scene);

// Loads the scene at a shape, runs the launch settings and the state's
// steps; false when the state does not exist in that scene.
bool enter(wstest::HeadlessWorld& w, const std::string& scene, const SceneState& state);

// What of the play a scene must keep in view and uncovered (nothing on a
// screen without play).
ScenePlay play_of(const std::string& scene);

// The options for a world of that shape.
app::RunOptions options_for(Shape shape);

} // namespace layout
