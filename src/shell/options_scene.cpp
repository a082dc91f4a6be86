/*
 * Builds the options screen and paints the two help pictures it shows, pixel by pixel, from
 * distances to simple shapes. The screen is a tree of widgets wired by pointers and callbacks: the
 * manager component is made first, buttons call its methods, and the captions, texts and overlays
 * it works on are handed to it as they are built. Widgets start in the house colours and carry
 * tags naming their palette slot. The tabbed pages are added once the help card and the notice
 * button exist, and the chosen palette is applied last, over the whole tree.
 */
#include "src/shell/options_scene.h"
#include "src/shell/options_pages_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "src/shell/ColorManager.h"
#include "src/shell/Load_Image.h"
#include "src/shell/Option_Manager.h"
#include "src/shell/PaletteApply.h"
#include "src/shell/Text_Transer.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"

namespace scenes {

namespace ui = kit::ui;


namespace {

namespace ui = scenes::ui;

// ---------------------------------------------------------------- pictures

constexpr int kPictureW = 320;
// The pixel functions use fixed coordinates around the centre (160, 100), so a new size means
// redrawing the shapes, not just changing these two numbers.
constexpr int kPictureH = 200;

// Turns a distance in pixels into coverage with an edge one pixel wide: 0 at -0.5, one half on the
// edge, 1 from 0.5 on. It wants positive values inside, the opposite of box_distance, so callers
// negate.
float soft(float inside_distance) { return std::clamp(inside_distance + 0.5f, 0.0f, 1.0f); }

// Signed distance to a rounded box centred at (cx, cy); negative inside.
float box_distance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Measures from the box shrunk by r on each side; taking r off again at the end rounds the
    // corners. For the phone body (half size 130 by 72, r 16), the point (290, 100) gives qx 16
    // and qy -56, so 16 + 0 - 16 = 0: on the edge.
    const float qx = std::fabs(x - cx) - hw + r;
    const float qy = std::fabs(y - cy) - hh + r;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The root covers points beyond the shrunk box, the min term points within it. At the phone's
    // centre qx is -114 and qy -56, giving 0 - 56 - 16 = -72, the distance to the nearest side.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Colours mix by the layer's own alpha times its coverage. The result keeps the larger alpha, so a
// faint layer never makes an opaque pixel see-through: 0.25 over 1 stays 1, and over 0 gives 0.25.
ws::Color over(ws::Color below, ws::Color above, float coverage) {
    const float a = above.a * coverage;
    return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a,
            std::max(below.a, a)};
}

constexpr ws::Color kInk{0.93f, 0.95f, 0.98f, 1};
constexpr ws::Color kAccent{1.0f, 0.55f, 0.16f, 1};
constexpr ws::Color kMint{0.47f, 0.86f, 0.78f, 1};

// Touch: a phone held sideways, a finger's tap rings and a swipe arrow.
ws::Color touch_pixel(int ix, int iy) {
    // Samples the pixel's centre, so columns 0 to 319 run from 0.5 to 319.5, even about 160. The
    // layers below are painted in order, each over the ones before.
    const float x = static_cast<float>(ix) + 0.5f;
    const float y = static_cast<float>(iy) + 0.5f;
    ws::Color c = ws::Color::clear();
    const float body = box_distance(x, y, 160, 100, 130, 72, 16);
    // The absolute value turns the filled shape into a line along its edge, reaching 3 pixels to
    // either side. The rings below use the same trick on a circle's radius.
    c = over(c, kInk, soft(-std::fabs(body) + 3.0f));             // phone outline
    const float screen = box_distance(x, y, 160, 100, 108, 60, 6);
    c = over(c, ws::Color{0.2f, 0.3f, 0.48f, 1}, soft(-screen));  // screen
    const float r = std::hypot(x - 120, y - 100);
    c = over(c, kAccent, soft(-std::fabs(r - 12) + 3.0f));        // tap rings
    c = over(c, kAccent, soft(-std::fabs(r - 26) + 2.0f) * 0.6f);
    // Equals soft(6 - r), a filled disc of radius 6 inside the first ring.
    c = over(c, kAccent, soft(12 - r - 6));                       // fingertip
    if (y > 96 && y < 104 && x > 160 && x < 220) c = over(c, kMint, 1.0f); // swipe shaft
    // Grows with x and with the distance from the middle row, so the limit of 14 cuts a triangle
    // pointing right: about 15 pixels to either side at x 218.5, closing to a tip at x 234.
    const float head = (x - 220) + std::fabs(y - 100);            // arrow head
    if (x >= 218 && head < 14) c = over(c, kMint, 1.0f);
    return c;
}

// Watch: a watch face on a strap with curved tilt arrows on both sides.
ws::Color watch_pixel(int ix, int iy) {
    const float x = static_cast<float>(ix) + 0.5f;
    const float y = static_cast<float>(iy) + 0.5f;
    ws::Color c = ws::Color::clear();
    // Runs nearly the full height, from y 4 to 196. The face, painted next, covers 48 to 152 and
    // leaves the two ends showing as the strap.
    c = over(c, ws::Color{0.35f, 0.42f, 0.55f, 1}, soft(-box_distance(x, y, 160, 100, 30, 96, 10))); // strap
    const float face = box_distance(x, y, 160, 100, 46, 52, 16);
    c = over(c, ws::Color{0.1f, 0.14f, 0.22f, 1}, soft(-face));
    c = over(c, kInk, soft(-std::fabs(face) + 3.0f));
    const float dot = std::hypot(x - 160, y - 100);
    c = over(c, kMint, soft(-std::fabs(dot - 20) + 2.5f));          // tilt dial
    c = over(c, kAccent, soft(7 - dot));
    for (const float side : {-1.0f, 1.0f}) {                          // tilt arrows
        const float ax = 160 + side * 105;
        // Stretching y by 1.4 makes the curve an ellipse with half axes 105 across and 75 down.
        // The limit of 48 rows from the middle then keeps only its left and right sides, where it
        // lies between about 81 and 105 from the centre.
        const float ar = std::hypot(x - 160, (y - 100) * 1.4f);
        const bool on_arc = std::fabs(ar - 105) < 4 && std::fabs(y - 100) < 48;
        if (on_arc) c = over(c, kAccent, 1.0f);
        // A triangle centred on x 55 or 265 that narrows as y grows: about 24 to either side at y
        // 130, 4 at y 150.
        const float head = std::fabs(x - ax) + (y - 150);
        if (y <= 152 && y > 128 && head < 4 && head > -22) c = over(c, kAccent, 1.0f);
    }
    return c;
}

// ---------------------------------------------------------------- palettes

constexpr const char* kUntagged = "Untagged";

// The name serves as the card's object name, its label and the word in the caption. Each colour
// field stands for the tag of the same slot.
struct PaletteDef {
    const char* name;
    ws::Color bg_001, bg_002, spot_001, spot_002, icon_001, text_001, text_002;
};

// The first entry is the house palette the screen is built in, and its name is the caption's
// fallback when none has been chosen.
const PaletteDef kPalettes[] = {
    {"Navy", ui::kHousePalette.bg_001, ui::kHousePalette.bg_002, ui::kHousePalette.spot_001,
     ui::kHousePalette.spot_002, ui::kHousePalette.icon_001, ui::kHousePalette.text_001, ui::kHousePalette.text_002},
    {"Forest", ws::Color::rgb8(16, 40, 30), ws::Color::rgb8(30, 66, 50), ws::Color::rgb8(200, 140, 30),
     ws::Color::rgb8(60, 130, 90), ws::Color::rgb8(190, 240, 150), ws::Color::rgb8(226, 240, 228),
     ws::Color::rgb8(255, 250, 225)},
    {"Sunset", ws::Color::rgb8(52, 22, 44), ws::Color::rgb8(84, 38, 66), ws::Color::rgb8(250, 96, 90),
     ws::Color::rgb8(150, 70, 130), ws::Color::rgb8(255, 200, 120), ws::Color::rgb8(250, 232, 236),
     ws::Color::rgb8(255, 240, 220)},
};

// A palette card: the button behind, the seven samples in front of it.
void palette_card(ws::GameObject& row, const PaletteDef& p, float x, ws::Text& caption) {
    // The object takes the palette's name. Nothing in this function hands the applier a palette:
    // the colours sit on the named samples and labels built beside its button, so treat those
    // names as more than decoration.
    ws::GameObject& palette = ui::rect(row, p.name, ui::centered(x, 0, 130, 92));
    ws::Button& apply = ui::button(palette, "Btn_Apply", "", ui::fill(), "PaletteApply.ApplyColor", nullptr,
                                   ws::Color{0.88f, 0.91f, 0.95f, 1});
    // The button is made without a callback because the applier lives on the button's own object
    // and can only be wired afterwards.
    PaletteApply& applier = apply.game_object().add_component<PaletteApply>();
    apply.add_listener("PaletteApply.ApplyColor", [&applier] { applier.ApplyColor(); });
    // The caption names the palette in use.
    apply.add_listener("Options.ShowPalette", [&caption, name = p.name] { caption.text = std::string("Colours: ") + name; });

    // The samples are the palette's own colours, never recoloured by one.
    const auto sample = [&palette](const char* name, ws::Color color, float sx, float sy, float w, float h) {
        ws::Image& img = ui::image(palette, name, ui::centered(sx, sy, w, h), color);
        // Lets a click on a sample reach the apply button, which fills the card behind it.
        img.raycast_target = false;
        img.game_object().set_tag(kUntagged);
    };
    // A strip of the background with both text colours, then four swatches.
    sample("Image_BG_001", p.bg_001, 0, 18, 118, 44);
    ui::label(palette, "Text_001", "Aa", ui::centered(-36, 18, 40, 30), ui::kSmallSize, p.text_001)
        .game_object()
        .set_tag(kUntagged);
    ws::Text& name = ui::label(palette, "Text_002", p.name, ui::centered(20, 18, 70, 30), 17, p.text_002);
    name.bold = true;
    name.game_object().set_tag(kUntagged);
    sample("Image_BG_002", p.bg_002, -45, -22, 26, 26);
    sample("Image_Spot_001", p.spot_001, -15, -22, 26, 26);
    sample("Image_Spot_002", p.spot_002, 15, -22, 26, 26);
    sample("Image_Icon_001", p.icon_001, 45, -22, 26, 26);
}

// ---------------------------------------------------------------- help texts

constexpr const char* kTouchHelp =
    "Touch the screen to play: tap to swing the racket or the bat,\n"
    "punch the notes as they reach the line, drag to aim a throw\n"
    "or a shot and let go to release it, swipe to change lanes.";
constexpr const char* kTouchHints =
    "Hints: every sport counts your active time and calories.\n"
    "Open Records from the home menu to see your daily totals.";
constexpr const char* kWatchHelp =
    "1. Install the watch controller app on your phone and watch.\n"
    "2. Pair the watch, open the companion app and start its\n"
    "   gesture service.\n"
    "3. In the companion app, connect to Wristsports.\n"
    "4. Switch Control to Watch here, then tilt your wrist to play.";

} // namespace

// Called when the shell's scenes are registered and again by each build of this screen, so repeat
// calls must do nothing. Testing the touch picture alone is enough here because the two are
// registered together.
void register_help_pictures(ws::World& world) {
    if (world.resources().has<ws::Sprite>(kHelpTouchPicture)) return;
    ws::register_sprite(world.resources(), kHelpTouchPicture, kPictureW, kPictureH, touch_pixel);
    ws::register_sprite(world.resources(), kHelpWatchPicture, kPictureW, kPictureH, watch_pixel);
}

// The order matters: the manager exists before the buttons that call it, and the cards before the
// pages that share their place. The callbacks keep references to components, so those must live as
// long as the buttons.
void build_options_scene(ws::World& world) {
    register_help_pictures(world);
    const ui::Palette& c = ui::kHousePalette;
    const ws::Color toggle_face{0.94f, 0.96f, 0.99f, 1};

    ui::main_camera(world);
    world.create_object(ColorManager::kObjectName).add_component<ColorManager>();

    ws::GameObject& manager_object = world.create_object("Option_Manager");
    // Added before the manager, as ui_manager does for its own object, so the source is already
    // there when the manager component arrives.
    manager_object.add_component<ws::AudioSource>();
    Option_Manager& options = manager_object.add_component<Option_Manager>();
    options.BGM_Main = ui::clip(world, ui::kOptionMusic);
    options.SFXBtnClick = ui::clip(world, ui::kClickClip);

    ws::GameObject& canvas = ui::canvas(world);
    // Colour and tag name the same slot here and below. Change them together, or the widget will
    // jump to another slot's colour when a palette is applied.
    ui::image(canvas, "Background", ui::fill(), c.bg_001).game_object().set_tag("BG_001");
    ui::label(canvas, "Heading", "Options", ui::anchored({0, 1}, 40, -24, 300, 80), 56, c.text_002,
              ws::TextAnchor::MiddleLeft)
        .game_object()
        .set_tag("Text_002");

    // Settings card: the three switches and the viewer button.
    ws::GameObject& settings = ui::image(canvas, "Settings", ui::anchored({0, 1}, 40, -120, 420, 330), c.bg_002,
                                         ui::kCardSprite)
                                   .game_object();
    settings.set_tag("BG_002");
    // On a tall screen the cards stand in one column: settings, colours, help.
    ui::portrait(settings, ui::anchored({0.5f, 1}, 0, -116, 420, 330));
    // Makes an empty switch and returns its caption for the manager to fill. The light face is no
    // palette colour and gets no tag here. Rows are 64 high and 76 apart, so the fourth, at 250,
    // ends at 314 in the card's 330.
    const auto toggle = [&](const char* name, const char* handler, void (Option_Manager::*method)(), float y) {
        ws::Button& b = ui::button(settings, name, "", ui::top(y, 360, 64), handler,
                                   [&options, method] { (options.*method)(); }, toggle_face);
        return b.game_object().transform().find("Text")->game_object().get_component<ws::Text>();
    };
    options.Sound = toggle("Btn_Sound", "Option_Manager.Btn_Sound", &Option_Manager::Btn_Sound, 22);
    options.Control = toggle("Btn_Control", "Option_Manager.Btn_Control", &Option_Manager::Btn_Control, 98);
    options.Test = toggle("Btn_Test", "Option_Manager.Btn_Test", &Option_Manager::Btn_Test, 174);
    ws::Button& vr = ui::button(settings, "Btn_VR", "VR viewer", ui::top(250, 360, 64), "Option_Manager.Btn_VR",
                                [&options] { options.Btn_VR(); }, c.spot_002);
    vr.game_object().set_tag("Spot_002");
    options.VR = vr.game_object().transform().find("Text")->game_object().get_component<ws::Text>();
    // The labels name the object they stand for, as the handlers do.
    options.Sound->game_object().set_name("Sound");
    // Renaming has to wait until the captions have been looked up: afterwards a search for "Text"
    // under these buttons no longer finds them. The VR caption keeps its name.
    options.Control->game_object().set_name("Control");
    options.Test->game_object().set_name("Test");

    // Colour palettes.
    ws::GameObject& colours = ui::rect(canvas, "Palettes", ui::anchored({0, 0}, 40, 112, 420, 142));
    // Continues the tall screen's column: the settings end at 116 + 330 = 446, this block runs
    // from 462 to 604, and the tabs follow at 612.
    ui::portrait(colours, ui::anchored({0.5f, 1}, 0, -462, 420, 142));
    const std::string chosen = PaletteApply::chosen_name().empty() ? kPalettes[0].name : PaletteApply::chosen_name();
    ws::Text& caption = ui::label(colours, "Caption", "Colours: " + chosen, ui::top(0, 420, 34), ui::kBodySize, c.text_001);
    caption.game_object().set_tag("Text_001");
    ws::GameObject& row = ui::rect(colours, "Row", ui::anchored({0.5f, 0}, 0, 0, 420, 100));
    for (size_t i = 0; i < std::size(kPalettes); ++i) {
        // Centres at -140, 0 and 140, which suits three palettes 130 wide in a row of 420. A
        // fourth would fall outside it.
        palette_card(row, kPalettes[i], -140.0f + 140.0f * static_cast<float>(i), caption);
    }

    // Help card: title, picture and the texts of the control mode.
    ws::GameObject& help = ui::image(canvas, "Help", kOptionsCardLandscape, c.bg_002, ui::kCardSprite).game_object();
    help.set_tag("BG_002");
    ui::portrait(help, kOptionsCardPortrait);
    options.txtTitle = &ui::label(help, "txtTitle", Option_Manager::kTouchTitle, ui::top(20, 680, 90),
                                  ui::kHeadingSize - 6, c.text_002);
    options.txtTitle->game_object().set_tag("Text_002");
    options.txtTitle->bold = true;
    // The card narrows from 740 to 680 on a tall screen; 620 keeps the same margin of 30 on both
    // sides.
    ui::portrait(options.txtTitle->game_object(), ui::top(20, 620, 90));
    ws::Image& picture = ui::image(help, "Picture", ui::top(120, 320, 200), ws::Color::white());
    picture.preserve_aspect = true;
    Load_Image& loader = picture.game_object().add_component<Load_Image>();
    loader.Pannel = &picture;
    // Touch first, watch second. These must be the names register_help_pictures uses, which is why
    // it runs at the top of the build.
    loader.imageToLoad = {kHelpTouchPicture, kHelpWatchPicture};

    // Returns the object rather than the text, so the manager can show or hide a whole block.
    const auto help_text = [&](const char* name, const char* text, float y, float h) {
        ws::Text& t = ui::label(help, name, text, ui::top(y, 680, h), 20, c.text_001, ws::TextAnchor::UpperLeft);
        t.game_object().set_tag("Text_001");
        ui::portrait(t.game_object(), ui::top(y, 620, h));
        return &t.game_object();
    };
    // Menu1 and Menu3 together fill 336 to 486, exactly the space of Menu2, so the touch pair and
    // the watch text are alternatives. All three are left active here; choosing between them is up
    // to the manager.
    options.Menu1 = help_text("Menu1", kTouchHelp, 336, 84);
    options.Menu3 = help_text("Menu3", kTouchHints, 426, 60);
    options.Menu2 = help_text("Menu2", kWatchHelp, 336, 150);

    // Test-mode overlays, hidden until test mode is switched on here.
    // Between the heading and the tabs; on a tall screen, right of the heading.
    ws::GameObject& stat = ui::label(canvas, "TxtStat", "Watch status overlay: on",
                                     ui::anchored({0, 1}, 350, -30, 300, 30), ui::kSmallSize, c.icon_001)
                               .game_object();
    ws::GameObject& fps = ui::label(canvas, "TxtFps", "Report-rate overlay: on",
                                    ui::anchored({0, 1}, 350, -62, 300, 30), ui::kSmallSize, c.icon_001)
                              .game_object();
    ui::portrait(stat, ui::anchored({1, 1}, -40, -30, 300, 30));
    ui::portrait(fps, ui::anchored({1, 1}, -40, -62, 300, 30));
    // Both overlays start hidden, and the manager receives direct pointers, so it need not search
    // for inactive objects.
    stat.set_active(false);
    fps.set_active(false);
    options.TxtStat = &stat;
    options.TxtFps = &fps;

    // Bottom bar: back to the menu, the notice page.
    ws::GameObject& bar = ui::rect(canvas, "Bar", ui::anchored({0.5f, 0}, 0, 24, 1200, 76));
    // The two buttons are anchored to the bar's left and right ends, so narrowing it from 1200 to
    // 660 moves them inwards without boxes of their own for tall screens.
    ui::portrait(bar, ui::anchored({0.5f, 0}, 0, 24, 660, 76));
    ui::button(bar, "Btn_Menu", "Menu", ui::anchored({0, 0.5f}, 0, 0, 240, 72), "Option_Manager.Main_Menu",
               [&options] { options.Main_Menu(); }, c.spot_001)
        .game_object()
        .set_tag("Spot_001");
    // Made without a callback, since the component that handles the click sits on this very button
    // and is added next.
    ws::Button& notice = ui::button(bar, "Btn_Notice", "Notice", ui::anchored({1, 0.5f}, 0, 0, 240, 72), "", nullptr,
                                    c.spot_002);
    notice.game_object().set_tag("Spot_002");
    Text_Transer& transer = notice.game_object().add_component<Text_Transer>();
    notice.add_listener("Text_Transer.OnClick", [&transer] { transer.OnClick(); });
    // Must follow the help card and the notice component: it takes the first as a page and gives
    // the second its status label and the call that opens its page.
    build_options_pages(canvas, help, transer);
    // Last, so that the tagged widgets of the pages just added are in the world too when the
    // chosen colours go on.
    PaletteApply::apply_chosen(world);
}

} // namespace scenes
