/*
 * Turns touches, the mouse position and the gaze into enter, exit, down, drag, up and click calls
 * on canvas objects. The head is read first each frame, because in a viewer it places both the
 * touch and the gaze pointer. Hovering rebuilds a pointer's chain of object ids from a raycast;
 * presses, releases and dwell clicks pick their receivers from that chain, so a hover at the same
 * position has to come before them. Objects are kept as ids and looked up again at each use, since
 * a handler may destroy them in between.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace ws {

namespace {

// Pixels a pointer must move between frames to count as moving (below it a
// head held still, or a sensor's noise).
constexpr float kStill = 0.05f;
// The same for the viewer's head, degrees.
constexpr float kStillDegrees = 0.005f;

// Id 0 stands for no object, and an object already marked destroyed counts as gone, so callers
// test for null alone.
GameObject* live(World& world, uint64_t id) {
    GameObject* o = id ? world.find_by_id(id) : nullptr;
    return o && !o->is_destroyed() ? o : nullptr;
}

void chain_of(GameObject* hit, std::vector<uint64_t>& out) {
    out.clear();
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        out.push_back(t->game_object().id());
    }
}

bool contains(const std::vector<uint64_t>& v, uint64_t id) { return std::find(v.begin(), v.end(), id) != v.end(); }

template <class Handler>
bool has_handler(GameObject& o) {
    for (const auto& c : o.components()) {
        if (c->is_active_and_enabled() && c->template as<Handler>()) return true;
    }
    return false;
}

// The first object up the chain with a receiver of that kind.
template <class Handler>
uint64_t first_with(World& world, const std::vector<uint64_t>& chain) {
    // The chain runs from the hit object upwards, so the first match is the nearest receiver.
    // Inactive objects and disabled receivers are passed over, and the search goes on to their
    // parents.
    for (uint64_t id : chain) {
        GameObject* o = live(world, id);
        if (o && o->active_in_hierarchy() && has_handler<Handler>(*o)) return id;
    }
    return 0;
}

// Calls fn on every live receiver of that kind on the object.
template <class Handler, class Fn>
void send(World& world, uint64_t id, Fn&& fn) {
    // Looked up anew for each send: a handler called earlier in the same frame may have destroyed
    // the object, and the event is then dropped.
    GameObject* o = live(world, id);
    if (!o) return;
    world.for_each_live_component(*o, [&](Component& c) {
        if (auto* h = c.template as<Handler>()) fn(*h);
    });
}

} // namespace

EventSystem* EventSystem::of(World& world) { return world.system<EventSystem>(); }

GameObject* EventSystem::raycast(World& world, Vector2 p) const {
    // Refills the shared entries_ list, so nothing may hold on to its items across a second
    // raycast.
    canvas_entries(world, entries_);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->graphic->raycast_target || !it->group.blocks_raycasts) continue;
        if (it->rect.contains(p)) return &it->graphic->game_object();
    }
    return nullptr;
}

GameObject* EventSystem::deepest(const PointerState& p) const {
    return world_ && !p.hovered.empty() ? live(*world_, p.hovered.front()) : nullptr;
}

// The delta is measured from last_position, so a caller that wants the step of this frame must
// build the event before storing the new position.
PointerEvent EventSystem::event_for(const PointerState& p, Vector2 position) const {
    PointerEvent e;
    e.source = p.source;
    e.position = position;
    e.delta = position - p.last_position;
    e.press_position = p.press_position;
    e.hit = deepest(p);
    return e;
}

void EventSystem::frame_begin(World& world) {
    world_ = &world;
    follow_head(world);
    update_touch(world);
    update_gaze(world);
}

// Drops the old scene's ids without sending exits. A scripted gaze stays in force but with no
// target, so it rests on nothing until a script names a new object or clears it.
void EventSystem::on_scene_loaded(World&, const std::string&) {
    reset_pointers();
    dwell_target_ = 0;
    dwell_seconds_ = 0.0f;
    dwell_fired_ = false;
    gaze_progress_ = 0.0f;
    gaze_.source = PointerSource::Gaze;
    if (gaze_override_) gaze_target_ = 0;
    place_canvases_ = true;
}

void EventSystem::follow_head(World& world) {
    const Input* in = Input::of(world);
    viewer_ = in && in->viewer_active();
    // Leaves place_canvases_ set, so a scene opened outside a viewer is centred on the first frame
    // the viewer is active.
    if (!viewer_) return;
    if (ViewerHeadSource* source = world.system<ViewerHeadSource>()) head_ = source->poll_viewer_head();
    ViewerSurface surface = placement_.surface;
    ViewerHead centre = placement_.centre;
    if (place_canvases_) {
        place_canvases_ = false;
        centre = head_;
        surface = ViewerSurface::Panel;
        for_each_root_canvas(world, [&](Canvas& c) {
            // One band canvas puts the whole scene on the band.
            if (c.viewer_surface == ViewerSurface::Band) surface = ViewerSurface::Band;
        });
    }
    const Vector2 screen{static_cast<float>(in->screen_width()), static_cast<float>(in->screen_height())};
    // Computed every frame so that a changed screen size takes effect; surface and centre carry
    // over from the last placement.
    placement_ = ws::viewer_placement(screen, surface, centre);
}

void EventSystem::update_touch(World& world) {
    const Input* in = Input::of(world);
    if (!in) return;
    if (!in->pointer_touches().empty()) {
        const Touch& t = in->pointer_touches().front();
        const Vector2 at = canvas_point(t.position);
        touch_lifted_ = false;
        switch (t.phase) {
        case TouchPhase::Began:
            // Hover first: press takes its receivers from the hovered chain.
            hover(world, touch_, at);
            press(world, touch_, at);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!touch_.pressed) { // the first touch began while another finger led
                hover(world, touch_, at);
                press(world, touch_, at);
            }
            move(world, touch_, at);
            // During a drag the chain is left as it was, so objects passed over get no enter or
            // exit until the touch ends.
            if (!touch_.dragging) hover(world, touch_, at);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Brings the chain up to where the touch ended, which release compares with the
            // pressed click receiver.
            hover(world, touch_, at);
            release(world, touch_, at, t.phase == TouchPhase::Canceled);
            hover(world, touch_, std::nullopt); // the finger left the screen
            touch_lifted_ = true;
            // Kept in raw screen pixels, not as a canvas point: in a viewer the canvas point
            // shifts with the head even while the pointer stays put.
            lift_position_ = t.position;
            break;
        }
        touch_.last_position = at;
        touch_.located = true;
        return;
    }
    if (touch_.pressed) { // the touch vanished without an end (focus lost)
        // Ends the press as canceled, so the down receiver gets its up but no click follows.
        release(world, touch_, touch_.last_position, true);
    }
    if (!in->pointer_known() || (touch_lifted_ && in->pointer_position() == lift_position_)) {
        hover(world, touch_, std::nullopt);
        return;
    }
    touch_lifted_ = false;
    hover(world, touch_, canvas_point(in->pointer_position()));
    touch_.last_position = canvas_point(in->pointer_position());
    touch_.located = true;
}

Vector2 EventSystem::canvas_point(Vector2 screen_point) const {
    if (!viewer_) return screen_point;
    // In a viewer a press is the viewer's trigger: it acts where the head
    // looks, under the reticle, wherever the pointer is on the glass.
    Vector2 at;
    // When the gaze meets no canvas surface, the point is put far off the screen so that the
    // raycast finds nothing there.
    return placement_.gaze_point(head_, at) ? at : Vector2{-1.0e6f, -1.0e6f};
}

void EventSystem::update_gaze(World& world) {
    std::optional<Vector2> at;
    if (gaze_override_) {
        if (GameObject* o = live(world, gaze_target_); o && o->active_in_hierarchy()) {
            at = screen_rect_of(*o).center();
        }
    } else if (gaze_enabled_ && viewer_) {
        Vector2 p;
        if (placement_.gaze_point(head_, p)) at = p;
    } else if (gaze_enabled_) {
        at = screen_size(world) * 0.5f;
    }
    // Whether the gaze went somewhere this frame: the head turned, or a
    // script's target changed or moved. A canvas placed anew when its scene
    // opens does not move the gaze.
    if (gaze_override_) {
        // A pointer that had no position last frame does not count as moved by distance; a changed
        // target counts even if both centres coincide.
        gaze_moved_ = gaze_target_ != last_gaze_target_ ||
                      (at && gaze_.located && Vector2::distance(*at, gaze_.last_position) > kStill);
    } else {
        // The remainder keeps a turn across north small: from 359.999 to 0.001 degrees the plain
        // difference is -359.998, but the remainder is 0.002, below the threshold. Outside a
        // viewer this is false, so a control that comes under the screen centre does not arm a
        // dwell.
        gaze_moved_ = viewer_ && (std::fabs(std::remainder(head_.yaw - last_head_.yaw, 360.0f)) > kStillDegrees ||
                                  std::fabs(head_.pitch - last_head_.pitch) > kStillDegrees);
    }
    last_gaze_target_ = gaze_override_ ? gaze_target_ : 0;
    last_head_ = head_;
    // Must run before last_position is updated, or the delta in the enter and exit events would be
    // zero.
    hover(world, gaze_, at, gaze_moved_);
    if (at) gaze_.last_position = *at;
    gaze_.located = at.has_value();
    if (gaze_enabled_) dwell_click(world);
}

void EventSystem::dwell_click(World& world) {
    // The dwell belongs to the click receiver, not to the graphic hit, so a gaze wandering from a
    // button's label to its background keeps its time.
    uint64_t target = first_with<PointerClickHandler>(world, gaze_.hovered);
    if (GameObject* o = live(world, target)) {
        const Selectable* control = o->get_component<Selectable>();
        // A control that cannot be clicked counts as no target. If it becomes interactable under a
        // still gaze, it is a new target and stays unarmed.
        if (control && (!control->gaze_click || !control->is_interactable())) target = 0;
    }
    if (target != dwell_target_) {
        dwell_target_ = target;
        dwell_seconds_ = 0.0f;
        dwell_fired_ = false;
        // Sampled only on the frame the target changes; later movement within the same control
        // does not arm it.
        dwell_armed_ = gaze_moved_;
    }
    if (!target || !dwell_armed_) {
        gaze_progress_ = 0.0f;
        return;
    }
    // On the frame clock: panels and their buttons work while the game is paused.
    dwell_seconds_ += world.time().unscaled_delta_time;
    // With the default 2 seconds, a rest of 0.5 gives 0.25. A time of zero or less skips the
    // division and clicks on the first armed frame.
    gaze_progress_ = gaze_click_seconds > 0.0f ? std::min(1.0f, dwell_seconds_ / gaze_click_seconds) : 1.0f;
    if (gaze_progress_ < 1.0f || dwell_fired_) return;
    dwell_fired_ = true; // once per rest on a control
    const PointerEvent e = event_for(gaze_, gaze_.last_position);
    send<PointerClickHandler>(world, target, [&](PointerClickHandler& h) { h.on_pointer_click(e); });
}

EventSystem::EventSystem() {
    gaze_.source = PointerSource::Gaze;
    reset_pointers();
}

void EventSystem::reset_pointers() {
    for (PointerState* p : {&touch_, &gaze_}) {
        // Assigning a fresh state discards the source and the reserved storage, so both are
        // restored here.
        const PointerSource source = p->source;
        *p = PointerState{};
        p->source = source;
        p->hovered.reserve(kChainDepth);
        p->before.reserve(kChainDepth);
    }
}

void EventSystem::hover(World& world, PointerState& p, std::optional<Vector2> position) {
    hover(world, p, position, position && p.located && Vector2::distance(*position, p.last_position) > kStill);
}

void EventSystem::hover(World& world, PointerState& p, std::optional<Vector2> position, bool moved) {
    // The chain is rebuilt in place and the last one kept beside it, so a
    // pointer that hovers every frame needs no new lists.
    p.before.swap(p.hovered);
    chain_of(position ? raycast(world, *position) : nullptr, p.hovered);
    const std::vector<uint64_t>& now = p.hovered;
    const std::vector<uint64_t>& before = p.before;
    // Built after the chain is replaced, so exit events also carry the newly hit object, or null
    // when the pointer left everything.
    PointerEvent e = event_for(p, position.value_or(p.last_position));
    e.moved = moved;
    // Parents shared by both chains hear nothing: going from button A to button B in one panel, A
    // gets the exit, B the enter and the panel neither.
    for (uint64_t id : before) {
        if (!contains(now, id)) send<PointerExitHandler>(world, id, [&](PointerExitHandler& h) { h.on_pointer_exit(e); });
    }
    for (uint64_t id : now) {
        if (!contains(before, id)) send<PointerEnterHandler>(world, id, [&](PointerEnterHandler& h) { h.on_pointer_enter(e); });
    }
}

void EventSystem::press(World& world, PointerState& p, Vector2 position) {
    p.pressed = true;
    p.dragging = false;
    p.click_eligible = true;
    p.press_position = position;
    p.last_position = position;
    // The three receivers are sought separately and may differ: over a button in a draggable list,
    // the button can take down and click while the list takes the drag.
    p.down_target = first_with<PointerDownHandler>(world, p.hovered);
    p.click_target = first_with<PointerClickHandler>(world, p.hovered);
    p.drag_target = first_with<DragHandler>(world, p.hovered);
    const PointerEvent e = event_for(p, position);
    send<PointerDownHandler>(world, p.down_target, [&](PointerDownHandler& h) { h.on_pointer_down(e); });
}

void EventSystem::move(World& world, PointerState& p, Vector2 position) {
    if (!p.pressed || position == p.last_position) return;
    // Measured from the press, not the last step. With a threshold of 10, a press at x 100 moved
    // to 106 and then 112 starts dragging at 112, with a delta of 6. Without a drag receiver the
    // press stays eligible for a click however far it moves.
    if (!p.dragging && p.drag_target && Vector2::distance(position, p.press_position) >= drag_threshold) {
        p.dragging = true;
        p.click_eligible = false; // a drag is never a click
    }
    if (p.dragging) {
        const PointerEvent e = event_for(p, position);
        send<DragHandler>(world, p.drag_target, [&](DragHandler& h) { h.on_drag(e); });
    }
    p.last_position = position;
}

bool EventSystem::release(World& world, PointerState& p, Vector2 position, bool canceled) {
    if (!p.pressed) return false;
    const PointerEvent e = event_for(p, position);
    // Up goes to the object that took the down, wherever the pointer is now and even when
    // canceled.
    send<PointerUpHandler>(world, p.down_target, [&](PointerUpHandler& h) { h.on_pointer_up(e); });
    bool taken = false;
    if (!canceled && p.click_eligible && p.click_target && contains(p.hovered, p.click_target)) {
        send<PointerClickHandler>(world, p.click_target, [&](PointerClickHandler& h) {
            const auto* s = dynamic_cast<const Selectable*>(&h);
            // Asked before the handler runs, since the click may itself change whether the control
            // is interactable. A receiver that is not a Selectable counts as taking it.
            taken = taken || !s || s->is_interactable();
            h.on_pointer_click(e);
        });
    }
    p.pressed = p.dragging = p.click_eligible = false;
    p.down_target = p.click_target = p.drag_target = 0;
    return taken;
}

bool EventSystem::click_object(GameObject& object) {
    World& world = object.world();
    world_ = &world;
    // Read before any event is sent, because the warning after the click may come when a handler
    // has destroyed the object.
    const std::string path = object.transform().path();
    if (object.is_destroyed() || !object.active_in_hierarchy()) {
        Log::warning("click " + path + ": the object is not active");
        return false;
    }
    if (!Canvas::root_of(object)) {
        Log::warning("click " + path + ": the object is not on a canvas");
        return false;
    }
    const Vector2 at = screen_rect_of(object).center();
    // A temporary pointer, so the touch and gaze pointers keep their own hover and press. The
    // raycast still decides who is hit: another object covering the centre receives the click, and
    // the result is then true as well.
    PointerState p;
    p.source = PointerSource::Script;
    p.last_position = at;
    hover(world, p, at);
    press(world, p, at);
    const bool taken = release(world, p, at, false);
    hover(world, p, std::nullopt);
    if (!taken) {
        Log::warning("click " + path + ": nothing under its centre took the click");
    }
    return taken;
}

void EventSystem::set_gaze_target(GameObject* object) {
    gaze_override_ = true;
    // Held as an id, so if the object is destroyed the gaze simply rests on nothing.
    gaze_target_ = object ? object->id() : 0;
}

void EventSystem::clear_gaze_target() {
    gaze_override_ = false;
    gaze_target_ = 0;
}

} // namespace ws
