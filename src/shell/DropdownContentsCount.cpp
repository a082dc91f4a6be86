/*
 * Measures one entry at scene start and stretches its own rectangle to match, keeping the width: 5
 * entries of height 40 give 200.
 */
#include "src/shell/DropdownContentsCount.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

void DropdownContentsCount::start() {
    ws::RectTransform* own = game_object().get_component<ws::RectTransform>();
    const ws::RectTransform* entry = item ? item->get_component<ws::RectTransform>() : nullptr;
    // Without an item or either rectangle the laid-out size stays.
    if (!own || !entry) return;
    rectSize = {own->rect().width, entry->rect().height * static_cast<float>(itemCount)};
    own->set_size(rectSize);
}
