/*
 * Lays out the texts of one frame and returns a failure for each reading problem found. The frame
 * check first gathers the visible texts in drawing order, dropping faint, blank and hidden ones.
 * It then judges each alone (edges, box, broken words, contrast, size, lone last word) and finally
 * in pairs for overlap. Contrast needs the colour behind a glyph, which is rebuilt on the CPU: a
 * ray into each camera pass finds the nearest shape, then the canvas pictures drawn before the
 * text are blended on top. The drawing index kept with each text decides what lies under it and
 * what covers it.
 */
#include "tests/layout/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_fonts.h"

namespace layout {

namespace {

using ws::CanvasDraw;
using ws::Color;
using ws::Rect;
using ws::Vector2;

// Pixels a glyph band may pass its limit by before it counts: anti-aliased
// edges and rounding.
constexpr float kSlack = 2.0f;
// A picture at least this opaque hides what was drawn before it.
constexpr float kOpaque = 0.95f;
// Over the 3D world less than this much picture lies under the text: its
// shadow is its backing.
constexpr float kBackedAlpha = 0.5f;

// A text that is laid out and ready to judge. It points into the frame's canvas items, so it must
// not outlive the frame.
struct Text {
    size_t item = 0; // index in the canvas's drawing order
    const CanvasDraw* draw = nullptr;
    std::vector<ws::TextLine> lines;
    bool hidden = false;
};

std::string name_of(const CanvasDraw& d) {
    const std::string where = d.object ? d.object->transform().path() : std::string("(overlay)");
    return where + " \"" + d.text + "\"";
}

// The smallest rectangle round all lines. It reads the first line unconditionally, so the text
// must have at least one; check_frame drops texts without lines before they get here.
Rect bounds(const Text& t) {
    Rect r = t.lines.front().rect;
    for (const ws::TextLine& l : t.lines) {
        const float x0 = std::min(r.x, l.rect.x), y0 = std::min(r.y, l.rect.y);
        const float x1 = std::max(r.x_max(), l.rect.x_max()), y1 = std::max(r.y_max(), l.rect.y_max());
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the edge a-b the
// point lies.
float cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Where a point lies in a triangle (barycentric weights); false outside.
bool in_triangle(const ws::CanvasVertex* v, Vector2 p, float (&w)[3]) {
    const float area = cross(v[0].position, v[1].position, v[2].position);
    // A triangle squashed to a line has no inside, and dividing by its area would blow up.
    if (std::fabs(area) < 1e-6f) return false;
    // Each weight is the share of the area opposite its vertex. Dividing by the signed area
    // cancels the winding, so clockwise and counter-clockwise triangles both give positive weights
    // inside.
    w[0] = cross(v[1].position, v[2].position, p) / area;
    w[1] = cross(v[2].position, v[0].position, p) / area;
    w[2] = 1.0f - w[0] - w[1];
    return w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
}

// Blends a colour over one taken as opaque, so the result is opaque too: white at alpha 0.5 over
// black gives 0.5 grey.
Color over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// Relative luminance: the channels are turned back to linear light before they are weighted. Alpha
// is ignored, so translucent colours must go through over() first.
float luminance(Color c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The colour of the nearest shape a perspective camera sees at a pixel, in
// its flat colour (light and shade left out); the clear colour where none.
Color world_at(const ws::CameraPass& pass, Vector2 p) {
    Color c = pass.clear_color;
    if (!pass.camera || pass.camera->orthographic || pass.viewport.width <= 0 || pass.viewport.height <= 0) return c;
    // The pixel becomes -1..1 across the viewport: x 960 in a viewport 1280 wide from 0 gives 0.5.
    // Up is positive, as y grows upwards on the canvas.
    const float u = (p.x - pass.viewport.x) / pass.viewport.width * 2.0f - 1.0f;
    const float v = (p.y - pass.viewport.y) / pass.viewport.height * 2.0f - 1.0f;
    const float tan_half = std::tan(pass.camera->field_of_view * 0.5f * ws::kDeg2Rad);
    const float aspect = pass.viewport.width / pass.viewport.height;
    // The direction has length 1 along the camera's forward axis and is not normalised, so a hit
    // distance is a depth in front of the eye. The field of view is the vertical one; the aspect
    // widens it sideways.
    const ws::Vector3 dir =
        pass.camera->game_object().transform().rotation() * ws::Vector3{u * tan_half * aspect, v * tan_half, 1.0f};
    float nearest = 1e9f;
    for (const ws::MeshDraw& m : pass.meshes) {
        if (!m.object || m.color.a < kBackedAlpha) continue;
        const ws::Transform& t = m.object->transform();
        // The ray is moved into the shape's own space, where the box is unscaled and upright. Both
        // ends are transformed and subtracted, so the shape's scale stays in d and the hit values
        // of different shapes can be compared.
        const ws::Vector3 o = t.inverse_transform_point(pass.eye_position);
        const ws::Vector3 d = t.inverse_transform_point(pass.eye_position + dir) - o;
        const float hit = slab_hit(o, d, half_extent(m.primitive));
        // A hit of 0 means the eye is inside the box and -1 means a miss; neither counts as seen.
        if (hit > 0.0f && hit < nearest) {
            nearest = hit;
            c = m.color;
        }
    }
    c.a = 1;
    return c;
}

class Frame {
public:
    explicit Frame(const ws::RenderFrame& f) : frame_(f) {}

    // What lies under a point before item `below` is drawn, and how much of
    // it is the canvas's pictures (0: only the 3D world or the clear colour).
    Color beneath(Vector2 p, size_t below, float& picture_alpha, bool& over_world) const {
        Color c = Color::black(); // the window is cleared black
        over_world = false;
        // Passes are taken in frame order, so a later camera paints over an earlier one. Only a
        // SolidColor clear wipes what is already there.
        for (const ws::CameraPass& pass : frame_.passes) {
            if (!pass.viewport.contains(p)) continue;
            over_world = true;
            if (pass.clear == ws::CameraClear::SolidColor) c = pass.clear_color;
            const Color seen = world_at(pass, p);
            if (!(seen == pass.clear_color)) c = seen;
        }
        c.a = 1;
        float covered = 0.0f;
        // Stops before the text's own item: pictures drawn later are not its background. Blending
        // must follow drawing order, since each picture goes over the result of those before it.
        for (size_t i = 0; i < below && i < frame_.canvas.items.size(); ++i) {
            const CanvasDraw& d = frame_.canvas.items[i];
            if (d.kind != CanvasDraw::Kind::Triangles) continue;
            const Color paint = paint_at(d, p);
            if (paint.a <= 0.0f) continue;
            c = over(paint, c);
            covered = covered + paint.a * (1 - covered);
        }
        picture_alpha = covered;
        return c;
    }

    // Whether an opaque picture drawn after item `from` (and before `to`) covers the point.
    bool covered_after(Vector2 p, size_t from, size_t to) const {
        // Both ends are left out, so neither the item itself nor `to` can count as its own cover.
        // One picture must reach kOpaque alone; several faint ones do not add up.
        for (size_t i = from + 1; i < to && i < frame_.canvas.items.size(); ++i) {
            const CanvasDraw& d = frame_.canvas.items[i];
            if (d.kind == CanvasDraw::Kind::Triangles && paint_at(d, p).a >= kOpaque) return true;
        }
        return false;
    }

private:
    const ws::RenderFrame& frame_;
};

// Points to read a line at: along its middle, inside its ends.
std::vector<Vector2> samples(const Rect& r) {
    // A line from x 10 and 200 wide is read at x 30, 110 and 190, at half its height.
    std::vector<Vector2> out;
    const float y = r.y + r.height * 0.5f;
    for (const float f : {0.1f, 0.5f, 0.9f}) out.push_back({r.x + r.width * f, y});
    return out;
}

// Judges one text by itself. Failures are added in a fixed order (off screen, out of box, broken
// word, contrast), each at most once per text; the hand-made cases in the tests compare that
// order.
void check_text(const Text& t, const ws::RenderFrame& frame, const Frame& under, std::vector<Failure>& out) {
    const CanvasDraw& d = *t.draw;
    const Rect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    const Rect all = bounds(t);
    if (all.x < screen.x - kSlack || all.y < screen.y - kSlack || all.x_max() > screen.x_max() + kSlack ||
        all.y_max() > screen.y_max() + kSlack) {
        out.push_back({"off screen", name_of(d) + " drawn at " + rect_text(all) + " on a " +
                                         std::to_string(frame.width) + "x" + std::to_string(frame.height) + " screen"});
    }
    // The allowance above and below grows with the letters: 3.6 px at size 24, while sizes under
    // about 13 px keep kSlack.
    const float vertical_slack = std::max(kSlack, d.font_size * 0.15f);
    if (all.x < d.box.x - kSlack || all.x_max() > d.box.x_max() + kSlack || all.y < d.box.y - vertical_slack ||
        all.y_max() > d.box.y_max() + vertical_slack) {
        out.push_back({"out of box", name_of(d) + " drawn at " + rect_text(all) + " in its box " + rect_text(d.box)});
    }
    for (const ws::TextLine& l : t.lines) {
        if (!l.split_word) continue;
        out.push_back({"broken word", name_of(d) + " wraps inside a word after \"" + d.text.substr(l.begin, l.end - l.begin) +
                                          "\" in its box " + rect_text(d.box)});
        // One report per text is enough, even if several lines break.
        break;
    }
    // Starts above the highest possible ratio, 21, so the first sample replaces it. The worst
    // sample decides: a text readable at its middle still fails if one end is lost.
    float worst = 100.0f;
    Color worst_under;
    for (const ws::TextLine& l : t.lines) {
        if (l.end == l.begin) continue;
        for (const Vector2 p : samples(l.rect)) {
            float picture = 0.0f;
            bool world = false;
            const Color bg = under.beneath(p, t.item, picture, world);
            // A translucent text is seen mixed with its background, so the mixed colour is what
            // gets compared.
            const Color fg = over(d.color, bg);
            float ratio = contrast_ratio(fg, bg);
            // A halo round the glyphs is what they are read against.
            if (d.shadow && d.outline) ratio = std::max(ratio, contrast_ratio(fg, over(d.shadow_color, bg)));
            if (ratio < worst) {
                worst = ratio;
                worst_under = bg;
            }
        }
    }
    if (worst < kMinContrast) {
        char b[160];
        std::snprintf(b, sizeof b, " contrast %.2f:1 (text %.2f %.2f %.2f over %.2f %.2f %.2f) at ", worst, d.color.r,
                      d.color.g, d.color.b, worst_under.r, worst_under.g, worst_under.b);
        out.push_back({"contrast", name_of(d) + b + rect_text(all)});
    }
}

// Width and height must both exceed kSlack; for bands that lie apart one of them is negative, so
// they fail without a separate test.
bool bands_overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x_max(), b.x_max()) - std::max(a.x, b.x);
    const float h = std::min(a.y_max(), b.y_max()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    return {x0, y0, std::min(a.x_max(), b.x_max()) - x0, std::min(a.y_max(), b.y_max()) - y0};
}

} // namespace

// The first triangle holding the point decides and later ones are not blended in. Textures are
// read at one texel, without filtering, and tinted by the item's colour.
Color paint_at(const CanvasDraw& d, Vector2 p) {
    for (size_t i = 0; i + 2 < d.vertices.size(); i += 3) {
        float w[3];
        if (!in_triangle(&d.vertices[i], p, w)) continue;
        Color c = d.color;
        if (!d.texture.empty()) {
            const Vector2 uv = d.vertices[i].uv * w[0] + d.vertices[i + 1].uv * w[1] + d.vertices[i + 2].uv * w[2];
            // A uv of exactly 1 would land one past the end: 1.0 * 64 is texel 64, clamped to 63.
            const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(d.texture.width)), 0, d.texture.width - 1);
            const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(d.texture.height)), 0, d.texture.height - 1);
            const uint8_t* px = d.texture.rgba->data() + (static_cast<size_t>(y) * d.texture.width + x) * 4;
            c = {c.r * px[0] / 255.0f, c.g * px[1] / 255.0f, c.b * px[2] / 255.0f, c.a * px[3] / 255.0f};
        }
        return c;
    }
    return Color::clear();
}

// These are sizes before the object's scale, which the caller's change into local space accounts
// for. The plane gets a tiny thickness so the slab test has something to enter.
ws::Vector3 half_extent(ws::Primitive p) {
    switch (p) {
    case ws::Primitive::Box:
    case ws::Primitive::Sphere: return {0.5f, 0.5f, 0.5f};
    case ws::Primitive::Capsule:
    case ws::Primitive::Cylinder: return {0.5f, 1.0f, 0.5f};
    case ws::Primitive::Plane: return {5.0f, 0.001f, 5.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

// Narrows the stretch t0..t1 of the ray that lies between each pair of faces; once it is empty the
// ray misses. From z -5 along +z to a half extent of 0.5 it enters at 4.5. An origin inside
// returns 0, and a box behind the ray returns -1 because t0 starts at 0.
float slab_hit(ws::Vector3 o, ws::Vector3 d, ws::Vector3 h) {
    float t0 = 0.0f, t1 = 1e9f;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {h.x, h.y, h.z};
    for (int k = 0; k < 3; ++k) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // otherwise this axis sets no limit.
        if (std::fabs(ds[k]) < 1e-9f) {
            if (std::fabs(os[k]) > hs[k]) return -1.0f;
            continue;
        }
        float a = (-hs[k] - os[k]) / ds[k], b = (hs[k] - os[k]) / ds[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1.0f;
    }
    return t0;
}

std::string rect_text(const Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "[x %.0f..%.0f, y %.0f..%.0f]", r.x, r.x_max(), r.y, r.y_max());
    return b;
}

// The order of the arguments does not matter, as the lighter one goes on top. White against grey
// 118 gives 1.05 / 0.231, about 4.54.
float contrast_ratio(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Failures come out grouped: each text's own first, then sizes, lone words and overlapping pairs.
// Texts are collected in full before judging because the overlap test needs them all, in drawing
// order.
std::vector<Failure> check_frame(const ws::RenderFrame& frame, const ws::CanvasFonts& fonts, float degrees_per_pixel) {
    std::vector<Failure> out;
    const Frame under(frame);
    std::vector<Text> texts;
    for (size_t i = 0; i < frame.canvas.items.size(); ++i) {
        const CanvasDraw& d = frame.canvas.items[i];
        if (d.kind != CanvasDraw::Kind::Text || d.color.a < kVisibleAlpha) continue;
        if (d.text.find_first_not_of(" \n") == std::string::npos) continue;
        Text t;
        t.item = i;
        t.draw = &d;
        fonts.lay_out(d, t.lines);
        // Only lines with glyphs are read.
        std::erase_if(t.lines, [](const ws::TextLine& l) { return l.end == l.begin; });
        if (t.lines.empty()) continue;
        // Stays true only if each sample of each line is covered; one visible point is enough for
        // the text to be judged.
        t.hidden = true;
        for (const ws::TextLine& l : t.lines) {
            for (const Vector2 p : samples(l.rect)) t.hidden = t.hidden && under.covered_after(p, i, frame.canvas.items.size());
        }
        if (!t.hidden) texts.push_back(std::move(t));
    }
    for (const Text& t : texts) check_text(t, frame, under, out);
    for (const Text& t : texts) {
        char size[32];
        std::snprintf(size, sizeof size, "%.1f px", t.draw->font_size);
        // Without an angle per pixel the size in pixels is judged; with one, only the angle
        // counts.
        if (degrees_per_pixel <= 0.0f) {
            if (t.draw->font_size < kMinTextPixels) {
                out.push_back({"too small", name_of(*t.draw) + " at " + std::string(size) + " on a " + std::to_string(frame.width) + "x" +
                                                std::to_string(frame.height) + " screen"});
            }
            continue;
        }
        // At 0.0834 degrees per pixel a 12 px text spans about 1.0 degree and an 11 px one about
        // 0.92; the viewer test expects only the smaller to fail.
        const float degrees = t.draw->font_size * degrees_per_pixel;
        if (degrees >= ws::kViewerMinTextDegrees - 1e-3f) continue;
        out.push_back({"too small", name_of(*t.draw) + " at " + std::string(size) + " spans " + std::to_string(degrees) + " degrees in the viewer"});
    }
    for (const Text& t : texts) {
        // A wrapped list or sentence that leaves one short word alone on its last line.
        const size_t n = t.lines.size();
        const bool broken = std::any_of(t.lines.begin(), t.lines.end(), [](const ws::TextLine& l) { return l.split_word; });
        if (n < 2 || broken || t.lines[n - 1].rect.width >= kLoneWordShare * t.lines[n - 2].rect.width) continue;
        const std::string last = t.draw->text.substr(t.lines[n - 1].begin, t.lines[n - 1].end - t.lines[n - 1].begin);
        // A space means at least two words, which do not stand alone.
        if (last.find(' ') != std::string::npos) continue;
        out.push_back({"lone word", name_of(*t.draw) + " leaves \"" + last + "\" alone on its last line at " + rect_text(t.lines[n - 1].rect)});
    }
    for (size_t a = 0; a < texts.size(); ++a) {
        for (size_t b = a + 1; b < texts.size(); ++b) {
            // A pair of texts is reported once, at the first two lines found to cross.
            bool reported = false;
            for (const ws::TextLine& la : texts[a].lines) {
                for (const ws::TextLine& lb : texts[b].lines) {
                    if (reported || !bands_overlap(la.rect, lb.rect)) continue;
                    const Rect both = intersection(la.rect, lb.rect);
                    // Since texts keep drawing order, a is drawn before b. An opaque picture
                    // between them, tested at the middle of the shared area, hides the lower text
                    // there, so this pair of lines does not clash.
                    if (under.covered_after(both.center(), texts[a].item, texts[b].item)) continue;
                    out.push_back({"overlap", name_of(*texts[a].draw) + " at " + rect_text(la.rect) + " and " +
                                                  name_of(*texts[b].draw) + " at " + rect_text(lb.rect)});
                    reported = true;
                }
            }
        }
    }
    return out;
}

} // namespace layout
