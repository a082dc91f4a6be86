/*
 * Builds the title screen into a world: camera and menu manager first, then one canvas with the
 * band, the emblem, the texts and the Start button. The manager comes early because the button's
 * callback and the TitleStart component both refer to it. Apart from the background, each widget
 * gets two rectangles, one from its builder and one from ui::portrait for a tall screen.
 */
#include "src/shell/title_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "src/shell/Fade.h"
#include "src/shell/TitleStart.h"
#include "src/shell/PaletteApply.h"
#include "src/shell/UI_Manager.h"
#include "src/shell/logo_scene.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/shell/shell_scenes.h"

namespace scenes {

namespace ui = kit::ui;


void build_title_scene(ws::World& world) {
    namespace ui = scenes::ui;
    register_emblem_sprite(world);
    const ui::Palette& c = ui::kHousePalette;

    ui::main_camera(world);

    UI_Manager& manager = ui_manager(world, ui::kTitleMusic);

    ws::GameObject& canvas = ui::canvas(world);
    ui::image(canvas, "Background", ui::fill(), c.bg_001);
    // On a tall screen the band grows and everything stacks in its middle;
    // Start stands under the band, clear of its edge, at every shape.
    ui::portrait(ui::image(canvas, "Band", ui::centered(0, 40, 1280, 300), c.bg_002).game_object(),
                 ui::centered(0, 110, 1280, 560));

    // On a tall screen the emblem moves from the left of the texts to the top of the stack.
    // Heights there run 220 to 380 for the emblem, 85 to 215 for the title, -8 to 68 for the
    // sports and -102 to -38 for the tagline, all inside the band's -170 to 390.
    ui::portrait(ui::image(canvas, "Emblem", ui::centered(-400, 40, 200, 200), c.icon_001, "UI/Logo_Emblem").game_object(),
                 ui::centered(0, 300, 160, 160));
    ws::Text& title = ui::label(canvas, "Title", "Wristsports", ui::centered(90, 80, 820, 130), 110, c.text_002,
                                ws::TextAnchor::MiddleLeft);
    title.bold = true;
    ui::portrait(title.game_object(), ui::centered(0, 150, 640, 130));
    ws::Text& sports = ui::label(canvas, "Sports", "Running  -  Tennis  -  Boxing  -  Baseball  -  Bowling  -  Golf",
                                 ui::centered(90, -20, 820, 50), 28, c.icon_001, ws::TextAnchor::MiddleLeft);
    ui::portrait(sports.game_object(), ui::centered(0, 30, 640, 76));
    // Three and three on a tall screen, so no sport stands alone on a line.
    ui::portrait_text(sports, "Running  -  Tennis  -  Boxing\nBaseball  -  Bowling  -  Golf");
    ui::portrait(ui::label(canvas, "Tagline", "Play by touch or with your smartwatch, and watch your active time grow.",
                           ui::centered(90, -70, 820, 40), ui::kBodySize, c.text_001, ws::TextAnchor::MiddleLeft)
                     .game_object(),
                 ui::centered(0, -70, 640, 64));

    // The callback captures the manager by reference, so the manager must outlive the button.
    // Start's top edge is at -220 + 48 = -172, 62 under the band's lower edge at -110; the tall
    // layout keeps the same 62 (-232 against -170).
    ws::Button& start = ui::button(canvas, "Btn_Start", "Start", ui::centered(0, -220, 340, 96), "UI_Manager.Main_Menu",
                                   [&manager] { manager.Main_Menu(); });
    ui::portrait(start.game_object(), ui::centered(0, -280, 340, 96));
    manager.game_object().add_component<TitleStart>().manager = &manager;

    // A gentle blink under the button.
    ws::Text& hint = ui::label(canvas, "Hint", "Press Start, Return or Space to open the home menu", ui::centered(0, -300, 700, 40),
                               ui::kSmallSize, c.text_001);
    ui::portrait(hint.game_object(), ui::centered(0, -370, 640, 40));
    hint.game_object().add_component<ws::CanvasGroup>();
    hint.game_object().add_component<Fade>().Step = 0.015f;
    // Runs last, when every widget above already exists in the house colours.
    PaletteApply::apply_chosen(world); // the palette chosen on the options screen
}

} // namespace scenes
