#include "src/kit/hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/kit/CaptionPlate.h"
#include "src/kit/Reflow.h"

namespace kit {

namespace {
// Where the activity block hangs on a tall screen: under the top row of
// scoreboards (up to 174 from the top) and the level under the menu button.
constexpr float kPortraitBlockTop = 188.0f;
constexpr float kBlockTop = 10.0f; // its top on a wide screen
} // namespace

ws::Text& caption(ws::GameObject& parent, const std::string& name, const std::string& text, const ui::Box& box,
                  int size, ws::Color color) {
    ws::Text& t = ui::label(parent, name, text, box, size, color);
    // A dark halo keeps it readable over a bright sky or a pale floor.
    t.shadow = true;
    t.outline = true;
    t.shadow_color = kHaloColour;
    return t;
}

ws::Image& plate(ws::GameObject& parent, const std::string& name, const ui::Box& box) {
    ws::Image& p = ui::image(parent, name, box, kPlateColour, ui::kCardSprite);
    p.raycast_target = false;
    return p;
}

ws::Text& plated_caption(ws::GameObject& parent, const std::string& name, const std::string& text, const ui::Box& box,
                         int size, ws::Color color) {
    ws::Image& back = plate(parent, name + "_Plate", box);
    ws::Text& t = caption(parent, name, text, box, size, color);
    auto& follow = back.game_object().add_component<CaptionPlate>();
    follow.caption = &t;
    follow.plate = &back;
    return t;
}

Hud hud(ws::GameObject& game_panel, const HudOptions& options) {
    Hud h;
    // In a viewer the HUD stands on a band round the horizon: its top row
    // above the line of sight, its foot below, the play in between.
    if (ws::Canvas* canvas = ws::Canvas::root_of(game_panel)) canvas->viewer_surface = ws::ViewerSurface::Band;
    // The activity block, top centre on its plate: calories over the clock.
    // On a tall screen the top row belongs to the sport's scoreboard and the
    // menu button, so the block hangs below it.
    const auto place = [](ws::GameObject& o, float y, float height) {
        ui::portrait(o, ui::top(y + kPortraitBlockTop - kBlockTop, 260, height));
    };
    place(plate(game_panel, "ActivityPlate", ui::top(kBlockTop, 260, 84)).game_object(), kBlockTop, 84);
    h.activity.CalN = &caption(game_panel, "CalN", "0.0 Kcal", ui::top(kBlockTop + 6, 260, 36));
    place(h.activity.CalN->game_object(), kBlockTop + 6, 36);
    ws::GameObject& clock = ui::rect(game_panel, "Clock", ui::top(kBlockTop + 44, 260, 34));
    place(clock, kBlockTop + 44, 34);
    // The fields lean on their colons (hours to the right, seconds to the
    // left; the font's digits are all one width), so the clock does not
    // shift sideways as its digits change.
    h.activity.TimeHou = &caption(clock, "TimeHou", "0", ui::centered(-45, 0, 40, 34));
    h.activity.TimeHou->alignment = ws::TextAnchor::MiddleRight;
    caption(clock, "Colon1", ":", ui::centered(-20, 0, 6, 34));
    h.activity.TimeMin = &caption(clock, "TimeMin", "00", ui::centered(0, 0, 32, 34));
    caption(clock, "Colon2", ":", ui::centered(20, 0, 6, 34));
    h.activity.TimeSec = &caption(clock, "TimeSec", "00", ui::centered(45, 0, 40, 34));
    h.activity.TimeSec->alignment = ws::TextAnchor::MiddleLeft;

    // The level, under the menu and pause buttons of the game panel, on its plate.
    if (!options.level_name.empty()) {
        plate(game_panel, "LevelPlate", ui::anchored({1, 1}, -24, -160, 150, 86));
        caption(game_panel, "LevelLabel", options.level_caption, ui::anchored({1, 1}, -24, -164, 150, 28),
                ui::kSmallSize);
        h.level = &caption(game_panel, options.level_name, "1", ui::anchored({1, 1}, -24, -194, 150, 48),
                           ui::kHeadingSize);
    }
    return h;
}

} // namespace kit
