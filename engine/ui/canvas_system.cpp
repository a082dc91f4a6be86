/*
 * Drives the per-frame layout pass and the overlay pass. Layout walks down from each root canvas,
 * handing every object its parent's frame, and render repeats it before the components draw their
 * overlay.
 */
#include "engine/ui/canvas_system.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_frame.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace ws {

CanvasSystem* CanvasSystem::of(World& world) { return world.system<CanvasSystem>(); }

Overlay* CanvasSystem::overlay_of(World& world) {
    CanvasSystem* s = of(world);
    return s ? &s->overlay_ : nullptr;
}

namespace {

void apply_grids(GameObject& o) {
    o.for_each_component<GridLayoutGroup>([](GridLayoutGroup& g) {
        if (g.enabled()) g.apply();
    });
}

// Parents before children, each from its parent's frame.
void layout_tree(GameObject& o, const CanvasFrame& parent) {
    // Returning here skips the whole subtree, so rectangles under an inactive object stay as they
    // were.
    if (!o.active_self() || o.is_destroyed()) return;
    const CanvasFrame frame = child_canvas_frame(o, parent);
    // Runs after the object's own rectangle is synced and before its children's frames are
    // computed, so those frames include what the grid changed.
    apply_grids(o);
    for (Transform* c : o.transform().children()) layout_tree(c->game_object(), frame);
}

} // namespace

void CanvasSystem::layout(World& world) {
    const Vector2 screen = screen_size(world);
    for_each_root_canvas(world, [&](Canvas& canvas) {
        GameObject& root = canvas.game_object();
        if (!root.active_self() || root.is_destroyed()) return;
        // The root never goes through child_canvas_frame, which syncs the others, so it is synced
        // here.
        if (RectTransform* rt = root.get_component<RectTransform>()) rt->sync();
        apply_grids(root);
        const CanvasFrame frame = root_canvas_frame(canvas, screen);
        for (Transform* c : root.transform().children()) layout_tree(c->game_object(), frame);
    });
}

void CanvasSystem::render(World& world) {
    layout(world);
    overlay_.begin_frame(screen_size(world));
    world.call_on_gui();
    overlay_.end_frame();
}

} // namespace ws
