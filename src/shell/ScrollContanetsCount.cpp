/*
 * Works out the content size from the grid's cells and gaps, then resizes and moves the content.
 * If the view, grid or rectangle is missing, nothing changes.
 */
#include "src/shell/ScrollContanetsCount.h"

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

void ScrollContanetsCount::start() {
    const ws::ScrollRect* view = ScrollView ? ScrollView->get_component<ws::ScrollRect>() : nullptr;
    const ws::GridLayoutGroup* grid = game_object().get_component<ws::GridLayoutGroup>();
    ws::RectTransform* own = game_object().get_component<ws::RectTransform>();
    if (!view || !grid || !own) return;

    contentsPos = transform().position();
    const float n = static_cast<float>(contentsCount);
    const ws::Vector2 cell = grid->cell_size;
    const ws::Vector2 gap = grid->spacing;
    // A view that scrolls both ways is treated as horizontal.
    if (view->horizontal) {
        // n cells get n + 1 gaps, which counts both ends: 3 cells of 100 with gaps of 10 give 340.
        contentsSize = {cell.x * n + gap.x * (n + 1.0f), cell.y};
        contentsPos.x = 1000.0f;
    } else if (view->vertical) {
        contentsSize = {cell.x, cell.y * n + gap.y * (n + 1.0f)};
        contentsPos.y = 0.0f;
    } else {
        return;
    }
    own->set_size(contentsSize);
    transform().set_position(contentsPos);
}
