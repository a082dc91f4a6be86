#include "src/kit/Reflow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The screen as canvases see it: in a viewer one eye's field.
struct Screen {
    float w = 0.0f, h = 0.0f;
    bool viewer = false;
    bool known = false;
};

Screen screen_of(const ws::World& world) {
    const ws::Input* input = world.system<ws::Input>();
    if (!input) return {};
    ws::Vector2 size{static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height())};
    if (input->viewer_active()) size = ws::viewer_canvas_size(size);
    return {size.x, size.y, input->viewer_active(), true};
}

Reflow::Shape shape_of_size(const Screen& s) {
    if (!s.known) return Reflow::Shape::Wide;
    // A square screen has the height of a tall one for its width: it takes
    // the portrait places, which stack the screen's boxes in that height.
    if (s.h >= s.w) return Reflow::Shape::Tall;
    return s.w * kit::ui::kReferenceHeight < s.h * kit::ui::kReferenceWidth ? Reflow::Shape::Narrow
                                                                              : Reflow::Shape::Wide;
}

// The frame the shape's places are given in: the reference, or the
// reference turned upright.
ws::Vector2 frame_of(Reflow::Shape shape) {
    using kit::ui::kReferenceHeight;
    using kit::ui::kReferenceWidth;
    return shape == Reflow::Shape::Tall ? ws::Vector2{kReferenceHeight, kReferenceWidth}
                                        : ws::Vector2{kReferenceWidth, kReferenceHeight};
}

} // namespace

Reflow::Shape Reflow::shape_of(const ws::World& world) { return shape_of_size(screen_of(world)); }

float Reflow::fitting_match(Shape shape, float w, float h) {
    using kit::ui::kReferenceHeight;
    using kit::ui::kReferenceWidth;
    if (w <= 0.0f || h <= 0.0f) return 0.5f;
    const ws::Vector2 frame = frame_of(shape);
    const float fit = std::log2(std::min(w / frame.x, h / frame.y));
    // The scaler blends log2(w / reference width) and log2(h / reference
    // height); the blend that gives the fitting scale.
    const float by_width = std::log2(w / kReferenceWidth);
    const float by_height = std::log2(h / kReferenceHeight);
    if (std::fabs(by_height - by_width) < 1e-6f) return 0.5f;
    return std::clamp((fit - by_width) / (by_height - by_width), 0.0f, 1.0f);
}

void Reflow::update() { follow(false); }

void Reflow::refresh() { follow(true); }

void Reflow::follow(bool again) {
    const Screen s = screen_of(game_object().world());
    if (!again && s.w == size_.x && s.h == size_.y && s.viewer == viewer_) return;
    place_for(shape_of_size(s), s.w, s.h, s.viewer);
}

void Reflow::place_for(Shape shape, float w, float h, bool viewer) {
    size_ = {w, h};
    viewer_ = viewer;
    const bool tall = shape == Shape::Tall;
    // The canvas scales so that the frame of its shape's places fits the
    // screen whole. In a viewer the field standing in the world has the
    // reference's shape: its canvas follows the width.
    if (scaler) scaler->match_width_or_height = w <= 0.0f ? landscape_match : viewer ? 0.0f : fitting_match(shape, w, h);
    kit::ui::Box box = tall ? portrait : landscape;
    if (portrait_scale != 1.0f) {
        // The scale is the one for the upright reference's width; a wider
        // canvas of the same height (a square screen) has room for more of
        // the box, up to its full size.
        float k = 1.0f;
        if (tall && h > 0.0f) {
            const ws::Vector2 frame = frame_of(Shape::Tall);
            const float canvas_width = std::max(frame.x, frame.y * w / h);
            k = std::min(1.0f, portrait_scale * canvas_width / frame.x);
            // A box held at the left edge keeps its reach to the right edge
            // in step with its scale (a note lane: the stretch a note
            // crosses before its frame is the same warning at every shape).
            if (box.anchor_min.x == 0.0f && box.anchor_max.x == 0.0f) {
                box.position.x = canvas_width - (k / portrait_scale) * (frame.x - portrait.position.x);
            }
        }
        transform().set_local_scale({k, k, 1.0f});
    }
    if (moves_box) {
        if (auto* rect = game_object().get_component<ws::RectTransform>()) kit::ui::place(*rect, box);
    }
    if (grid && portrait_columns > 0) grid->constraint_count = tall ? portrait_columns : landscape_columns;
    if (text) text->text = tall ? portrait_text : landscape_text;
}

namespace kit::ui {

bool is_portrait(const ws::World& world) { return Reflow::shape_of(world) == Reflow::Shape::Tall; }

namespace {
Reflow& reflow_of(ws::GameObject& object) {
    Reflow* r = object.get_component<Reflow>();
    return r ? *r : object.add_component<Reflow>();
}
} // namespace

Reflow& portrait(ws::GameObject& object, const Box& portrait_box) {
    Reflow& r = reflow_of(object);
    if (auto* rect = object.get_component<ws::RectTransform>()) {
        r.landscape = box_of(*rect);
        r.portrait = portrait_box;
        r.moves_box = true;
    }
    // In place from the first frame on, before any update has run.
    r.refresh();
    return r;
}

Reflow& portrait(ws::GameObject& object, const Box& portrait_box, float scale) {
    Reflow& r = reflow_of(object);
    r.portrait_scale = scale;
    return portrait(object, portrait_box);
}

Reflow& portrait_text(ws::Text& label, const std::string& text) {
    Reflow& r = reflow_of(label.game_object());
    r.text = &label;
    r.landscape_text = label.text;
    r.portrait_text = text;
    r.refresh();
    return r;
}

Reflow& portrait_columns(ws::GridLayoutGroup& grid, int columns) {
    Reflow& r = reflow_of(grid.game_object());
    r.grid = &grid;
    r.landscape_columns = grid.constraint_count;
    r.portrait_columns = columns;
    r.refresh();
    return r;
}

Reflow& fit_width_when_narrow(ws::CanvasScaler& scaler) {
    Reflow& r = reflow_of(scaler.game_object());
    r.scaler = &scaler;
    r.landscape_match = scaler.match_width_or_height;
    r.refresh();
    return r;
}

} // namespace kit::ui
