/*
 * Checks how screen size, anchors, pivots and grid settings turn into rectangles. The scaler gives
 * the pixels per canvas unit, each RectTransform is resolved against its parent's rectangle, and a
 * grid measures its active children and places them when applied. Screen rectangles are in pixels
 * with y growing upwards, while sizes, offsets and local positions are in canvas units. The
 * rectangles are read straight after a change, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace wstest {
namespace {

// Compares within a thousandth of a pixel, since scaled positions pick up small float rounding
// errors.
void expect_rect(ws::Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(CanvasScalerTest, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        ws::Vector2 screen, reference;
        float match, scale;
    };
    // Match 0 uses the width ratio alone and 1 the height ratio alone. At 0.5 with ratios 2 and
    // 0.5 the logarithms cancel out and give 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{1600, 1200}, {800, 600}, 0.0f, 2.0f},
        {{1600, 600}, {800, 600}, 0.0f, 2.0f},
        {{1600, 600}, {800, 600}, 1.0f, 1.0f},
        {{1600, 300}, {800, 600}, 0.5f, 1.0f}, // twice as wide, half as high
        {{1280, 720}, {0, 600}, 0.5f, 1.0f},   // no reference: unscaled
    };
    for (const Case& c : cases) {
        ws::CanvasScaler s;
        s.reference_resolution = c.reference;
        s.match_width_or_height = c.match;
        EXPECT_NEAR(s.scale_for(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class RectTransformTest : public UiWorld {};

TEST_F(RectTransformTest, AnchorsPivotAndCanvasScalePlaceTheRectangle) {
    input->set_screen_size(1600, 1200); // scale 2 from 800 x 600
    ws::GameObject& panel = box("Panel", {0, 0}, {400, 300});
    ws::GameObject& corner = world.create_object("Corner", &panel.transform());
    auto& rt = corner.add_component<ws::RectTransform>();
    // Both anchors meet in the parent's top-right corner, so nothing stretches: the size delta is
    // the whole size, and the position is measured from that corner.
    rt.set_anchors({1, 1}, {1, 1});
    // The pivot is the point of the rectangle that gets placed, here its own top-right corner, so
    // negative positions move it inwards.
    rt.set_pivot({1, 1});
    rt.set_size_delta({100, 50});
    rt.set_anchored_position({-10, -20});
    // Panel: 800 x 600 pixels centred on the 1600 x 1200 screen.
    expect_rect(panel.get_component<ws::RectTransform>()->screen_rect(), 400, 300, 800, 600);
    // Top-right of the panel (1200, 900), moved in by 20 and 40 pixels.
    expect_rect(rt.screen_rect(), 1200 - 20 - 200, 900 - 40 - 100, 200, 100);
    // The Transform holds the real position in the parent's space.
    EXPECT_NEAR(corner.transform().local_position().x, 200 - 10, 1e-3f);
    // Measured from the panel's centre, whose corner is half of 400 x 300 away. The canvas scale
    // of 2 does not enter, as local positions stay in units.
    EXPECT_NEAR(corner.transform().local_position().y, 150 - 20, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    ws::GameObject& note = box("Note", {100, 0}, {50, 50});
    auto* rt = note.get_component<ws::RectTransform>();
    ws::Vector3 p = note.transform().local_position();
    p.x -= 30;
    // Written through the Transform and read back through the RectTransform: 100 - 30 = 70, so the
    // two must be kept in step.
    note.transform().set_local_position(p);
    EXPECT_NEAR(rt->anchored_position().x, 70, 1e-3f);
    expect_rect(rt->screen_rect(), 400 + 70 - 25, 300 - 25, 50, 50);
}

TEST_F(RectTransformTest, StretchedOffsetsFollowTheParentAndCornersStayAnchored) {
    ws::GameObject& panel = world.create_object("Panel", &canvas_object->transform());
    auto& rt = panel.add_component<ws::RectTransform>();
    // Stretched over the whole parent, so the lower offset counts from its bottom-left corner and
    // the upper one from its top-right. Negative upper values shrink the rectangle: 800 - 10 - 30
    // = 760 wide and 600 - 20 - 40 = 540 high.
    rt.set_anchors({0, 0}, {1, 1});
    rt.set_offset_min({10, 20});
    rt.set_offset_max({-30, -40});
    EXPECT_EQ(rt.offset_min(), (ws::Vector2{10, 20}));
    EXPECT_EQ(rt.offset_max(), (ws::Vector2{-30, -40}));
    expect_rect(rt.screen_rect(), 10, 20, 800 - 40, 600 - 60);

    rt.set_offset_min({0, 0});
    rt.set_offset_max({0, 0});
    expect_rect(rt.screen_rect(), 0, 0, 800, 600);

    // A button pinned to the top-right corner stays there when the screen
    // widens (canvas follows the width: 1600 x 600 is 800 x 300 units).
    ws::GameObject& btn = world.create_object("Btn", &panel.transform());
    auto& b = btn.add_component<ws::RectTransform>();
    b.set_anchors({1, 1}, {1, 1});
    b.set_pivot({1, 1});
    b.set_size_delta({100, 50});
    b.set_anchored_position({0, 0});
    expect_rect(b.screen_rect(), 700, 550, 100, 50);
    // The rectangle is asked for again right after this, so it must be worked out from the new
    // screen size and not from one stored earlier.
    input->set_screen_size(1600, 600);
    expect_rect(b.screen_rect(), 1600 - 200, 600 - 100, 200, 100);
}

TEST_F(RectTransformTest, SetSizeKeepsStretchedAnchors) {
    ws::GameObject& list = world.create_object("List", &canvas_object->transform());
    auto& rt = list.add_component<ws::RectTransform>();
    // Stretched across but not upwards: the width is the parent's plus the size delta, while the
    // height is the size delta alone.
    rt.set_anchors({0, 0.5f}, {1, 0.5f});
    EXPECT_NEAR(rt.size().x, 800 + 100, 1e-3f); // the default size delta widens it
    // Takes the full size, not the delta. Asking for 900 in a parent of 800 must leave a delta of
    // 100; storing 900 as the delta would make the list 1700 wide.
    rt.set_size({rt.size().x, 0}); // a list of no items collapses
    EXPECT_NEAR(rt.size().x, 900, 1e-3f);
    EXPECT_NEAR(rt.size_delta().x, 100, 1e-3f);
    EXPECT_NEAR(rt.size().y, 0, 1e-3f);
    rt.set_size_with_current_anchors(ws::RectTransform::Axis::Vertical, 3 * 40.0f);
    EXPECT_NEAR(rt.size().y, 120, 1e-3f);
}

class GridLayoutTest : public UiWorld {};

TEST_F(GridLayoutTest, MeasuresCellsSpacingAndPadding) {
    ws::GameObject& content = world.create_object("Content", &canvas_object->transform());
    auto& rt = content.add_component<ws::RectTransform>();
    rt.set_size_delta({2000, 200});
    auto& grid = content.add_component<ws::GridLayoutGroup>();
    grid.cell_size = {100, 80};
    grid.spacing = {10, 10};
    grid.constraint = ws::GridLayoutGroup::Constraint::FixedRowCount;
    // A single row, so the width grows with the number of children.
    grid.constraint_count = 1;
    // The 1 x 1 size is a placeholder that the grid replaces with its cell size when applied.
    for (int i = 0; i < 5; ++i) box("Cell" + std::to_string(i), {0, 0}, {1, 1}, &content);

    // 5 x 100 + 4 x 10 between the cells.
    EXPECT_NEAR(grid.preferred_size().x, 540, 1e-3f);
    // With a padding of 10 on each side, as the game's scroll list sizes
    // its content (spacing around every cell): 560.
    grid.padding = {10, 10, 10, 10};
    EXPECT_NEAR(grid.preferred_size().x, 560, 1e-3f);
    // One row of 80 plus 10 of padding above and below.
    EXPECT_NEAR(grid.preferred_size().y, 100, 1e-3f);

    // Cells are placed here; the measurements above do not depend on it, but the rectangles read
    // below do.
    grid.apply();
    const ws::Rect outer = rt.screen_rect();
    const ws::Rect third = world.find("Cell2")->get_component<ws::RectTransform>()->screen_rect();
    // Two cells with their gaps come first, so the left edge is 10 + 2 x 110 = 230 in. Rows fill
    // from the top, so y is the top edge less the padding and the cell height.
    expect_rect(third, outer.x + 10 + 2 * 110, outer.y_max() - 10 - 80, 100, 80);

    // Inactive children take no cell.
    world.find("Cell0")->set_active(false);
    EXPECT_EQ(grid.child_count(), 4);
    EXPECT_NEAR(grid.preferred_size().x, 20 + 4 * 100 + 3 * 10, 1e-3f);
}

TEST_F(GridLayoutTest, ColumnsFollowTheConstraint) {
    ws::GameObject& content = world.create_object("Content", &canvas_object->transform());
    // The width of 350 matters to the Flexible case alone, where a fourth column would need 460.
    content.add_component<ws::RectTransform>().set_size_delta({350, 500});
    auto& grid = content.add_component<ws::GridLayoutGroup>();
    grid.cell_size = {100, 100};
    grid.spacing = {20, 20};
    struct Case {
        ws::GridLayoutGroup::Constraint constraint;
        int count, children, columns, rows;
    };
    using C = ws::GridLayoutGroup::Constraint;
    // The count that is not fixed is rounded up: 7 children in 2 columns need 4 rows, and in 2
    // rows need 4 columns. With no children both are 0, whatever the constraint asks for.
    const Case cases[] = {
        {C::Flexible, 0, 7, 3, 3},         // 3 x 100 + 2 x 20 = 340 fits in 350
        {C::FixedColumnCount, 2, 7, 2, 4},
        {C::FixedRowCount, 2, 7, 4, 2},
        {C::FixedColumnCount, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        grid.constraint = c.constraint;
        grid.constraint_count = c.count;
        // The child count is passed in, so no cells have to be created.
        EXPECT_EQ(grid.columns_for(c.children), c.columns);
        EXPECT_EQ(grid.rows_for(c.children), c.rows);
    }
}

} // namespace
} // namespace wstest
