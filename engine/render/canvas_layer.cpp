/*
 * Turns UI images, labels and overlay commands into `CanvasDraw` items in pixels from the bottom
 * left. For an image, `image_shape` makes triangles in a unit square, `picture_area` says which
 * part of the rectangle they cover, and `place` scales and turns them into screen vertices. Text
 * is passed on as a box with its style. Both collectors append to the layer's list without
 * clearing it, so the order of calls is the order of items.
 */
#include "engine/render/canvas_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/overlay.h"

namespace ws {

namespace {

// A point of the item in its rectangle's own 0..1 square, with its uv.
struct UnitPoint {
    Vector2 at; // 0..1 across the rectangle, from its bottom left
    Vector2 uv;
};

CanvasTexture texture_of(const std::shared_ptr<Texture>& t) {
    CanvasTexture c;
    // No texture gives a default `CanvasTexture`, so callers need no null check of their own.
    if (!t) return c;
    c.width = t->width();
    c.height = t->height();
    c.version = t->revision();
    // Shares the texture's ownership: no copy of the pixels.
    c.rgba = std::shared_ptr<const std::vector<uint8_t>>(t, &t->rgba());
    return c;
}

// The sprite's part of its texture as a uv rectangle.
Rect sprite_uv(const Sprite& s) {
    // The lower limit of 1 avoids dividing by zero. A sprite at x 64, 32 wide, in a 256 pixel
    // texture gets u 0.25 and width 0.125.
    const float w = static_cast<float>(std::max(s.texture->width(), 1));
    const float h = static_cast<float>(std::max(s.texture->height(), 1));
    return {s.rect.x / w, s.rect.y / h, s.rect.width / w, s.rect.height / h};
}

// Where the picture lies in the item's rectangle (0..1): all of it, or
// centred at the sprite's shape when the image keeps its aspect.
Rect picture_area(const DrawItem& item) {
    // Sizes of zero or less fall back to the whole rectangle, as the ratios below divide by them.
    if (!item.preserve_aspect || !item.sprite || item.rect.width <= 0 || item.rect.height <= 0) return {0, 0, 1, 1};
    const Vector2 s = item.sprite->size();
    if (s.x <= 0 || s.y <= 0) return {0, 0, 1, 1};
    const float picture = s.x / s.y, box = item.rect.width / item.rect.height;
    // The wider picture keeps the full width and loses height: a 2:1 picture in a square box gets
    // height 0.5 and starts at 0.25. The other case does the same across.
    if (picture > box) {
        const float h = box / picture;
        return {0, (1 - h) * 0.5f, 1, h};
    }
    const float w = picture / box;
    return {(1 - w) * 0.5f, 0, w, 1};
}

UnitPoint unit_point(Vector2 at, const Rect& uv) { return {at, {uv.x + at.x * uv.width, uv.y + at.y * uv.height}}; }

void add_unit_quad(std::vector<UnitPoint>& out, Rect part, const Rect& uv) {
    const Vector2 c[4] = {{part.x, part.y}, {part.x_max(), part.y}, {part.x_max(), part.y_max()}, {part.x, part.y_max()}};
    // Two counterclockwise triangles that share the diagonal from bottom left to top right.
    for (const int i : {0, 1, 2, 0, 2, 3}) out.push_back(unit_point(c[i], uv));
}

// The point where a ray from the centre at `degrees` leaves the unit square.
Vector2 square_edge(float degrees) {
    const float a = degrees * kDeg2Rad;
    const float dx = std::cos(a), dy = std::sin(a);
    // Stretches the direction until its larger part reaches 0.5. At 45 degrees both parts are
    // about 0.707, which gives the corner (1, 1). Sine and cosine are never both zero, so the
    // division holds.
    const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

// Builds a fan of triangles around the centre. Angles are in degrees, counterclockwise from the
// right, and `steps` holds them relative to `start`.
void add_radial_fill(std::vector<UnitPoint>& out, const DrawItem& item, const Rect& uv) {
    float start = 0.0f;
    switch (item.fill_origin) {
    case Image::FillOrigin::Bottom: start = -90.0f; break;
    case Image::FillOrigin::Right: start = 0.0f; break;
    case Image::FillOrigin::Top: start = 90.0f; break;
    case Image::FillOrigin::Left: start = 180.0f; break;
    }
    // The sign carries the direction: a quarter fill, clockwise from the top, starts at 90 and
    // sweeps -90, ending at the right.
    const float sweep = 360.0f * mathf::clamp01(item.fill_amount) * (item.fill_clockwise ? -1.0f : 1.0f);
    // Angles along the sweep, with the square's corners put in exactly so
    // the filled part keeps straight edges.
    std::vector<float> steps;
    // Steps of at most 10 degrees, so a 90 degree sweep has 9. At least one is kept because the
    // loop divides by `n`; an empty fill then yields a triangle without area.
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 10.0f)));
    for (int i = 0; i <= n; ++i) steps.push_back(sweep * static_cast<float>(i) / static_cast<float>(n));
    for (float corner = -315.0f; corner <= 405.0f; corner += 90.0f) {
        const float rel = corner - start;
        if ((sweep > 0 && rel > 0 && rel < sweep) || (sweep < 0 && rel < 0 && rel > sweep)) steps.push_back(rel);
    }
    // Neighbours in the list become triangle edges, so they must follow the sweep, downwards for a
    // clockwise one. Clockwise fills therefore have the opposite winding to the quads.
    std::sort(steps.begin(), steps.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });
    const UnitPoint centre = unit_point({0.5f, 0.5f}, uv);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        out.push_back(centre);
        out.push_back(unit_point(square_edge(start + steps[i]), uv));
        out.push_back(unit_point(square_edge(start + steps[i + 1]), uv));
    }
}

std::vector<UnitPoint> image_shape(const DrawItem& item, const Rect& uv) {
    std::vector<UnitPoint> out;
    const float f = mathf::clamp01(item.fill_amount);
    // A full image takes the plain quad whatever its fill method, so the radial code only sees
    // sweeps short of a full turn.
    if (item.image_type != Image::Type::Filled || f >= 1.0f) {
        add_unit_quad(out, {0, 0, 1, 1}, uv);
        return out;
    }
    switch (item.fill_method) {
    case Image::FillMethod::Horizontal:
        // With a fill of 0.25, the right origin covers x from 0.75 to 1; other origins fill from
        // the left.
        add_unit_quad(out, item.fill_origin == Image::FillOrigin::Right ? Rect{1 - f, 0, f, 1} : Rect{0, 0, f, 1}, uv);
        break;
    case Image::FillMethod::Vertical:
        add_unit_quad(out, item.fill_origin == Image::FillOrigin::Top ? Rect{0, 1 - f, 1, f} : Rect{0, 0, 1, f}, uv);
        break;
    case Image::FillMethod::Radial360:
        add_radial_fill(out, item, uv);
        break;
    }
    return out;
}

// From the unit square of `area` inside the rectangle to screen pixels,
// turned about the rectangle's centre.
std::vector<CanvasVertex> place(const std::vector<UnitPoint>& points, const Rect& rect, const Rect& area, float rotation) {
    const float a = rotation * kDeg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    const Vector2 c = rect.center();
    std::vector<CanvasVertex> out;
    out.reserve(points.size());
    for (const UnitPoint& p : points) {
        // Scales to pixels before turning, since turning in the unit square would skew a rectangle
        // that is not square. Offsets are taken from the centre for the turn and added back after
        // it. Positive angles turn counterclockwise, as y points up.
        const Vector2 local{rect.x + (area.x + p.at.x * area.width) * rect.width - c.x,
                            rect.y + (area.y + p.at.y * area.height) * rect.height - c.y};
        out.push_back({{c.x + local.x * ca - local.y * sa, c.y + local.x * sa + local.y * ca}, p.uv});
    }
    return out;
}

} // namespace

// Text keeps its rotation as a value, while an image's rotation is already worked into its
// vertices.
CanvasDraw canvas_draw_of(const DrawItem& item) {
    CanvasDraw d;
    d.object = item.object;
    d.color = item.color;
    if (item.kind == DrawItem::Kind::Text) {
        d.kind = CanvasDraw::Kind::Text;
        d.box = item.rect;
        d.text = item.text;
        d.font_size = item.font_size;
        d.alignment = item.alignment;
        d.bold = item.bold;
        d.shadow = item.shadow;
        d.shadow_color = item.shadow_color;
        d.shadow_offset = item.shadow_offset;
        d.outline = item.outline;
        d.rotation = item.rotation;
        return d;
    }
    d.kind = CanvasDraw::Kind::Triangles;
    // Stays the full square for a plain coloured image, which has no texture to pick a part of.
    Rect uv{0, 0, 1, 1};
    if (item.kind == DrawItem::Kind::RawImage) {
        d.texture = texture_of(item.texture);
        uv = item.uv_rect;
    } else if (item.sprite && item.sprite->texture) {
        d.texture = texture_of(item.sprite->texture);
        uv = sprite_uv(*item.sprite);
    }
    d.vertices = place(image_shape(item, uv), item.rect, picture_area(item), item.rotation);
    return d;
}

// Keeps the order in which `collect_draw_items` returns the items.
void collect_canvas(World& world, CanvasLayer& layer) {
    for (const DrawItem& item : collect_draw_items(world)) {
        layer.items.push_back(canvas_draw_of(item));
    }
}

} // namespace ws

namespace ws {

void collect_overlay(World& world, CanvasLayer& layer) {
    const Overlay* overlay = CanvasSystem::overlay_of(world);
    if (!overlay) return;
    // Needed to flip y: on a 600 pixel high screen, a rectangle at y 10 with height 40 has its
    // bottom edge at 550.
    const float screen_height = overlay->screen_size().y;
    for (const GuiCommand& cmd : overlay->commands()) {
        const GuiStyle& s = cmd.style;
        // Overlay rectangles count from the top; the canvas from the bottom.
        const Rect r{cmd.rect.x, screen_height - cmd.rect.y - cmd.rect.height, cmd.rect.width, cmd.rect.height};
        // A fully transparent background adds no quad. A visible one goes in ahead of the text, so
        // the text comes later in the list.
        if (s.background.a > 0.0f) {
            const Vector2 corners[4] = {{r.x, r.y}, {r.x_max(), r.y}, {r.x_max(), r.y_max()}, {r.x, r.y_max()}};
            layer.items.push_back(CanvasDraw::quad(corners, s.background));
        }
        if (cmd.text.empty()) continue;
        const float size = static_cast<float>(s.font_size > 0 ? s.font_size : Overlay::kDefaultFontSize);
        CanvasDraw text = CanvasDraw::label(r, cmd.text, size, s.text_color);
        if (cmd.kind == GuiCommand::Kind::Window) {
            // The title sits in the strip above the window's contents.
            const float strip = std::max(s.padding.top, size);
            text.box = {r.x, r.y_max() - strip, r.width, strip};
            text.alignment = TextAnchor::MiddleCenter;
            text.wrap = false;
        } else {
            // The bottom padding moves the box up because y starts at the bottom here. Padding
            // larger than the rectangle leaves a size of zero, never a negative one.
            text.box = {r.x + s.padding.left, r.y + s.padding.bottom, std::max(0.0f, r.width - s.padding.horizontal()),
                        std::max(0.0f, r.height - s.padding.vertical())};
            text.alignment = s.alignment;
            text.wrap = s.word_wrap;
        }
        layer.items.push_back(std::move(text));
    }
}

} // namespace ws
