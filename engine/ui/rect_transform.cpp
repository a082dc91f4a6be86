/*
 * Works out where an object lies on its canvas and on the screen from its anchors, pivot and size.
 * Reading a size walks up the parents without touching positions, while a screen rectangle is
 * built from the top down, each frame from its parent's. RectTransform stores an anchored position
 * beside the Transform's local position, and sync brings the two into step before callers read or
 * change the anchored one.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_frame.h"
#include "engine/ui/panel_pose.h"

namespace ws {

namespace {

Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// A Canvas whose root is another one is handled like an ordinary object.
bool is_root_canvas(const GameObject& o) {
    const Canvas* c = o.get_component<Canvas>();
    return c && Canvas::root_of(o) == c;
}

// Size only (no positions): what anchors need from the parent.
CanvasFrame size_frame(const GameObject& o);

CanvasFrame parent_size_frame(const GameObject& o) {
    const Transform* p = o.transform().parent();
    return p ? size_frame(p->game_object()) : screen_frame(screen_size(o.world()));
}

// An object with neither a root canvas nor a RectTransform passes on its parent's frame, so
// anchors refer to the nearest ancestor with a size of its own, or to the screen.
CanvasFrame size_frame(const GameObject& o) {
    if (is_root_canvas(o)) {
        CanvasFrame f;
        f.size = o.get_component<Canvas>()->size();
        return f;
    }
    if (const RectTransform* rt = o.get_component<RectTransform>()) {
        CanvasFrame f;
        f.size = rt->size();
        f.pivot = rt->pivot();
        return f;
    }
    return parent_size_frame(o);
}

// Not const, because building the frames syncs each RectTransform on the way and may move it.
CanvasFrame full_frame(GameObject& o) {
    const Vector2 screen = screen_size(o.world());
    if (const Canvas* c = o.get_component<Canvas>(); c && Canvas::root_of(o) == c) {
        return root_canvas_frame(*c, screen);
    }
    Transform* p = o.transform().parent();
    return child_canvas_frame(o, p ? full_frame(p->game_object()) : screen_frame(screen));
}

} // namespace

Rect CanvasFrame::rect() const {
    const Vector2 px = mul(size, ppu);
    Rect r{pivot_px.x - pivot.x * px.x, pivot_px.y - pivot.y * px.y, px.x, px.y};
    // A negative size is turned round to cover the same area: x 100 with width -40 becomes x 60
    // with width 40.
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

CanvasFrame screen_frame(Vector2 screen) {
    CanvasFrame f;
    f.size = screen;
    f.pivot_px = screen * 0.5f;
    return f;
}

CanvasFrame root_canvas_frame(const Canvas& canvas, Vector2 screen) {
    CanvasFrame f = screen_frame(screen);
    const float s = canvas.scale_factor();
    // At scale 2, a screen 1920 pixels wide is 960 units of 2 pixels each.
    f.size = screen / s;
    f.ppu = {s, s};
    return f;
}

CanvasFrame child_canvas_frame(GameObject& o, const CanvasFrame& parent) {
    CanvasFrame f;
    if (RectTransform* rt = o.get_component<RectTransform>()) {
        // Runs before the local position is read below, since it may rewrite it after the parent
        // changed size.
        rt->sync_in(parent.size, parent.pivot);
        f.size = rt->size_in(parent.size);
        f.pivot = rt->pivot();
    } else {
        f.size = parent.size;
        f.pivot = parent.pivot;
    }
    const PanelPose pose = panel_pose(o);
    // The pose offset is added here and not stored in the Transform, so sync does not take it for
    // a move.
    const Vector2 local = o.transform().local_position().xy() + pose.offset;
    f.pivot_px = parent.pivot_px + mul(local, parent.ppu);
    const Vector3 s = o.transform().local_scale();
    f.ppu = mul(parent.ppu, {s.x, s.y});
    return f;
}

Rect screen_rect_of(const GameObject& object) { return full_frame(const_cast<GameObject&>(object)).rect(); }

Vector2 pixel_scale_of(const GameObject& object) { return full_frame(const_cast<GameObject&>(object)).ppu; }

// The point anchored_ is measured from, relative to the parent's pivot. For a parent 200 wide with
// pivot 0.5, anchors 0 to 1 and an own pivot of 0.25, x is -100 + 0.25 * 200 = -50.
Vector2 RectTransform::anchor_reference(Vector2 parent_size, Vector2 parent_pivot) const {
    const Vector2 parent_min = -mul(parent_pivot, parent_size);
    return parent_min + mul(lerp2(anchor_min_, anchor_max_, pivot_), parent_size);
}

Vector2 RectTransform::anchor_reference() const {
    const CanvasFrame parent = parent_size_frame(game_object());
    return anchor_reference(parent.size, parent.pivot);
}

void RectTransform::sync() {
    const CanvasFrame parent = parent_size_frame(game_object());
    sync_in(parent.size, parent.pivot);
}

void RectTransform::sync_in(Vector2 parent_size, Vector2 parent_pivot) {
    Transform& t = transform();
    const Vector3 lp = t.local_position();
    const Vector2 ref = anchor_reference(parent_size, parent_pivot);
    // last_local_ tells which side changed: a differing local position wins and anchored_ follows
    // it; otherwise anchored_ wins and the local position follows the anchors.
    if (!(lp == last_local_)) {
        anchored_ = lp.xy() - ref; // moved through the Transform
        last_local_ = lp;
        return;
    }
    const Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
    if (std::fabs(want.x - lp.x) > 1e-4f || std::fabs(want.y - lp.y) > 1e-4f) {
        t.set_local_position(want); // the parent changed size
        last_local_ = want;
    }
}

Vector2 RectTransform::anchored_position() {
    sync();
    return anchored_;
}

void RectTransform::set_anchored_position(Vector2 p) {
    sync();
    anchored_ = p;
    const Vector2 ref = anchor_reference();
    const Vector3 lp = transform().local_position();
    const Vector3 want{ref.x + p.x, ref.y + p.y, lp.z};
    transform().set_local_position(want);
    last_local_ = want;
}

void RectTransform::set_anchor_min(Vector2 v) { set_anchors(v, anchor_max_); }
void RectTransform::set_anchor_max(Vector2 v) { set_anchors(anchor_min_, v); }

// The position is read first, while sync still sees the old anchors. Keeping it moves the object
// with its anchors: in a parent 200 wide with pivot 0.5, anchors going from 0.5 to 0 take local x
// from 10 to -90.
void RectTransform::set_anchors(Vector2 min, Vector2 max) {
    const Vector2 keep = anchored_position();
    anchor_min_ = min;
    anchor_max_ = max;
    set_anchored_position(keep);
}

void RectTransform::set_pivot(Vector2 v) {
    const Vector2 keep = anchored_position();
    pivot_ = v;
    set_anchored_position(keep);
}

void RectTransform::set_size_delta(Vector2 v) { size_delta_ = v; }

Vector2 RectTransform::offset_min() { return anchored_position() - mul(size_delta_, pivot_); }

Vector2 RectTransform::offset_max() { return anchored_position() + mul(size_delta_, Vector2{1, 1} - pivot_); }

// Moves this corner and keeps the opposite one. With size delta 100, pivot 0.5 and anchored 0,
// setting -30 gives d = 20, size delta 80 and anchored 10, so the far edge stays at 50.
void RectTransform::set_offset_min(Vector2 v) {
    const Vector2 d = v - offset_min();
    size_delta_ -= d;
    set_anchored_position(anchored_ + mul(d, Vector2{1, 1} - pivot_));
}

void RectTransform::set_offset_max(Vector2 v) {
    const Vector2 d = v - offset_max();
    size_delta_ += d;
    set_anchored_position(anchored_ + mul(d, pivot_));
}

Vector2 RectTransform::size() const { return size_in(parent_size_frame(game_object()).size); }

Vector2 RectTransform::size_in(Vector2 parent_size) const {
    return mul(parent_size, anchor_max_ - anchor_min_) + size_delta_;
}

// Solves size_in for the size delta: 150 across a parent of 200 with anchors 0 to 1 stores -50.
void RectTransform::set_size(Vector2 s) {
    const CanvasFrame parent = parent_size_frame(game_object());
    size_delta_ = s - mul(parent.size, anchor_max_ - anchor_min_);
}

void RectTransform::set_size_with_current_anchors(Axis axis, float s) {
    Vector2 now = size();
    (axis == Axis::Horizontal ? now.x : now.y) = s;
    set_size(now);
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Zero offsets bring size delta and anchored position to 0, so the size equals the parent's
// whatever the pivot.
void RectTransform::fill_parent() {
    set_anchors({0, 0}, {1, 1});
    set_offset_min({0, 0});
    set_offset_max({0, 0});
}

Rect RectTransform::screen_rect() { return screen_rect_of(game_object()); }

Vector2 RectTransform::pixel_scale() { return full_frame(game_object()).ppu; }

} // namespace ws
