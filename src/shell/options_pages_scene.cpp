// The options screen's tabs and its settings and controls pages (see
// OptionsPages): built beside the help card, in the same place.

#include "src/shell/options_pages_scene.h"

#include <cstdio>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "src/kit/Reflow.h"
#include "src/kit/ui_builders.h"
#include "src/shell/Controls.h"
#include "src/shell/ControlsPage.h"
#include "src/shell/OptionsPages.h"
#include "src/shell/SettingsPage.h"
#include "src/shell/Text_Transer.h"

namespace scenes {

namespace ui = kit::ui;

namespace {

const ui::Palette& c = ui::kHousePalette;
const ws::Color kToggleFace{0.94f, 0.96f, 0.99f, 1};
constexpr int kRowTextSize = 20;
constexpr int kCaptionSize = 26;

// The button must still have a child named "Text" with a ws::Text on it, since neither lookup is
// checked.
ws::Text& caption_of(ws::Button& b) {
    return *b.game_object().transform().find("Text")->game_object().get_component<ws::Text>();
}

// The face colour also decides the tag: only the palette's spot_002 marks the button Spot_002.
// Buttons with the light toggle face get no tag here, and a caller using another palette colour
// sets the tag itself, as the Defaults button does.
ws::Button& small_button(ws::GameObject& parent, const std::string& name, const std::string& caption,
                         const ui::Box& box, const std::string& handler, std::function<void()> call, int size,
                         ws::Color face = c.spot_002, ws::Color text = ws::Color::white()) {
    ws::Button& b = ui::button(parent, name, caption, box, handler, std::move(call), face, text);
    caption_of(b).font_size = size;
    if (face == c.spot_002) b.game_object().set_tag("Spot_002");
    return b;
}

// A page card in the help card's place, hidden until its tab is chosen.
ws::GameObject& page_card(ws::GameObject& canvas, const std::string& name, const char* title) {
    ws::GameObject& card =
        ui::image(canvas, name, kOptionsCardLandscape, c.bg_002, ui::kCardSprite).game_object();
    card.set_tag("BG_002");
    ui::portrait(card, kOptionsCardPortrait);
    // The controls page passes null, because its sport tabs start 16 below the card's top, where
    // this title would stand.
    if (title) {
        ws::Text& t = ui::label(card, "Title", title, ui::top(16, 620, 56), ui::kHeadingSize - 6, c.text_002);
        t.bold = true;
        t.game_object().set_tag("Text_002");
    }
    return card;
}

// Leaves pointers to the changing captions in the page component. The two switches and the weight
// line are built with empty text, so the words they show have to come from SettingsPage.
void build_settings_page(ws::GameObject& card) {
    SettingsPage& page = card.add_component<SettingsPage>();
    // `method` is captured by value because it is a parameter that ends with this call, while
    // `page` refers to the component on the card and must outlive the button.
    const auto toggle = [&](const char* name, const char* handler, void (SettingsPage::*method)(), float y) {
        ws::Button& b = small_button(card, name, "", ui::top(y, 440, 60), handler, [&page, method] { (page.*method)(); },
                                     kCaptionSize, kToggleFace, c.spot_002);
        return &caption_of(b);
    };
    page.Fullscreen = toggle("Btn_Fullscreen", "SettingsPage.Btn_Fullscreen", &SettingsPage::Btn_Fullscreen, 88);
    page.ReducedMotion =
        toggle("Btn_ReducedMotion", "SettingsPage.Btn_ReducedMotion", &SettingsPage::Btn_ReducedMotion, 160);
    ui::label(card, "FullscreenHint", "F11 switches fullscreen on every screen", ui::top(222, 620, 26),
              ui::kSmallSize, c.text_001)
        .game_object()
        .set_tag("Text_001");

    page.BodyWeight = &ui::label(card, "BodyWeight", "", ui::top(256, 440, 40), ui::kBodySize, c.text_002);
    page.BodyWeight->bold = true;
    // Left to right, from the largest decrease to the largest increase.
    const float steps[] = {-SettingsPage::kLargeStep, -SettingsPage::kSmallStep, SettingsPage::kSmallStep,
                           SettingsPage::kLargeStep};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const float step = steps[i];
        // Sign and whole number only, so a step of 5 reads "+5". The text also ends the button's
        // name, so two steps that round alike would share a name. Eight bytes hold the sign and
        // six digits; anything longer is cut.
        char text[8];
        std::snprintf(text, sizeof text, "%+.0f", static_cast<double>(step));
        // Centres at -165, -55, 55 and 165: four buttons 96 wide with gaps of 14, even about the
        // card's middle.
        const float x = -165.0f + 110.0f * static_cast<float>(i);
        small_button(card, std::string("Btn_Weight") + text, text, ui::anchored({0.5f, 1}, x, -300, 96, 52),
                     "SettingsPage.Btn_Weight", [&page, step] { page.Btn_Weight(step); }, kCaptionSize - 2);
    }
    ui::label(card, "WeightHint", "The activity meter counts your calories for this weight", ui::top(358, 620, 26),
              ui::kSmallSize, c.text_001)
        .game_object()
        .set_tag("Text_001");
    page.MotionButton = &small_button(card, "Btn_Motion", "Motion controller", ui::top(400, 440, 60),
                                      "SettingsPage.Btn_Motion", [&page] { page.Btn_Motion(); }, kCaptionSize);
}

// Fills the component's arrays of tabs and rows by index. Each button hands its own index back to
// the page, so a tab's or row's place in the array is also its identity in the handlers.
void build_controls_page(ws::GameObject& card) {
    ControlsPage& page = card.add_component<ControlsPage>();
    // The sports, in the home menu's order.
    for (size_t i = 0; i < ControlsPage::kSports; ++i) {
        // Starting at -275 in steps of 110 centres the strip for six tabs, the sixth landing at
        // 275. Another count needs a new start.
        const float x = -275.0f + 110.0f * static_cast<float>(i);
        page.sport_tabs[i] = &small_button(card, std::string("Btn_") + controls::sports()[i].name,
                                           controls::sports()[i].name, ui::anchored({0.5f, 1}, x, -16, 104, 48),
                                           "ControlsPage.Btn_Sport", [&page, i] { page.Btn_Sport(i); }, ui::kSmallSize);
    }
    // The x and width passed in repeat those of the row cells below (-170/300, 95/150, 255/150);
    // move a column in both places.
    const auto heading = [&](const char* name, const char* text, float x, float w, ws::TextAnchor a) {
        ui::label(card, name, text, ui::anchored({0.5f, 1}, x, -72, w, 28), ui::kSmallSize, c.text_001, a)
            .game_object()
            .set_tag("Text_001");
    };
    heading("ActionHeading", "Action", -170, 300, ws::TextAnchor::MiddleLeft);
    heading("KeyHeading", "Key", 95, 150, ws::TextAnchor::MiddleCenter);
    heading("PadHeading", "Gamepad", 255, 150, ws::TextAnchor::MiddleCenter);
    // Rows are 36 high, one every 40. The seventh runs from 344 to 380, just above the message
    // line at 388; an eighth would run into it.
    for (size_t i = 0; i < ControlsPage::kRows; ++i) {
        ControlsPage::Row& r = page.rows[i];
        r.row = &ui::rect(card, "Row" + std::to_string(i), ui::top(104 + 40.0f * static_cast<float>(i), 640, 36));
        r.action = &ui::label(*r.row, "Action", "", ui::centered(-170, 0, 300, 36), kRowTextSize, c.text_002,
                              ws::TextAnchor::MiddleLeft);
        r.action->game_object().set_tag("Text_002");
        // The cells are children of the row, so switching the row off hides the action and both
        // buttons together.
        r.key = &caption_of(small_button(*r.row, "Btn_Key", "", ui::centered(95, 0, 150, 34), "ControlsPage.Btn_Key",
                                         [&page, i] { page.Btn_Key(i); }, kRowTextSize, kToggleFace, c.spot_002));
        r.pad = &caption_of(small_button(*r.row, "Btn_Pad", "", ui::centered(255, 0, 150, 34), "ControlsPage.Btn_Pad",
                                         [&page, i] { page.Btn_Pad(i); }, kRowTextSize, kToggleFace, c.spot_002));
    }
    page.Message = &ui::label(card, "Message", "", ui::top(388, 640, 30), ui::kSmallSize, c.icon_001);
    ws::GameObject& bottom = ui::rect(card, "Bottom", ui::top(428, 640, 48));
    small_button(bottom, "Btn_Defaults", "Defaults", ui::centered(-230, 0, 180, 48), "ControlsPage.Btn_Defaults",
                 [&page] { page.Btn_Defaults(); }, kCaptionSize - 2, c.spot_001)
        .game_object()
        .set_tag("Spot_001");
    page.PadStatus = &ui::label(bottom, "PadStatus", "", ui::centered(100, 0, 420, 48), ui::kSmallSize, c.text_001);
}

} // namespace

// Needs the finished help card and the notice component from the caller. The other cards are built
// first, then the tabs that switch between them through OptionsPages::Show. Help is the one card
// left active at the end, so it is on view at first.
void build_options_pages(ws::GameObject& canvas, ws::GameObject& help, Text_Transer& notice) {
    OptionsPages& pages = canvas.add_component<OptionsPages>();
    pages.pages[OptionsPages::kHelp] = &help;
    ws::GameObject& settings = page_card(canvas, "SettingsPage", "Settings");
    build_settings_page(settings);
    pages.pages[OptionsPages::kSettings] = &settings;
    ws::GameObject& keys = page_card(canvas, "ControlsPage", nullptr);
    build_controls_page(keys);
    pages.pages[OptionsPages::kControls] = &keys;
    ws::GameObject& notices = page_card(canvas, "NoticePage", "Notices");
    notice.status = &ui::label(notices, "NoticeStatus", "", ui::top(96, 620, 300), kRowTextSize, c.text_001,
                               ws::TextAnchor::UpperLeft);
    notice.status->game_object().set_tag("Text_001");
    // Gives the notice button its way to the page: it calls this without knowing about the tabs.
    // The reference is to the component on the canvas, which must live as long as the notice does.
    notice.show_status = [&pages] { pages.Show(OptionsPages::kNotice); };
    pages.pages[OptionsPages::kNotice] = &notices;

    ws::GameObject& tabs = ui::rect(canvas, "Tabs", ui::anchored({1, 1}, -40, -34, 580, 60));
    // On a tall screen the tabs fill 612 to 672, between the palettes ending at 604 and the card
    // starting at 682.
    ui::portrait(tabs, ui::anchored({0.5f, 1}, 0, -612, 680, 60));
    for (int i = 0; i < OptionsPages::kTabCount; ++i) {
        // Centres at -200, 0 and 200 for three tabs; at 180 wide they span exactly the strip's
        // 580.
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        const char* caption = OptionsPages::kTabCaptions[static_cast<size_t>(i)];
        pages.tabs[static_cast<size_t>(i)] =
            &small_button(tabs, std::string("Btn_") + caption, caption, ui::centered(x, 0, 180, 60), "OptionsPages.Show",
                          [&pages, i] { pages.Show(i); }, kCaptionSize);
    }
    // Hidden from the first frame on, before the pages' own start.
    settings.set_active(false);
    keys.set_active(false);
    notices.set_active(false);
}

} // namespace scenes
