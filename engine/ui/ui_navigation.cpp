/*
 * Turns pad and key presses into a focus that moves between buttons, and clicks the focused one
 * through the EventSystem. The focus and its visible frame are kept as object ids and looked up
 * again at each use. On a frame that needs it, the buttons that can take the focus are gathered
 * afresh, a focus no longer among them is dropped, and then the presses are applied. The gathered
 * list must be filled and not empty before a move reads it. Every focus change except the reset at
 * scene load also rebuilds the frame.
 */
#include "engine/ui/ui_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ws {

namespace {

// Id 0 means no object. Destroyed and inactive objects also give nullptr, so a stored id may
// outlive its object without harm.
GameObject* live(World& world, uint64_t id) {
    if (!id) return nullptr;
    GameObject* o = world.find_by_id(id);
    return o && !o->is_destroyed() && o->active_in_hierarchy() ? o : nullptr;
}

// An object counts as within itself; a null `inner` is within nothing.
bool within(const GameObject* inner, const GameObject& outer) {
    for (const Transform* t = inner ? &inner->transform() : nullptr; t; t = t->parent()) {
        if (&t->game_object() == &outer) return true;
    }
    return false;
}

} // namespace

UiNavigation* UiNavigation::of(World& world) { return world.system<UiNavigation>(); }

void UiNavigation::on_scene_loaded(World& world, const std::string&) {
    focus_ = 0;
    frame_ = 0; // went with the scene
    play_controls_.clear();
    loaded_at_ = world.time().unscaled_time;
}

GameObject* UiNavigation::focused(World& world) const { return live(world, focus_); }

// A button is a candidate through its own graphic (its face) as the canvas
// walk finds it, with the canvas groups above already applied: asking the
// button would walk its parents again for every one of them.
void UiNavigation::gather(World& world) {
    candidates_.clear();
    canvas_entries(world, entries_);
    const auto top_at = [this](Vector2 p) -> GameObject* {
        // Back to front: a later entry counts as lying on top. Graphics that take no raycasts, or
        // whose group blocks none, are looked through.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->graphic->raycast_target && it->group.blocks_raycasts && it->rect.contains(p)) {
                return &it->graphic->game_object();
            }
        }
        return nullptr;
    };
    for (const CanvasEntry& e : entries_) {
        GameObject& o = e.graphic->game_object();
        const Button* b = o.get_component<Button>();
        if (!b || !b->interactable || !b->enabled() || !e.group.interactable) continue;
        const Vector2 centre = e.rect.center();
        // The topmost graphic may be a child of the button, such as its label, so any descendant
        // counts as the button itself.
        if (!within(top_at(centre), o)) continue;
        // A button with several entries is added once, with the centre of the first.
        if (std::any_of(candidates_.begin(), candidates_.end(), [&o](const Candidate& c) { return c.id == o.id(); })) continue;
        candidates_.push_back({o.id(), centre});
    }
}

void UiNavigation::frame_begin(World& world) {
    Input* input = Input::of(world);
    if (!input) return;
    const bool sport = input->key_map().has_bindings();
    const bool settling = world.time().unscaled_time - loaded_at_ < kPlayControlsSeconds;
    using P = PadButton;
    using K = KeyCode;
    const auto pressed = [input](P button, K key) { return input->get_pad_button_down(button) || input->get_key_down(key); };
    const bool up = pressed(P::DPadUp, K::Up), down = pressed(P::DPadDown, K::Down);
    const bool left = pressed(P::DPadLeft, K::Left), right = pressed(P::DPadRight, K::Right);
    const bool confirm = pressed(P::A, K::Return);
    // Nothing to do on the frames without a press (the most), once a
    // sport's play controls are known.
    if (!(up || down || left || right || confirm) && !(sport && settling)) {
        // A focus whose object is gone or inactive loses its frame even without a press; one that
        // merely became covered keeps it until the next gather.
        if (focus_ && !live(world, focus_)) set_focus(world, 0);
        return;
    }
    gather(world);
    if (sport) {
        // Ids are only added until the next scene load, so a button recorded here stays left out
        // even if it hides and shows again later.
        if (settling) {
            for (const Candidate& c : candidates_) {
                if (std::find(play_controls_.begin(), play_controls_.end(), c.id) == play_controls_.end()) {
                    play_controls_.push_back(c.id);
                }
            }
        }
        // Runs after the recording above, so while settling every candidate is removed and presses
        // do nothing.
        std::erase_if(candidates_, [this](const Candidate& c) {
            return std::find(play_controls_.begin(), play_controls_.end(), c.id) != play_controls_.end();
        });
    }
    const auto focus_ok = [this] {
        return std::any_of(candidates_.begin(), candidates_.end(), [this](const Candidate& c) { return c.id == focus_; });
    };
    if (focus_ && !focus_ok()) set_focus(world, 0);
    // move_focus dereferences the smallest element, which an empty list does not have.
    if (candidates_.empty()) return;

    // Two directions pressed in one frame make two moves, the second starting from the button the
    // first reached.
    if (up) move_focus(world, {0, 1});
    if (down) move_focus(world, {0, -1});
    if (left) move_focus(world, {-1, 0});
    if (right) move_focus(world, {1, 0});
    // Comes after the moves, so a direction and a confirm in the same frame click the newly
    // focused button.
    if (confirm) {
        if (GameObject* o = live(world, focus_)) {
            if (EventSystem* events = EventSystem::of(world)) events->click_object(*o);
        } else {
            // With nothing focused the direction is not used, so zero will do.
            move_focus(world, {0, 0});
        }
    }
}

// The nearest candidate in the direction, the focused one's distance across
// the direction counting double (a button straight below wins over a nearer
// one off to the side). Nothing focused yet: the top-left button.
void UiNavigation::move_focus(World& world, Vector2 direction) {
    const GameObject* from = live(world, focus_);
    if (!from) {
        const auto first = std::min_element(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            if (std::fabs(a.centre.y - b.centre.y) > 1.0f) return a.centre.y > b.centre.y;
            return a.centre.x < b.centre.x;
        });
        set_focus(world, first->id);
        return;
    }
    const Vector2 at = screen_rect_of(*from).center();
    uint64_t best = 0;
    float best_cost = 0.0f;
    for (const Candidate& c : candidates_) {
        if (c.id == focus_) continue;
        const Vector2 d = c.centre - at;
        const float along = d.x * direction.x + d.y * direction.y;
        // Skips buttons behind, level with, or no more than one unit ahead of the focused one.
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Pressing up, a button at offset (0, 100) costs 100 and one at (40, 60) costs 60 + 2 * 40
        // = 140, so the first wins.
        const float cost = along + 2.0f * across;
        if (!best || cost < best_cost) {
            best = c.id;
            best_cost = cost;
        }
    }
    // With no button that way the focus stays put; it does not wrap round.
    if (best) set_focus(world, best);
}

// Id 0 clears the focus, and the frame goes with it.
void UiNavigation::set_focus(World& world, uint64_t id) {
    focus_ = id;
    frame(world, live(world, id));
}

void UiNavigation::frame(World& world, GameObject* around) {
    if (GameObject* old = world.find_by_id(frame_)) world.destroy(old);
    frame_ = 0;
    if (!around) return;
    // As a child of the button, the frame follows its position and size without any update here.
    GameObject& f = world.create_object("FocusFrame", &around->transform());
    RectTransform& box = f.add_component<RectTransform>();
    box.set_anchors({0, 0}, {1, 1});
    // Stretched anchors add the size delta to the parent's size: round a 200 x 60 button the frame
    // is 212 x 72, 6 units out on each side.
    box.set_size_delta({2 * kFrameMargin, 2 * kFrameMargin});
    struct Edge {
        const char* name;
        Vector2 min, max, pivot, size;
    };
    // Each edge stretches along its side, where its size delta is 0. Its pivot sits on the frame's
    // outer border, so the thickness of 4 grows inwards and leaves 2 units between edge and
    // button.
    const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameEdge}},
                          {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameEdge}},
                          {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrameEdge, 0}},
                          {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrameEdge, 0}}};
    for (const Edge& e : edges) {
        GameObject& edge = world.create_object(e.name, &f.transform());
        RectTransform& r = edge.add_component<RectTransform>();
        r.set_anchors(e.min, e.max);
        r.set_pivot(e.pivot);
        r.set_size_delta(e.size);
        Image& img = edge.add_component<Image>();
        img.color = kFrameColor;
        // Otherwise an edge reaching over a neighbouring button's centre would count as covering
        // it, and gather would skip that button.
        img.raycast_target = false;
    }
    frame_ = f.id();
}

} // namespace ws
