#pragma once
// The heads-up block every sport shows on its game panel: the activity
// meter's calories and clock at the top centre, and the level under the
// menu button at the top right. The sport's own scoreboard goes to the top
// left; the bottom edge is left to hints and the sport's widgets.
//
//   kit::Hud hud = kit::hud(*panels.game, {.level_name = "C_levelNum"});
//   controller.Meter.show_on(hud.activity);   // the meter writes the labels

#include <string>

#include "engine/core/math.h"
#include "src/kit/ui_builders.h"

namespace ws {
class GameObject;
class Image;
class Text;
} // namespace ws

namespace kit {

// The four labels the activity meter writes.
struct ActivityLabels {
    ws::Text* CalN = nullptr;    // "12.5 Kcal"
    ws::Text* TimeHou = nullptr;
    ws::Text* TimeMin = nullptr;
    ws::Text* TimeSec = nullptr;
};

struct HudOptions {
    std::string level_name;           // object name of the level number; empty: no level shown
    std::string level_caption = "Level";
};

struct Hud {
    ActivityLabels activity;
    ws::Text* level = nullptr; // the level number, when asked for
};

Hud hud(ws::GameObject& game_panel, const HudOptions& options = {});

// A HUD label: a text with a dark halo (an outline), readable over any scene.
inline constexpr ws::Color kHaloColour{0.0f, 0.0f, 0.0f, 0.85f};
ws::Text& caption(ws::GameObject& parent, const std::string& name, const std::string& text, const ui::Box& box,
                  int size = ui::kBodySize, ws::Color color = ui::kHousePalette.text_001);

// The dark card HUD texts stand on over the 3D world, whatever its colour:
// a bright sky, a pale lane.
inline constexpr ws::Color kPlateColour{0.0f, 0.0f, 0.0f, 0.5f};
ws::Image& plate(ws::GameObject& parent, const std::string& name, const ui::Box& box);
// A caption on its own plate (named "<name>_Plate", drawn just before it),
// shown only while the caption has text.
ws::Text& plated_caption(ws::GameObject& parent, const std::string& name, const std::string& text, const ui::Box& box,
                         int size = ui::kBodySize, ws::Color color = ui::kHousePalette.text_001);

} // namespace kit
