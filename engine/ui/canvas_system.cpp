#include "engine/ui/canvas_system.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace ws {

CanvasSystem* CanvasSystem::of(World& world) { return world.system<CanvasSystem>(); }

Overlay* CanvasSystem::overlay_of(World& world) {
    CanvasSystem* s = of(world);
    return s ? &s->overlay_ : nullptr;
}

namespace {

void layout_tree(GameObject& o) {
    if (!o.active_self() || o.is_destroyed()) return;
    if (RectTransform* rt = o.get_component<RectTransform>()) rt->sync();
    for (GridLayoutGroup* g : o.get_components<GridLayoutGroup>()) {
        if (g->enabled()) g->apply();
    }
    for (Transform* c : o.transform().children()) layout_tree(c->game_object());
}

} // namespace

void CanvasSystem::layout(World& world) {
    for (Canvas* c : root_canvases_in_order(world)) layout_tree(c->game_object());
}

void CanvasSystem::render(World& world) {
    layout(world);
    overlay_.begin_frame(screen_size(world));
    world.call_on_gui();
    overlay_.end_frame();
}

} // namespace ws
