/*
 * Finds overlapping 2D colliders by comparing axis-aligned rectangles and reports enter, stay and
 * exit to the components on both objects. Each fixed step rebuilds the set of touching pairs and
 * compares it with the previous step's, kept in pairs_. The destroy hooks prune that set, because
 * it holds raw pointers between steps.
 */
#include "engine/ui/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ws {

// Under a canvas the box is in screen pixels, elsewhere in world units. On a canvas a size of 0 or
// less takes the object's own rectangle on that axis; a width of 100 at 2 pixels per unit gives
// 200. Absolute scales keep mirrored objects from getting negative extents.
Rect BoxCollider2D::bounds() const {
    const GameObject& o = game_object();
    Vector2 centre;
    Vector2 extent;
    if (Canvas::root_of(o)) {
        const Rect r = screen_rect_of(o);
        const Vector2 ppu = pixel_scale_of(o);
        centre = r.center() + Vector2{offset.x * ppu.x, offset.y * ppu.y};
        extent = {size.x > 0 ? size.x * std::fabs(ppu.x) : r.width, size.y > 0 ? size.y * std::fabs(ppu.y) : r.height};
    } else {
        const Vector3 s = o.transform().lossy_scale();
        centre = o.transform().position().xy() + Vector2{offset.x * s.x, offset.y * s.y};
        extent = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
    }
    return {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f, extent.x, extent.y};
}

namespace {

bool alive(const Collider2D* c) { return c->is_active_and_enabled(); }

void deliver(World& world, Collider2D& to, Collider2D& other, int kind) {
    // Asked again at delivery, since a callback earlier in the same step may have switched this
    // collider off.
    if (!alive(&to)) return;
    world.for_each_live_component(to.game_object(), [&](Component& c) {
        switch (kind) {
        case 0: c.on_trigger_enter_2d(other); break;
        case 1: c.on_trigger_stay_2d(other); break;
        default: c.on_trigger_exit_2d(other); break;
        }
    });
}

} // namespace

void Trigger2DSystem::fixed_step(World& world, float) {
    // The step's lists are members, so their storage is reused.
    std::vector<Collider2D*>& colliders = colliders_;
    std::vector<Rect>& rects = rects_;
    colliders.clear();
    rects.clear();
    world.for_each_object_of_type<Collider2D>([&](Collider2D& c) {
        if (c.enabled()) {
            colliders.push_back(&c);
            rects.push_back(c.bounds());
        }
    });
    std::vector<Pair>& now = now_;
    now.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        // Starting at i + 1 yields each pair once, in listing order. Pairs are compared in that
        // order too, so matching across steps relies on it.
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            if (&colliders[i]->game_object() == &colliders[j]->game_object()) continue;
            if (!colliders[i]->is_trigger && !colliders[j]->is_trigger) continue;
            if (rects[i].overlaps(rects[j])) now.emplace_back(colliders[i], colliders[j]);
        }
    }
    const auto in = [](const std::vector<Pair>& v, const Pair& p) { return std::find(v.begin(), v.end(), p) != v.end(); };
    entered_.clear();
    stayed_.clear();
    exited_.clear();
    for (const Pair& p : now) (in(pairs_, p) ? stayed_ : entered_).push_back(p);
    for (const Pair& p : pairs_) {
        // A pair that ended because either collider was switched off gets no exit call.
        if (!in(now, p) && alive(p.first) && alive(p.second)) exited_.push_back(p);
    }
    // Swapped before any callback runs, so the destroy hooks prune the current set. Delivery loops
    // over the separate lists, which those hooks leave alone.
    pairs_.swap(now);
    const auto both = [&](const std::vector<Pair>& v, int kind) {
        for (const Pair& p : v) {
            deliver(world, *p.first, *p.second, kind);
            deliver(world, *p.second, *p.first, kind);
        }
    };
    both(entered_, 0);
    both(stayed_, 1);
    both(exited_, 2);
}

// Without this the next step would call alive() on a collider that no longer exists. No exit is
// delivered for the dropped pairs.
void Trigger2DSystem::on_object_destroyed(World&, GameObject& object) {
    std::erase_if(pairs_, [&](const Pair& p) {
        return &p.first->game_object() == &object || &p.second->game_object() == &object;
    });
}

void Trigger2DSystem::on_component_destroyed(World&, Component& component) {
    std::erase_if(pairs_, [&](const Pair& p) { return p.first == &component || p.second == &component; });
}

} // namespace ws
