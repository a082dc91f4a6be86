#pragma once
// Reflow: the one layout rule of every screen. A box laid out for the
// landscape screen is given a second place for a screen at least as tall as
// wide (a square one too); whenever the screen changes shape, the box moves
// to the place for it (and a grid to its column count for it). A root
// canvas scales so that the frame its places are given in fits the screen
// whole: the reference (1280 x 720) on a screen wider than tall, the
// reference turned upright (720 x 1280) on a tall or square one; the room
// left over in the other direction goes to the anchors.
// Builders say only where things go in portrait:
//
//   kit::ui::portrait(button.game_object(), ui::centered(-175, 176, 320, 150));
//   kit::ui::portrait_columns(grid, 2);

#include <string>

#include "engine/core/behaviour.h"
#include "src/kit/ui_builders.h"

namespace ws {
class CanvasScaler;
class GridLayoutGroup;
class Text;
} // namespace ws

class Reflow : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "Reflow"; }

    kit::ui::Box landscape;
    kit::ui::Box portrait;
    bool moves_box = false;
    float portrait_scale = 1.0f; // the box's scale on a tall screen
    ws::GridLayoutGroup* grid = nullptr;
    int landscape_columns = 0;
    int portrait_columns = 0;
    ws::Text* text = nullptr; // a label with lines of its own on a tall screen
    std::string landscape_text;
    std::string portrait_text;
    ws::CanvasScaler* scaler = nullptr; // a root canvas's, matched to the screen's shape
    float landscape_match = 0.5f;       // its match without a screen (a world without input)

    enum class Shape { Wide, Narrow, Tall };
    static Shape shape_of(const ws::World& world);
    // The scaler's width-or-height match that fits the shape's frame whole
    // on a screen of w x h pixels.
    static float fitting_match(Shape shape, float w, float h);

    void update() override;
    // Applies the current shape again (after the builder changed a field).
    void refresh();

private:
    // Places for the screen of now, unless it is the one placed for.
    void follow(bool again);
    void place_for(Shape shape, float w, float h, bool viewer);

    ws::Vector2 size_{-1.0f, -1.0f}; // the screen placed for
    bool viewer_ = false;
};

namespace kit::ui {

// Whether the screen is taller than wide.
bool is_portrait(const ws::World& world);
// A root canvas that follows the screen's width when the screen is narrower
// than the reference (kit::ui::canvas makes every canvas so).
Reflow& fit_width_when_narrow(ws::CanvasScaler& scaler);
// The box's place on a portrait screen; its place now is kept for landscape.
Reflow& portrait(ws::GameObject& object, const Box& portrait_box);
// The box's place and scale on a portrait screen (a chart too wide to reflow).
Reflow& portrait(ws::GameObject& object, const Box& portrait_box, float scale);
// The label's text on a portrait screen (its lines broken for the narrower
// box); its text now is kept for landscape.
Reflow& portrait_text(ws::Text& label, const std::string& text);
// The grid's column count on a portrait screen.
Reflow& portrait_columns(ws::GridLayoutGroup& grid, int columns);

} // namespace kit::ui
