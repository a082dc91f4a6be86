#pragma once
// 2D trigger volumes: rectangles on the canvas (or in the world's x/y plane
// for objects off any canvas). Trigger2DSystem compares them in every fixed
// step and tells the components of both objects when a pair starts to
// overlap (enter, once), goes on overlapping (stay, every step) and stops
// (exit, once). A pair counts when at least one of its colliders is a
// trigger; solid 2D contacts are not simulated. Filtering by tag is the
// receiver's business: other.game_object().tag().
//
// A collider that is disabled, deactivated or destroyed leaves its pairs
// without an exit: only moving apart is leaving, so a pooled object that is
// switched off inside a volume and later switched on again enters anew.

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

namespace ws {

class Collider2D : public Component {
public:
    bool is_trigger = false;
    // Canvas units from the rectangle's centre.
    Vector2 offset;

    // The collider's rectangle: screen pixels on a canvas, world units off it.
    virtual Rect bounds() const = 0;
    bool overlaps(const Collider2D& other) const { return bounds().overlaps(other.bounds()); }
};

class BoxCollider2D : public Collider2D {
public:
    std::string_view type_name() const override { return "BoxCollider2D"; }

    // Canvas units; 0 on an axis takes the object's rectangle on that axis.
    Vector2 size;

    Rect bounds() const override;
};

class Trigger2DSystem : public System {
public:
    std::string_view system_name() const override { return "Trigger2D"; }

    void fixed_step(World& world, float dt) override;
    void on_object_destroyed(World& world, GameObject& object) override;
    void on_component_destroyed(World& world, Component& component) override;
    void on_scene_loaded(World& world, const std::string& scene_name) override { pairs_.clear(); }

    // Pairs overlapping after the last step.
    size_t pair_count() const { return pairs_.size(); }

private:
    using Pair = std::pair<Collider2D*, Collider2D*>;
    std::vector<Pair> pairs_;
    // One step's working lists, kept for their storage.
    std::vector<Collider2D*> colliders_;
    std::vector<Rect> rects_;
    std::vector<Pair> now_, entered_, stayed_, exited_;
};

} // namespace ws
