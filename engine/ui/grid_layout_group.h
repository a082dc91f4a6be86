#pragma once
// GridLayoutGroup: places the active children of its object in cells of
// one size, row by row from the top-left corner, inside a padding.
//
//   width  = padding.left + columns * cell.x + (columns - 1) * spacing.x + padding.right
//   height = padding.top  + rows * cell.y    + (rows - 1) * spacing.y    + padding.bottom
//
// Columns: the constraint count for FixedColumnCount; the children divided
// by the row count (rounded up) for FixedRowCount; for Flexible as many as
// fit the object's width (at least one).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ws {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    std::string_view type_name() const override { return "GridLayoutGroup"; }

    RectOffset padding;
    Vector2 cell_size{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraint_count = 2;

    // Children the grid lays out: active ones with a RectTransform.
    int child_count() const;
    // Columns and rows for `n` children.
    int columns_for(int n) const;
    int rows_for(int n) const;
    // The size the grid needs for its children, in canvas units.
    Vector2 preferred_size() const;
    // Positions and sizes the children (the canvas system does it each frame).
    void apply();
};

} // namespace ws
