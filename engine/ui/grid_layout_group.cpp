/*
 * Lays children out in cells of one size, left to right and then down. Counting and placing share
 * one child filter, so the preferred size and the applied layout agree on the number of cells. The
 * column count is worked out first, and rows and positions follow from it.
 */
#include "engine/ui/grid_layout_group.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace ws {

namespace {

// Calls fn(rect) for each child the grid places, in order; returns how many.
template <class Fn>
int each_laid_out_child(const GameObject& o, Fn&& fn) {
    int n = 0;
    for (const Transform* t : o.transform().children()) {
        GameObject& c = t->game_object();
        // Skipped children do not advance the index, so the grid closes up over them.
        if (!c.active_self() || c.is_destroyed()) continue;
        if (RectTransform* rt = c.get_component<RectTransform>()) {
            fn(*rt, n);
            ++n;
        }
    }
    return n;
}

// Rounds up: 7 over 3 is 9 / 3 = 3.
int ceil_div(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

} // namespace

int GridLayoutGroup::child_count() const {
    return each_laid_out_child(game_object(), [](RectTransform&, int) {});
}

int GridLayoutGroup::columns_for(int n) const {
    if (n <= 0) return 0;
    switch (constraint) {
    case Constraint::FixedColumnCount: return std::max(1, std::min(constraint_count, n));
    // The row count is an upper limit, since cells fill row by row: 5 children in 4 rows get 2
    // columns and so use 3 rows.
    case Constraint::FixedRowCount: return std::max(1, ceil_div(n, std::max(1, constraint_count)));
    case Constraint::Flexible: break;
    }
    const RectTransform* rt = game_object().get_component<RectTransform>();
    const float width = rt ? rt->size().x - padding.horizontal() : cell_size.x;
    const float step = cell_size.x + spacing.x;
    // The last column needs no gap, so one is added to the width: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing an exact fit.
    const int fit = step > 0.0f ? static_cast<int>(std::floor((width + spacing.x + 1e-3f) / step)) : n;
    return std::max(1, std::min(fit, n));
}

int GridLayoutGroup::rows_for(int n) const {
    const int cols = columns_for(n);
    return cols > 0 ? ceil_div(n, cols) : 0;
}

Vector2 GridLayoutGroup::preferred_size() const {
    const int n = child_count();
    const int cols = columns_for(n);
    const int rows = rows_for(n);
    const auto extent = [](int count, float cell, float gap) {
        return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap : 0.0f;
    };
    return {padding.horizontal() + extent(cols, cell_size.x, spacing.x),
            padding.vertical() + extent(rows, cell_size.y, spacing.y)};
}

void GridLayoutGroup::apply() {
    const int cols = columns_for(child_count());
    if (cols == 0) return;
    each_laid_out_child(game_object(), [&](RectTransform& c, int i) {
        const int col = i % cols;
        const int row = i / cols;
        const float left = padding.left + static_cast<float>(col) * (cell_size.x + spacing.x);
        const float top = padding.top + static_cast<float>(row) * (cell_size.y + spacing.y);
        c.set_anchors({0, 1}, {0, 1}); // cells hang from the top-left corner
        c.set_size_delta(cell_size);
        const Vector2 pv = c.pivot();
        // Up is positive, so rows go negative. Without padding, row 1 with cell height 100, gap 10
        // and a centred pivot has top 110 and y -160.
        c.set_anchored_position({left + pv.x * cell_size.x, -(top + (1.0f - pv.y) * cell_size.y)});
    });
}

} // namespace ws
