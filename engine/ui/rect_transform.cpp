#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel_pose.h"

namespace ws {

namespace {

Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// How an object's rectangle sits on screen.
struct Frame {
    Vector2 size;            // canvas units
    Vector2 pivot{0.5f, 0.5f};
    Vector2 pivot_px;        // screen pixels
    Vector2 ppu{1, 1};       // pixels per canvas unit
};

bool is_root_canvas(const GameObject& o) {
    const Canvas* c = o.get_component<Canvas>();
    return c && Canvas::root_of(o) == c;
}

Frame screen_frame(World& world) {
    Frame f;
    f.size = screen_size(world);
    f.pivot_px = f.size * 0.5f;
    return f;
}

// Size only (no positions): what anchors need from the parent.
Frame size_frame(const GameObject& o);

Frame parent_size_frame(const GameObject& o) {
    const Transform* p = o.transform().parent();
    return p ? size_frame(p->game_object()) : screen_frame(o.world());
}

Frame size_frame(const GameObject& o) {
    if (is_root_canvas(o)) {
        Frame f;
        f.size = o.get_component<Canvas>()->size();
        return f;
    }
    if (const RectTransform* rt = o.get_component<RectTransform>()) {
        Frame f;
        f.size = rt->size();
        f.pivot = rt->pivot();
        return f;
    }
    return parent_size_frame(o);
}

Frame full_frame(const GameObject& o) {
    if (is_root_canvas(o)) {
        const Canvas* c = o.get_component<Canvas>();
        Frame f = screen_frame(o.world());
        f.size = c->size();
        const float s = c->scale_factor();
        f.ppu = {s, s};
        return f;
    }
    const Transform* p = o.transform().parent();
    const Frame parent = p ? full_frame(p->game_object()) : screen_frame(o.world());
    Frame f;
    if (RectTransform* rt = o.get_component<RectTransform>()) {
        rt->sync();
        f.size = rt->size();
        f.pivot = rt->pivot();
    } else {
        f.size = parent.size;
        f.pivot = parent.pivot;
    }
    const PanelPose pose = panel_pose(o);
    const Vector2 local = o.transform().local_position().xy() + pose.offset;
    f.pivot_px = parent.pivot_px + mul(local, parent.ppu);
    const Vector3 s = o.transform().local_scale();
    f.ppu = mul(parent.ppu, {s.x, s.y});
    return f;
}

Rect rect_of(const Frame& f) {
    const Vector2 px = mul(f.size, f.ppu);
    Rect r{f.pivot_px.x - f.pivot.x * px.x, f.pivot_px.y - f.pivot.y * px.y, px.x, px.y};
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

} // namespace

Rect screen_rect_of(const GameObject& object) { return rect_of(full_frame(object)); }

Vector2 pixel_scale_of(const GameObject& object) { return full_frame(object).ppu; }

Vector2 RectTransform::anchor_reference() const {
    const Frame parent = parent_size_frame(game_object());
    const Vector2 parent_min = -mul(parent.pivot, parent.size);
    return parent_min + mul(lerp2(anchor_min_, anchor_max_, pivot_), parent.size);
}

void RectTransform::sync() {
    Transform& t = transform();
    const Vector3 lp = t.local_position();
    const Vector2 ref = anchor_reference();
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

Vector2 RectTransform::size() const {
    const Frame parent = parent_size_frame(game_object());
    return mul(parent.size, anchor_max_ - anchor_min_) + size_delta_;
}

void RectTransform::set_size(Vector2 s) {
    const Frame parent = parent_size_frame(game_object());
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

void RectTransform::fill_parent() {
    set_anchors({0, 0}, {1, 1});
    set_offset_min({0, 0});
    set_offset_max({0, 0});
}

Rect RectTransform::screen_rect() { return screen_rect_of(game_object()); }

Vector2 RectTransform::pixel_scale() { return full_frame(game_object()).ppu; }

} // namespace ws
