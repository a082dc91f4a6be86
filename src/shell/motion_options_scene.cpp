/*
 * Builds the motion options screen and hands its labels to the Motion_Options component, which
 * fills them while the screen runs. The component is made first, because the buttons' listeners
 * hold a reference to it. Three cards and a bottom bar follow, placed by two local helpers, `card`
 * and `toggle`, and given a second box for tall screens. The chosen palette is applied last, when
 * the objects and their tags exist.
 */
#include "src/shell/motion_options_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/shell/PaletteApply.h"
#include "src/shell/motion_options_Motion_Options.h"

namespace scenes {

namespace ui = kit::ui;

namespace {

constexpr const char* kPhoneHelp =
    "The phone and this computer must share a network. Open the\n"
    "address on the phone or scan the code: the phone warns about\n"
    "the game's own certificate once; choose Advanced, then Proceed.\n"
    "Hold the phone screen up, in the hand you play with.";

// Relies on the button having a child named "Text" with a Text component; neither lookup is
// checked. The reference points into the button's own object, so it lasts only as long as that
// does.
ws::Text& caption_of(ws::Button& b) {
    return *b.game_object().transform().find("Text")->game_object().get_component<ws::Text>();
}

} // namespace

void build_motion_options_scene(ws::World& world) {
    const ui::Palette& c = ui::kHousePalette;
    const ws::Color toggle_face{0.94f, 0.96f, 0.99f, 1};

    ui::main_camera(world);
    ws::GameObject& manager = world.create_object("Motion_Options");
    manager.add_component<ws::AudioSource>();
    Motion_Options& options = manager.add_component<Motion_Options>();

    ws::GameObject& canvas = ui::canvas(world);
    ui::image(canvas, "Background", ui::fill(), c.bg_001).game_object().set_tag("BG_001");
    ui::label(canvas, "Heading", "Motion controls", ui::anchored({0, 1}, 40, -24, 600, 80), 56, c.text_002,
              ws::TextAnchor::MiddleLeft)
        .game_object()
        .set_tag("Text_002");

    // Takes one box for a wide screen and one for a tall one. Wide, the left card ends at 120 +
    // 500 = 620 and the right column at 390 + 230 = 620, so they line up; tall, the cards stack
    // with gaps of 20 (116 + 500 = 616, the next at 636).
    const auto card = [&](const char* name, const ui::Box& box, const ui::Box& tall) -> ws::GameObject& {
        ws::GameObject& o = ui::image(canvas, name, box, c.bg_002, ui::kCardSprite).game_object();
        o.set_tag("BG_002");
        ui::portrait(o, tall);
        return o;
    };
    // Buttons start with an empty caption, which the caller or refresh_captions fills. The face
    // colour also picks the caption's: toggle_face gets bg_001, any other face white.
    const auto toggle = [&](ws::GameObject& parent, const char* name, const ui::Box& box, const char* handler,
                            void (Motion_Options::*method)(), ws::Color face) -> ws::Button& {
        ws::Button& b = ui::button(parent, name, "", box, handler, nullptr, face,
                                   face == toggle_face ? c.bg_001 : ws::Color::white());
        ui::click_sound(b);
        // The method pointer is captured by value because the parameter is gone by the time of a
        // click.
        b.add_listener(handler, [&options, method] { (options.*method)(); });
        return b;
    };

    // The phone controller: its switch, where it listens, the pairing.
    ws::GameObject& phone = card("Phone", ui::anchored({0, 1}, 40, -120, 560, 500),
                                 ui::anchored({0.5f, 1}, 0, -116, 640, 500));
    ui::label(phone, "Title", "Phone controller", ui::top(14, 520, 50), ui::kHeadingSize - 8, c.text_002).bold = true;
    // Buttons 60 high at 72, 142 and 212 leave gaps of 10. The status then runs from 282 to 346
    // and the help from 352 to 482, inside the card's 500.
    options.PhoneText = &caption_of(toggle(phone, "Btn_Phone", ui::top(72, 500, 60), "Motion_Options.Btn_Phone",
                                           &Motion_Options::Btn_Phone, toggle_face));
    options.AddressText = &caption_of(toggle(phone, "Btn_Address", ui::top(142, 500, 60),
                                             "Motion_Options.Btn_Address", &Motion_Options::Btn_Address, toggle_face));
    ws::Button& pair = toggle(phone, "Btn_Pair", ui::top(212, 500, 60), "Motion_Options.Btn_Pair",
                              &Motion_Options::Btn_Pair, c.spot_001);
    caption_of(pair).text = "Pair a phone";
    pair.game_object().set_tag("Spot_001");
    options.Status = &ui::label(phone, "Status", "", ui::top(282, 520, 64), ui::kSmallSize, c.text_001);
    ui::label(phone, "Help", kPhoneHelp, ui::top(352, 520, 130), 17, c.text_001, ws::TextAnchor::UpperLeft)
        .game_object()
        .set_tag("Text_001");

    // The pairing code and the active source.
    ws::GameObject& code = card("Pairing", ui::anchored({1, 1}, -40, -120, 600, 250),
                                ui::anchored({0.5f, 1}, 0, -636, 640, 250));
    // Starts in the same faint white that show_pairing uses for no code. It must be set here: with
    // no pairing at the start, the empty address equals shown_url_ and show_pairing returns before
    // it touches the image.
    options.Qr = &ui::image(code, "Code", ui::anchored({0, 0.5f}, 15, 0, 220, 220), ws::Color{1, 1, 1, 0.08f});
    options.Qr->preserve_aspect = true;
    options.Source = &ui::label(code, "Source", "", ui::anchored({1, 0.5f}, -15, 40, 340, 60), ui::kBodySize,
                                c.text_001);
    ui::label(code, "CodeHelp", "Pair a phone to show its code here.\nA new code disconnects the old phone.",
              ui::anchored({1, 0.5f}, -15, -40, 340, 80), 17, c.text_001);

    // Set-up: the wearing hand, the calibration and the check.
    ws::GameObject& setup = card("Setup", ui::anchored({1, 1}, -40, -390, 600, 230),
                                 ui::anchored({0.5f, 1}, 0, -906, 640, 230));
    // Two buttons 270 wide, centred at -145 and 145, leave 20 between them and 20 to each edge of
    // the 600 card.
    options.HandText = &caption_of(toggle(setup, "Btn_Hand", ui::centered(-145, 70, 270, 56), "Motion_Options.Btn_Hand",
                                          &Motion_Options::Btn_Hand, toggle_face));
    ws::Button& calibrate = toggle(setup, "Btn_Calibrate", ui::centered(145, 70, 270, 56),
                                   "Motion_Options.Btn_Calibrate", &Motion_Options::Btn_Calibrate, c.spot_002);
    caption_of(calibrate).text = "Calibrate";
    calibrate.game_object().set_tag("Spot_002");
    options.Prompt = &ui::label(setup, "Prompt", "", ui::centered(0, 8, 560, 40), ui::kBodySize, c.text_002);
    options.Check = &ui::label(setup, "Check", "", ui::centered(0, -48, 560, 40), ui::kBodySize, c.text_001);

    // The way back, and the pairing address beside it (above it on a tall screen).
    ws::GameObject& bar = ui::rect(canvas, "Bar", ui::anchored({0.5f, 0}, 0, 24, 1200, 76));
    ui::portrait(bar, ui::anchored({0.5f, 0}, 0, 24, 660, 76));
    options.Url = &ui::label(bar, "Url", "", ui::anchored({1, 0.5f}, 0, 0, 940, 72), ui::kSmallSize, c.icon_001,
                             ws::TextAnchor::MiddleRight);
    // On a tall screen the bar is too narrow for both, so the address moves to 6 above the bar:
    // its top is 36 up and it is 30 high.
    ui::portrait(options.Url->game_object(), ui::anchored({0.5f, 1}, 0, 36, 660, 30));
    ws::Button& back = toggle(bar, "Btn_Back", ui::anchored({0, 0.5f}, 0, 0, 240, 72), "Motion_Options.Btn_Back",
                              &Motion_Options::Btn_Back, c.spot_001);
    caption_of(back).text = "Back";
    back.game_object().set_tag("Spot_001");
    PaletteApply::apply_chosen(world);
}

} // namespace scenes
