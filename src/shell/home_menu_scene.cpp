#include "src/shell/home_menu_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "src/shell/HomeMenu.h"
#include "src/shell/PaletteApply.h"
#include "src/shell/UI_Manager.h"
#include "src/shell/logo_scene.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/shell/shell_scenes.h"
#include "src/vr/Hover_Main.h"
#include "src/vr/Hover_RBtn.h"

namespace scenes {

namespace ui = kit::ui;


namespace {

// One sport's entry. name is the button object's name and, behind "UI_Manager.", also the name of
// its handler, so it has to agree with the method that handler points to.
struct SportButton {
    const char* name;
    const char* caption;
    const char* hint;
    void (UI_Manager::*handler)();
};

// In the order of the sport index the gaze buttons use.
constexpr SportButton kSports[] = {
    {"Btn_Running", "Running", "Three lanes, coins and missions", &UI_Manager::Btn_Running},
    {"Btn_Tennis", "Tennis", "A match against the computer", &UI_Manager::Btn_Tennis},
    {"Btn_Boxing", "Boxing", "Punch to the beat", &UI_Manager::Btn_Boxing},
    {"Btn_Baseball", "Baseball", "Bat against the pitcher", &UI_Manager::Btn_Baseball},
    {"Btn_Bowling", "Bowling", "Ten frames of ten-pin", &UI_Manager::Btn_Bowling},
    {"Btn_Golf", "Golf", "Eighteen holes against par", &UI_Manager::Btn_Golf},
};

// In a viewer, the chosen sport's picture stands under the sports, above the
// bar, so the player sees what the filling bar will open.
void build_gaze_preview(ws::World& world, ws::GameObject& canvas, Hover_RBtn& gaze) {
    const ws::Input* input = ws::Input::of(world);
    if (!input || !input->viewer_active()) return;
    // Under the sports, above the bar (the header holds the test counters).
    ws::GameObject& preview = ui::rect(canvas, "Preview", ui::anchored({0.5f, 0}, 0, 128, 320, 84));
    for (size_t i = 0; i < std::size(kSports); ++i) {
        ws::GameObject& shot = ui::rect(preview, std::string("Shot_") + kSports[i].caption, ui::fill());
        ui::image(shot, "Card", ui::fill(), ui::kHousePalette.spot_001, ui::kCardSprite);
        ui::label(shot, "Name", kSports[i].caption, ui::fill(6), ui::kHeadingSize, ws::Color::white());
        shot.set_active(false);
        gaze.Shot[i] = &shot;
    }
}

} // namespace

void build_home_menu_scene(ws::World& world) {
    namespace ui = scenes::ui;
    register_emblem_sprite(world);
    const ui::Palette& c = ui::kHousePalette;

    ui::main_camera(world);

    UI_Manager& manager = ui_manager(world, ui::kMenuMusic);

    ws::GameObject& canvas = ui::canvas(world);
    ui::image(canvas, "Background", ui::fill(), c.bg_001).game_object().set_tag("BG_001");

    // Header: emblem and name.
    ui::image(canvas, "Emblem", ui::anchored({0, 1}, 40, -24, 84, 84), c.icon_001, "UI/Logo_Emblem")
        .game_object()
        .set_tag("Icon_001");
    ui::label(canvas, "Title", "Wristsports", ui::anchored({0, 1}, 140, -26, 600, 80), 56,
              c.text_002, ws::TextAnchor::MiddleLeft)
        .game_object()
        .set_tag("Text_002");

    // The main panel: six sports, then options, records and quit.
    ws::GameObject& game = ui::animated_panel(canvas, "Game", ui::fill(), true, ws::Color::clear(), {0, -60});
    ui::label(game, "Choose", "Choose a sport", ui::top(130, 1000, 44), ui::kHeadingSize - 6, c.text_001)
        .game_object()
        .set_tag("Text_001");
    ws::GameObject& sports = ui::rect(game, "Sports", ui::centered(0, 20, 1040, 340));
    // On a tall (or square) screen the sports fill the height between the
    // heading and the bar, two to a row.
    ui::portrait(sports, ui::centered(0, -10, 700, 800));
    ws::GameObject& gaze_driver = world.create_object("Hover_RBtn");
    gaze_driver.add_component<ws::AudioSource>();
    Hover_RBtn& gaze = gaze_driver.add_component<Hover_RBtn>();
    gaze.SFXBtnClick = ui::clip(world, ui::kClickClip);
    for (size_t i = 0; i < std::size(kSports); ++i) {
        const SportButton& s = kSports[i];
        const float x = -350.0f + 350.0f * static_cast<float>(i % 3);
        const float y = 88.0f - 176.0f * static_cast<float>(i / 3);
        ws::Button& b = ui::button(sports, s.name, s.caption, ui::centered(x, y, 320, 150),
                                   std::string("UI_Manager.") + s.name, [&manager, h = s.handler] { (manager.*h)(); });
        // Two columns of three on a tall screen.
        ui::portrait(b.game_object(), ui::centered(-175.0f + 350.0f * static_cast<float>(i % 2),
                                                   264.0f - 264.0f * static_cast<float>(i / 2), 330, 236));
        b.game_object().set_tag("Spot_001");
        manager.button.push_back(&b.game_object());
        // The caption moves up to make room for the hint line.
        ws::GameObject& caption = b.game_object().transform().find("Text")->game_object();
        caption.get_component<ws::Text>()->font_size = 40;
        caption.transform().set_local_position({0, 18, 0});
        ui::label(b.game_object(), "Hint", s.hint, ui::centered(0, -38, 300, 30), ui::kSmallSize,
                  ws::Color{1, 1, 1, 0.85f});

        // In a viewer the gaze chooses: a bar along the button's foot fills
        // while the player looks at it.
        ws::Image& dwell = ui::image(b.game_object(), "GazeBar", ui::anchored({0.5f, 0}, 0, 6, 300, 8), c.icon_001);
        dwell.type = ws::Image::Type::Filled;
        dwell.set_fill_amount(0.0f);
        dwell.raycast_target = false;
        gaze.BtnBar[i] = &dwell;
        b.gaze_click = false; // its own bar opens the sport
        b.game_object().add_component<ws::AudioSource>();
        Hover_Main& hover = b.game_object().add_component<Hover_Main>();
        hover.ShotN = static_cast<std::int32_t>(i);
        hover.SFXRolOver = ui::clip(world, ui::kRollOverClip);
    }
    build_gaze_preview(world, game, gaze);

    HomeMenu& home = world.create_object("HomeMenu").add_component<HomeMenu>();
    ws::GameObject& bar = ui::rect(game, "Bar", ui::anchored({0.5f, 0}, 0, 40, 1040, 80));
    ui::portrait(bar, ui::anchored({0.5f, 0}, 0, 40, 700, 80));
    const auto bar_button = [&](const char* name, const char* caption, float x, const char* handler,
                                std::function<void()> call) {
        ws::GameObject& b =
            ui::button(bar, name, caption, ui::centered(x, 0, 300, 76), handler, std::move(call), c.spot_002)
                .game_object();
        b.set_tag("Spot_002");
        // Narrower, closer together on a tall screen.
        ui::portrait(b, ui::centered(x * 0.67f, 0, 220, 76));
    };
    bar_button("Btn_Option", "Options", -350, "UI_Manager.Btn_Option", [&manager] { manager.Btn_Option(); });
    bar_button("Btn_Record", "Records", 0, "UI_Manager.Btn_Record", [&manager] { manager.Btn_Record(); });
    bar_button("Btn_Quit", "Quit", 350, "HomeMenu.GoQuitMenu", [&home] { home.GoQuitMenu(); });

    // The two advertisement counters, small, at the top right: a tester's
    // figures, shown only in test mode.
    ws::GameObject& counters = ui::rect(canvas, "Counters", ui::anchored({1, 1}, -30, -30, 300, 70));
    counters.set_active(UI_Manager::Test_bool);
    ui::label(counters, "PlayCaption", "Ad count: games", ui::anchored({1, 1}, -64, 0, 230, 34), ui::kSmallSize,
              c.text_001, ws::TextAnchor::MiddleRight);
    ui::label(counters, "RewardCaption", "Ad count: rewarded", ui::anchored({1, 0}, -64, 0, 230, 34), ui::kSmallSize,
              c.text_001, ws::TextAnchor::MiddleRight);
    manager.m_OnCountPlay = &ui::label(counters, "m_OnCountPlay", "0", ui::anchored({1, 1}, 0, 0, 52, 34),
                                       ui::kSmallSize, c.icon_001, ws::TextAnchor::MiddleRight);
    manager.m_OnCountRewarded = &ui::label(counters, "m_OnCountRewarded", "0", ui::anchored({1, 0}, 0, 0, 52, 34),
                                           ui::kSmallSize, c.icon_001, ws::TextAnchor::MiddleRight);

    // The quit confirmation, closed until asked for.
    ws::GameObject& quit = ui::animated_panel(canvas, "QuitMenu", ui::fill(), false, {0, 0, 0, 0.6f});
    ws::GameObject& card = ui::dialog_card(quit, "Leave Wristsports?", "Your records are kept for next time.");
    ui::button(card, "Btn_Leave", "Quit", ui::centered(-140, -110, 240, 80), "UI_Manager.Quit",
               [&manager] { manager.Quit(); }, c.spot_002);
    ui::button(card, "Btn_Stay", "Stay", ui::centered(140, -110, 240, 80), "HomeMenu.ReGameMenu",
               [&home] { home.ReGameMenu(); });

    home.Game = &game;
    home.QuitMenu = &quit;
    PaletteApply::apply_chosen(world); // the palette chosen on the options screen
}

} // namespace scenes
