/*
 * Works out a canvas's size in its own units and what an object takes from the canvases and groups
 * above it. screen_size gives the pixels, CanvasScaler turns them into a scale, and Canvas::size
 * divides one by the other. The hierarchy lookups climb the parent links on each call and cache
 * nothing.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace ws {

Vector2 screen_size(World& world) {
    if (const Input* in = Input::of(world)) {
        const Vector2 screen{static_cast<float>(in->screen_width()), static_cast<float>(in->screen_height())};
        return in->viewer_active() ? viewer_canvas_size(screen) : screen;
    }
    return {1280, 720};
}

Vector2 viewer_canvas_size(Vector2 screen) { return viewer_placement(screen, ViewerSurface::Panel, {}).field; }

float CanvasScaler::scale_for(Vector2 screen) const {
    if (mode == Mode::ConstantPixelSize) {
        return constant_scale > 0.0f ? constant_scale : 1.0f;
    }
    // Keeps zero and negative sizes out of the logarithms below.
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float w = std::log2(screen.x / reference_resolution.x);
    const float h = std::log2(screen.y / reference_resolution.y);
    // A 1600 x 600 screen against 800 x 600 gives w = 1 and h = 0; a match of 0.5 blends them to
    // 0.5, a scale of about 1.41.
    return std::exp2(mathf::lerp(w, h, match_width_or_height));
}

float Canvas::scale_factor() const {
    const CanvasScaler* s = game_object().get_component<CanvasScaler>();
    return s ? s->scale_for(screen_size(world())) : 1.0f;
}

Vector2 Canvas::size() const { return screen_size(world()) / scale_factor(); }

Canvas* Canvas::root_of(const GameObject& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (Canvas* c = t->game_object().get_component<Canvas>()) {
            // Overwritten on the way up, so the topmost canvas wins; null when there is none.
            found = c;
        }
    }
    return found;
}

GroupState group_state(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        // No list of the groups: the gaze asks this every frame.
        t->game_object().for_each_component<CanvasGroup>([&](const CanvasGroup& g) {
            // Leaves only this group out, its ignore_parent_groups included.
            if (!g.enabled()) return;
            s.alpha *= mathf::clamp01(g.alpha);
            s.interactable = s.interactable && g.interactable;
            s.blocks_raycasts = s.blocks_raycasts && g.blocks_raycasts;
            stop = stop || g.ignore_parent_groups;
        });
        // Checked after the object's groups have all been combined, so the flag cuts off only the
        // ancestors.
        if (stop) {
            break;
        }
    }
    return s;
}

} // namespace ws
