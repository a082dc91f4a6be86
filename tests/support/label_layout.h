#pragma once
// Where a scene's shown labels lie on the screen, for layout tests: every
// label with text that is not faded out (by its colour or by an animated
// panel above it), and whether two boxes cover each other.
//
//   for (const wstest::ShownLabel& l : wstest::shown_labels(hw.world())) ...

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ws {
class World;
}

namespace wstest {

struct ShownLabel {
    std::string path;
    ws::Rect rect; // pixels from the bottom left
};

std::vector<ShownLabel> shown_labels(ws::World& world);

// Two boxes cover each other when they overlap by more than the pixel the
// scaling rounds to (boxes that meet edge to edge may share it).
bool covers(const ws::Rect& a, const ws::Rect& b);

// A test failure for every shown label of the world that leaves a
// `width` x `height` screen or covers another; `moment` names the state.
void expect_laid_out(ws::World& world, int width, int height, const std::string& moment);

} // namespace wstest
