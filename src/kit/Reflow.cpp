#include "src/kit/Reflow.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

Reflow::Shape Reflow::shape_of(const ws::World& world) {
    const ws::Input* input = world.system<ws::Input>();
    if (!input) return Shape::Wide;
    // The space canvases are laid out in: in a viewer one eye's field.
    ws::Vector2 size{static_cast<float>(input->screen_width()), static_cast<float>(input->screen_height())};
    if (input->viewer_active()) size = ws::viewer_canvas_size(size);
    const float w = size.x, h = size.y;
    if (h > w) return Shape::Tall;
    return w * kit::ui::kReferenceHeight < h * kit::ui::kReferenceWidth ? Shape::Narrow : Shape::Wide;
}

void Reflow::update() { apply(shape_of(world())); }

void Reflow::refresh() {
    shape_ = Shape::Unknown;
    apply(shape_of(game_object().world()));
}

void Reflow::apply(Shape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    const bool tall = shape == Shape::Tall;
    // A narrow screen's canvas is as wide as the reference; a tall one has
    // its own places for everything.
    // In a viewer the field standing in the world has the reference's shape:
    // its canvas follows the width, so the reference width always fits.
    const ws::Input* input = game_object().world().system<ws::Input>();
    const bool viewer = input && input->viewer_active();
    if (scaler) scaler->match_width_or_height = shape == Shape::Narrow || viewer ? 0.0f : landscape_match;
    if (moves_box) {
        if (auto* rect = game_object().get_component<ws::RectTransform>()) kit::ui::place(*rect, tall ? portrait : landscape);
    }
    if (portrait_scale != 1.0f) {
        const float k = tall ? portrait_scale : 1.0f;
        transform().set_local_scale({k, k, 1.0f});
    }
    if (grid && portrait_columns > 0) grid->constraint_count = tall ? portrait_columns : landscape_columns;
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
