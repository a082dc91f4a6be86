#include "src/kit/hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace kit {

ws::Text& caption(ws::GameObject& parent, const std::string& name, const std::string& text, const ui::Box& box,
                  int size, ws::Color color) {
    ws::Text& t = ui::label(parent, name, text, box, size, color);
    t.shadow = true;
    return t;
}

Hud hud(ws::GameObject& game_panel, const HudOptions& options) {
    Hud h;
    // The activity block, top centre: calories over the clock.
    h.activity.CalN = &caption(game_panel, "CalN", "0.0 Kcal", ui::top(16, 260, 36));
    ws::GameObject& clock = ui::rect(game_panel, "Clock", ui::top(54, 260, 34));
    h.activity.TimeHou = &caption(clock, "TimeHou", "0", ui::centered(-60, 0, 50, 34));
    caption(clock, "Colon1", ":", ui::centered(-30, 0, 10, 34));
    h.activity.TimeMin = &caption(clock, "TimeMin", "0", ui::centered(0, 0, 50, 34));
    caption(clock, "Colon2", ":", ui::centered(30, 0, 10, 34));
    h.activity.TimeSec = &caption(clock, "TimeSec", "0", ui::centered(60, 0, 50, 34));

    // The level, under the menu and pause buttons of the game panel.
    if (!options.level_name.empty()) {
        caption(game_panel, "LevelLabel", options.level_caption, ui::anchored({1, 1}, -24, -164, 150, 28),
                ui::kSmallSize);
        h.level = &caption(game_panel, options.level_name, "1", ui::anchored({1, 1}, -24, -194, 150, 48),
                           ui::kHeadingSize);
    }
    return h;
}

} // namespace kit
