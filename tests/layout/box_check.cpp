#include "tests/layout/box_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_fonts.h"
#include "engine/ui/button.h"
#include "src/kit/Menu.h"
#include "src/platform/AdService.h"

namespace layout {

namespace {

using ws::CanvasDraw;
using ws::Rect;
using ws::Vector2;
using ws::Vector3;

// Pictures fainter than this are a tint, not a plate.
constexpr float kPlateAlpha = 0.3f;
// A figure's shape at least this opaque hides what stands behind it; a
// see-through one (the boxer seen through) does not.
constexpr float kOpaqueFigure = 0.9f;
// Rays cast across a target's box, per side.
constexpr int kRaysPerSide = 9;
// Shadows on the ground are no part of a figure's outline.
constexpr const char* kGroundShadow = "GroundShadow";
// What the immediate overlay draws has no object of its own.
constexpr const char* kImmediate = "(immediate overlay)";

struct Box {
    std::string name;
    Rect rect;
    const CanvasDraw* draw = nullptr;
    size_t item = 0;
    bool text = false;
    int layer = -1; // index of the open overlay it belongs to; -1 beneath every one
};

float area(const Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

Rect meet(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::max(0.0f, std::min(a.x_max(), b.x_max()) - x0), std::max(0.0f, std::min(a.y_max(), b.y_max()) - y0)};
}

Rect join(const Rect& a, const Rect& b) {
    if (area(a) <= 0.0f) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x_max(), b.x_max()) - x0, std::max(a.y_max(), b.y_max()) - y0};
}

bool inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x_max() <= outer.x_max() + slack &&
           inner.y_max() <= outer.y_max() + slack;
}

std::string path_of(const CanvasDraw& d) { return d.object ? d.object->transform().path() : std::string(kImmediate); }

bool under_path(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// One object's pictures belong with its parent's and children's: a button
// and its label, a bar and its fill.
bool related(const std::string& a, const std::string& b) { return under_path(a, b) || under_path(b, a); }

std::string box_text(const Box& b) { return b.name + " at " + rect_text(b.rect); }

Rect vertex_bounds(const CanvasDraw& d) {
    Vector2 lo = d.vertices.front().position, hi = lo;
    for (const ws::CanvasVertex& v : d.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// ---------------------------------------------------------------- the canvas as boxes

struct CanvasBoxes {
    std::vector<Box> boxes;
    std::vector<Box> overlays; // each open overlay: its panel and the card over its dimmer
    std::vector<Failure> above;
};

bool covers_screen(const Rect& r, const Rect& screen) { return inside(screen, r, kTouchSlack); }

CanvasBoxes canvas_boxes(const ws::RenderFrame& frame, const ws::CanvasFonts& fonts, const std::vector<std::string>& panels) {
    CanvasBoxes out;
    const Rect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    // Drawn above an open overlay: each offending subtree once, with its whole box.
    std::map<std::pair<int, std::string>, Rect> above;
    std::vector<std::string> roots; // of the open overlays, innermost last
    for (size_t i = 0; i < frame.canvas.items.size(); ++i) {
        const CanvasDraw& d = frame.canvas.items[i];
        Box b;
        b.item = i;
        b.draw = &d;
        b.name = path_of(d);
        if (d.kind == CanvasDraw::Kind::Text) {
            if (d.color.a < kVisibleAlpha || d.text.find_first_not_of(" \n") == std::string::npos) continue;
            std::vector<ws::TextLine> lines;
            fonts.lay_out(d, lines);
            Rect r;
            for (const ws::TextLine& l : lines) {
                if (l.end != l.begin) r = join(r, l.rect);
            }
            if (area(r) <= 0.0f) continue;
            b.rect = r;
            b.text = true;
            b.name += " \"" + d.text.substr(0, d.text.find('\n')) + "\"";
        } else {
            if (d.vertices.empty() || d.color.a < kPlateAlpha) continue;
            b.rect = vertex_bounds(d);
            if (area(b.rect) <= 0.0f) continue;
        }
        // A picture over the whole screen of an open panel starts its overlay.
        if (!b.text && covers_screen(b.rect, screen)) {
            const auto panel = std::find_if(panels.begin(), panels.end(), [&](const std::string& p) { return under_path(b.name, p); });
            if (panel != panels.end()) {
                roots.push_back(*panel);
                out.overlays.push_back({*panel, {}, &d, i, false, static_cast<int>(out.overlays.size())});
            }
            continue; // a dimmer or a background is no plate
        }
        // Which overlay it belongs to: the innermost whose panel holds it.
        int layer = -1;
        for (int k = static_cast<int>(roots.size()) - 1; k >= 0; --k) {
            if (under_path(b.name, roots[static_cast<size_t>(k)])) {
                layer = k;
                break;
            }
        }
        if (!roots.empty() && layer != static_cast<int>(roots.size()) - 1) {
            // Drawn after the top overlay and no part of it.
            const std::string group = d.object ? b.name.substr(0, b.name.find('/', b.name.find('/', 1) + 1)) : kImmediate;
            Rect& r = above[{static_cast<int>(roots.size()) - 1, group.substr(0, group.find(' '))}];
            r = join(r, b.rect);
            continue;
        }
        b.layer = layer;
        if (layer >= 0) out.overlays[static_cast<size_t>(layer)].rect = join(out.overlays[static_cast<size_t>(layer)].rect, b.rect);
        out.boxes.push_back(std::move(b));
    }
    for (const auto& [key, r] : above) {
        const Box& o = out.overlays[static_cast<size_t>(key.first)];
        out.above.push_back({"above an open overlay", key.second + " drawn at " + rect_text(r) + " above the open " +
                                                          o.name + " (its card at " + rect_text(o.rect) + ")"});
    }
    return out;
}

// ---------------------------------------------------------------- the play as boxes

// A ray's entry into a primitive, in the primitive's own space (o + t d);
// < 0 when it misses.
float hit_sphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    const Vector3 oc = o - c;
    const float a = Vector3::dot(d, d), b = Vector3::dot(oc, d), k = Vector3::dot(oc, oc) - r * r;
    const float disc = b * b - a * k;
    if (disc < 0 || a <= 0) return -1.0f;
    const float s = std::sqrt(disc);
    const float t0 = (-b - s) / a, t1 = (-b + s) / a;
    return t0 > 0 ? t0 : t1;
}

// An upright tube of radius 0.5 between y0 and y1, with flat caps or none.
float hit_tube(Vector3 o, Vector3 d, float y0, float y1, bool caps) {
    float best = -1.0f;
    auto take = [&](float t) {
        if (t > 0 && (best < 0 || t < best)) best = t;
    };
    const float a = d.x * d.x + d.z * d.z, b = o.x * d.x + o.z * d.z, k = o.x * o.x + o.z * o.z - 0.25f;
    const float disc = b * b - a * k;
    if (a > 1e-12f && disc >= 0) {
        for (const float t : {(-b - std::sqrt(disc)) / a, (-b + std::sqrt(disc)) / a}) {
            const float y = o.y + t * d.y;
            if (y >= y0 && y <= y1) take(t);
        }
    }
    if (caps && std::fabs(d.y) > 1e-12f) {
        for (const float y : {y0, y1}) {
            const float t = (y - o.y) / d.y;
            const float x = o.x + t * d.x, z = o.z + t * d.z;
            if (x * x + z * z <= 0.25f) take(t);
        }
    }
    return best;
}

float hit_shape(const ws::MeshDraw& m, Vector3 origin, Vector3 direction) {
    const ws::Transform& t = m.object->transform();
    const Vector3 o = t.inverse_transform_point(origin);
    const Vector3 d = t.inverse_transform_point(origin + direction) - o;
    switch (m.primitive) {
    case ws::Primitive::Box: return slab_hit(o, d, {0.5f, 0.5f, 0.5f});
    case ws::Primitive::Sphere: return hit_sphere(o, d, {0, 0, 0}, 0.5f);
    case ws::Primitive::Cylinder: return hit_tube(o, d, -1.0f, 1.0f, true);
    case ws::Primitive::Capsule: {
        float best = hit_tube(o, d, -0.5f, 0.5f, false);
        for (const float y : {-0.5f, 0.5f}) {
            const float s = hit_sphere(o, d, {0, y, 0}, 0.5f);
            if (s > 0 && (best < 0 || s < best)) best = s;
        }
        return best;
    }
    case ws::Primitive::Plane: return -1.0f;
    }
    return -1.0f;
}

// The corners of a primitive's box in its own space.
std::vector<Vector3> corners(ws::Primitive p) {
    const Vector3 h = half_extent(p);
    std::vector<Vector3> out;
    for (const float x : {-h.x, h.x}) {
        for (const float y : {-h.y, h.y}) {
            for (const float z : {-h.z, h.z}) out.push_back({x, y, z});
        }
    }
    return out;
}

bool part_of(const ws::MeshDraw& m, const PlayPart& part) {
    return m.object && m.object->name() != kGroundShadow && under_path(m.object->transform().path(), part.path);
}

struct Seen {
    const ws::CameraPass* pass = nullptr;
    Rect rect;            // the whole projected box (may leave the screen)
    bool canvas = false;  // a canvas object, not a figure
};

// Whether a shape's centre is in sight of the eye: no opaque shape of the
// scenery stands before it (a rack parked under the lane is not seen). The
// play's own figures do not count: what they hide is judged as such.
bool in_sight(const ws::CameraPass& pass, const ws::MeshDraw& m, const ScenePlay& play) {
    const Vector3 to = m.model.transform_point({0, 0, 0}) - pass.eye_position;
    const float own = hit_shape(m, pass.eye_position, to);
    const float reach = own > 0 ? own : 1.0f;
    return std::none_of(pass.meshes.begin(), pass.meshes.end(), [&](const ws::MeshDraw& o) {
        if (&o == &m || !o.object || o.color.a < kOpaqueFigure) return false;
        if (std::any_of(play.begin(), play.end(), [&](const PlayPart& p) { return part_of(o, p); })) return false;
        const float t = hit_shape(o, pass.eye_position, to);
        return t > 0 && t < reach;
    });
}

// Where a part of the play is on the screen; no pass when it is not drawn.
Seen seen(const ws::RenderFrame& frame, const std::vector<Box>& boxes, const PlayPart& part, const ScenePlay& play) {
    Seen s;
    for (const Box& b : boxes) {
        if (!b.text && under_path(b.name, part.path)) {
            s.rect = join(s.rect, b.rect);
            s.canvas = true;
        }
    }
    if (s.canvas) return s;
    for (const ws::CameraPass& pass : frame.passes) {
        if (!pass.camera || pass.camera->orthographic) continue;
        Rect r;
        for (const ws::MeshDraw& m : pass.meshes) {
            if (!part_of(m, part) || !in_sight(pass, m, play)) continue;
            for (const Vector3 c : corners(m.primitive)) {
                const Vector3 p = pass.world_to_pixel(m.model.transform_point(c));
                if (p.z <= 0.0f) continue; // behind the eye
                r = join(r, {p.x, p.y, 0.001f, 0.001f});
            }
        }
        if (area(r) > 0.0f) {
            s.pass = &pass;
            s.rect = r;
            return s;
        }
    }
    return s;
}

Vector3 ray_through(const ws::CameraPass& pass, Vector2 p) {
    const float u = (p.x - pass.viewport.x) / pass.viewport.width * 2.0f - 1.0f;
    const float v = (p.y - pass.viewport.y) / pass.viewport.height * 2.0f - 1.0f;
    const float tan_half = std::tan(pass.camera->field_of_view * 0.5f * ws::kDeg2Rad);
    const float aspect = pass.viewport.width / pass.viewport.height;
    return pass.camera->game_object().transform().rotation() * Vector3{u * tan_half * aspect, v * tan_half, 1.0f};
}

// The nearest hit of a ray on a part's shapes (opaque ones only when asked); < 0: none.
float nearest(const ws::CameraPass& pass, const PlayPart& part, Vector3 direction, float least_alpha) {
    float best = -1.0f;
    for (const ws::MeshDraw& m : pass.meshes) {
        if (!part_of(m, part) || m.color.a < least_alpha) continue;
        const float t = hit_shape(m, pass.eye_position, direction);
        if (t > 0 && (best < 0 || t < best)) best = t;
    }
    return best;
}

// How much of a target the player's own figure stands in front of: the
// share of rays that meet the target and meet the figure first.
float hidden_share(const ws::CameraPass& pass, const PlayPart& own, const PlayPart& target, const Rect& r) {
    int met = 0, hidden = 0;
    for (int i = 0; i < kRaysPerSide; ++i) {
        for (int j = 0; j < kRaysPerSide; ++j) {
            const Vector2 p{r.x + r.width * (static_cast<float>(i) + 0.5f) / kRaysPerSide,
                            r.y + r.height * (static_cast<float>(j) + 0.5f) / kRaysPerSide};
            const Vector3 dir = ray_through(pass, p);
            const float t = nearest(pass, target, dir, 0.0f);
            if (t < 0) continue;
            ++met;
            const float f = nearest(pass, own, dir, kOpaqueFigure);
            if (f > 0 && f < t) ++hidden;
        }
    }
    return met > 0 ? static_cast<float>(hidden) / static_cast<float>(met) : 0.0f;
}

std::string percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

// A plate carries text: a text of its layer drawn on it.
bool carries_text(const std::vector<Box>& boxes, const Box& p) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& t) {
        return t.text && t.layer == p.layer && t.item > p.item && p.rect.contains(t.rect.center());
    });
}

// Whether both boxes paint somewhere in their common part (a round emblem
// leaves its box's corners bare; a text paints its whole band).
bool both_paint(const Box& a, const Box& b, const Rect& both) {
    constexpr int kSide = 6;
    constexpr int kLeast = 3; // of kSide x kSide points: a corner's sliver is no overlap
    int painted = 0;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const Vector2 p{both.x + both.width * (static_cast<float>(i) + 0.5f) / kSide,
                            both.y + both.height * (static_cast<float>(j) + 0.5f) / kSide};
            const auto paints = [&](const Box& x) { return x.text || paint_at(*x.draw, p).a >= kPlateAlpha; };
            if (paints(a) && paints(b)) ++painted;
        }
    }
    return painted >= kLeast;
}

void check_plates(const std::vector<Box>& boxes, std::vector<Failure>& out) {
    std::vector<bool> plate(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) plate[i] = boxes[i].text || carries_text(boxes, boxes[i]);
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i]; // drawn first
            const Box& b = boxes[j];
            // Pictures without words compose a picture (a face and its hair).
            if (a.layer != b.layer || (a.text && b.text) || !(plate[i] || plate[j]) || related(a.name, b.name)) continue;
            const Rect both = meet(a.rect, b.rect);
            if (both.width <= kTouchSlack || both.height <= kTouchSlack) continue;
            if (inside(b.rect, a.rect, kTouchSlack) || !both_paint(a, b, both)) continue; // b stands on a
            if (inside(a.rect, b.rect, kTouchSlack)) {
                out.push_back({"plates overlap", box_text(b) + " covers " + box_text(a)});
            } else {
                out.push_back({"plates overlap", box_text(a) + " and " + box_text(b) + " cross at " + rect_text(both)});
            }
        }
    }
}

void check_off_screen(const std::vector<Box>& boxes, const Rect& screen, std::vector<Failure>& out) {
    for (const Box& b : boxes) {
        if (b.text || !carries_text(boxes, b)) continue;
        const bool left = b.rect.x < screen.x - kTouchSlack, right = b.rect.x_max() > screen.x_max() + kTouchSlack;
        const bool low = b.rect.y < screen.y - kTouchSlack, high = b.rect.y_max() > screen.y_max() + kTouchSlack;
        // A band that bleeds past both edges is meant to.
        if ((left != right) || (low != high)) {
            out.push_back({"off screen", box_text(b) + " leaves the " + std::to_string(static_cast<int>(screen.width)) + "x" +
                                             std::to_string(static_cast<int>(screen.height)) + " screen"});
        }
    }
}

} // namespace

OpenPanels open_panels(ws::World& world) {
    OpenPanels out;
    for (Menu* m : world.find_objects_of_type<Menu>()) {
        const ws::GameObject& o = m->game_object();
        if (!m->IsOpen() || !o.active_in_hierarchy()) continue;
        out.panels.push_back(o.transform().path());
        if (!o.get_component_in_children<ws::Button>()) out.callouts.push_back(out.panels.back());
    }
    if (platform::AdService::is_showing()) out.panels.push_back("/" + std::string(platform::AdService::kCardName));
    return out;
}

// The share of the screen a pass's trails and particles cover, and where.
float effect_share(const ws::CameraPass& pass, const Rect& screen, Rect& where) {
    constexpr float kFaint = 0.1f; // a trail's fading end is no cover
    float covered = 0.0f;
    for (size_t i = 0; i + 2 < pass.effects.size(); i += 3) {
        Vector3 p[3];
        bool shown = true;
        for (int k = 0; k < 3; ++k) {
            p[k] = pass.world_to_pixel(pass.effects[i + static_cast<size_t>(k)].position);
            shown = shown && p[k].z > 0.0f && pass.effects[i + static_cast<size_t>(k)].color.a >= kFaint;
        }
        if (!shown) continue;
        covered += std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) * 0.5f;
        for (const Vector3& v : p) where = join(where, meet({v.x, v.y, 0.001f, 0.001f}, screen));
    }
    return covered / area(screen);
}

std::vector<Failure> check_boxes(const ws::RenderFrame& frame, const ws::CanvasFonts& fonts, const OpenPanels& open,
                                 const ScenePlay& play) {
    const CanvasBoxes canvas = canvas_boxes(frame, fonts, open.panels);
    std::vector<Failure> out = canvas.above;
    const Rect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    check_plates(canvas.boxes, out);
    check_off_screen(canvas.boxes, screen, out);
    // The play is judged beneath every overlay only: an open panel may cover it.
    if (!canvas.overlays.empty()) return out;

    for (const ws::CameraPass& pass : frame.passes) {
        if (!pass.camera || pass.camera->orthographic) continue;
        Rect where;
        const float share = effect_share(pass, screen, where);
        if (share > kEffectShare) {
            out.push_back({"covers the play", "the trails and particles of " + pass.camera_name + " cover " + percent(share) +
                                                  " of the screen, within " + rect_text(where)});
        }
    }

    const PlayPart* own = nullptr;
    for (const PlayPart& part : play) {
        if (part.own_figure) own = &part;
    }
    for (const PlayPart& part : play) {
        const Seen s = seen(frame, canvas.boxes, part, play);
        if (!s.pass && !s.canvas) continue;
        const Rect on_screen = meet(s.rect, screen);
        const std::string where = part.what + " (" + part.path + ") at " + rect_text(s.rect);
        if (part.in_frame && !s.canvas && area(on_screen) < kInFrame * area(s.rect)) {
            out.push_back({"out of frame", where + ": only " + percent(area(on_screen) / area(s.rect)) + " on the screen"});
        }
        if (area(on_screen) <= 0.0f) continue;
        for (const Box& b : canvas.boxes) {
            if (!part.uncovered) break;
            const bool callout = std::any_of(open.callouts.begin(), open.callouts.end(),
                                             [&](const std::string& c) { return under_path(b.name, c); });
            if (b.text || callout || under_path(b.name, part.path)) continue;
            const float share = area(meet(b.rect, on_screen)) / area(on_screen);
            if (share > kCoveredPlay) out.push_back({"covers the play", box_text(b) + " covers " + percent(share) + " of " + where});
        }
        if (own && part.behind_own && s.pass) {
            const float share = hidden_share(*s.pass, *own, part, on_screen);
            if (share > kHiddenTarget) {
                out.push_back({"hides", own->what + " (" + own->path + ") stands in front of " + percent(share) + " of " + where});
            }
        }
    }
    return out;
}

} // namespace layout
