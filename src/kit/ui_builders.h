#pragma once
// Building blocks of scene builders: cameras, canvases, laid-out boxes,
// labels, pictures, buttons and animated panels, in one house style so every
// screen of the game looks alike. Placement is in the canvas's reference
// pixels (1280 x 720), y up, as the canvas scales them to the screen.
//
//   ws::GameObject& canvas = ui::canvas(world);
//   ws::GameObject& panel = ui::animated_panel(canvas, "Game", ui::fill(), true);
//   ui::label(panel, "Title", "Wristsports", ui::top(60, 800, 90), ui::kTitleSize);
//   ui::button(panel, "Btn_Golf", "Golf", ui::centered(0, -40, 260, 90), "UI_Manager.Btn_Golf", [&m] { m.Btn_Golf(); });

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace ws {
class AudioClip;
class Button;
class GameObject;
class Image;
class RectTransform;
class World;
} // namespace ws
class PauseButton;
class TimeScale;

namespace kit::ui {

// The house palette. Tags of the same names let PaletteApply recolour them:
// an image or label built here in a house colour takes that colour's tag
// (a button's face "Spot_001", a card "BG_002", a title "Text_002"), so a
// chosen palette colours every themed control of a screen. A builder that
// tags the object otherwise afterwards keeps its own tag.
struct Palette {
    ws::Color bg_001;   // screen background
    ws::Color bg_002;   // panels and cards
    ws::Color spot_001; // main buttons
    ws::Color spot_002; // secondary buttons
    ws::Color icon_001; // pictures and icons
    ws::Color text_001; // body text and captions
    ws::Color text_002; // titles
};
extern const Palette kHousePalette;

// The canvas's reference screen: every place is given in its pixels.
inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

inline constexpr int kTitleSize = 64;
inline constexpr int kHeadingSize = 40;
inline constexpr int kButtonSize = 32;
inline constexpr int kBodySize = 24;
inline constexpr int kSmallSize = 18;

// Where a box sits inside its parent: anchors (0..1 of the parent), the
// pivot (0..1 of the box), the pivot's offset from the anchor and the size.
// Stretching anchors make the size an inset (as a RectTransform's
// size delta).
struct Box {
    ws::Vector2 anchor_min{0.5f, 0.5f};
    ws::Vector2 anchor_max{0.5f, 0.5f};
    ws::Vector2 pivot{0.5f, 0.5f};
    ws::Vector2 position;
    ws::Vector2 size{100, 100};
};
// The whole parent, less a margin on every side.
Box fill(float margin = 0.0f);
// Centred on a point given from the parent's centre.
Box centered(float x, float y, float width, float height);
// Hanging from the parent's top edge (y down from it), centred in x.
Box top(float y, float width, float height);
// At a corner or edge point of the parent (anchor 0..1), offset by (x, y).
Box anchored(ws::Vector2 anchor, float x, float y, float width, float height);

// Puts a laid-out box where `box` says, and reads where it is.
void place(ws::RectTransform& rect, const Box& box);
Box box_of(ws::RectTransform& rect);

// Rounded shapes every screen shares (registered by canvas()).
inline constexpr const char* kButtonSprite = "UI/Button";
inline constexpr const char* kCardSprite = "UI/Card";
void register_shared_sprites(ws::World& world);

// The camera tagged "MainCamera" with an audio source for the scene's music.
ws::GameObject& main_camera(ws::World& world, ws::Color background = kHousePalette.bg_001);

// A screen-space canvas at the reference resolution. Higher sort orders
// draw above.
ws::GameObject& canvas(ws::World& world, const std::string& name = "Canvas", int sort_order = 0);

// An empty laid-out box.
ws::GameObject& rect(ws::GameObject& parent, const std::string& name, const Box& box);
// A plain or pictured rectangle (sprite path registered in the resources).
ws::Image& image(ws::GameObject& parent, const std::string& name, const Box& box, ws::Color color,
                 const std::string& sprite_path = "");
ws::Text& label(ws::GameObject& parent, const std::string& name, const std::string& text, const Box& box,
                int size = kBodySize, ws::Color color = kHousePalette.text_001,
                ws::TextAnchor alignment = ws::TextAnchor::MiddleCenter);
// A button with a caption (a child "Text"), bound to `handler` ("Class.Method").
ws::Button& button(ws::GameObject& parent, const std::string& name, const std::string& caption, const Box& box,
                   const std::string& handler, std::function<void()> call,
                   ws::Color face = kHousePalette.spot_001, ws::Color text = ws::Color::white());

// A panel opened and closed by its animator's "IsOpen" (the engine's panel
// controller: states "Closed" and "Open"), with a canvas group and a Menu
// that keeps it from taking touches unless it rests open. It slides in from
// `slide_from` (reference pixels) and fades while it moves.
ws::GameObject& animated_panel(ws::GameObject& parent, const std::string& name, const Box& box, bool open_at_start,
                               ws::Color background = kHousePalette.bg_002, ws::Vector2 slide_from = {0, -80});

// A dialog card inside a panel: a title line, a message and room for
// buttons below. Returns the card.
ws::GameObject& dialog_card(ws::GameObject& panel, const std::string& title, const std::string& message,
                            float width = 640, float height = 360);

// The three panels of a sport scene under `canvas`: "Game" (open; the
// sport puts its HUD in it; a menu button at the top right opens the quit
// confirmation, a pause button beside it pauses and resumes through the
// scene's TimeScale), "Quit" (closed: "Quit this game?" with Yes and No) and
// "Next" (closed: a between-games card with a Next button). The quit
// panel's No also resumes a paused game. The other buttons are returned
// unbound; the sport binds them to its handlers:
//   trio.menu->add_listener("Golf_Controller.GoQuitMenu", ...);
//   trio.no->add_listener("Golf_Controller.ReGameMenu", ...);
//   trio.yes->add_listener("UI_Manager.Main_Menu", ...);
//   trio.next->add_listener("Golf_Controller.GONext", ...);
struct SportPanels {
    ws::GameObject* game = nullptr;
    ws::GameObject* quit = nullptr;
    ws::GameObject* next_panel = nullptr;
    ws::Button* menu = nullptr;     // on the game panel
    ws::Button* pause = nullptr;    // on the game panel: pause, then resume
    TimeScale* time_scale = nullptr; // on the object "TimeScale"
    ws::Button* yes = nullptr;      // leave the game
    ws::Button* no = nullptr;       // stay
    ws::Button* next = nullptr;     // on the next panel
    ws::Text* next_title = nullptr; // the next panel's heading ("Well played!")
    ws::Text* next_message = nullptr;
};
SportPanels sport_panels(ws::GameObject& canvas, const std::string& next_title = "Well played!");

// The pause button alone, for a game panel that sport_panels does not build
// (the run's HUD): the scene's TimeScale object and, at `box` on `panel`, a
// button that pauses and resumes through it.
struct PauseControl {
    ws::Button* button = nullptr;
    PauseButton* pause = nullptr;
    TimeScale* time_scale = nullptr;
};
PauseControl pause_button(ws::GameObject& panel, const Box& box);

// The button's click: a SoundFX on it playing the bank's click clip. Call it
// before binding the button's handlers, so the click sounds first.
void click_sound(ws::Button& button);

// Clips of the sound bank the menus use.
inline constexpr const char* kLogoJingle = "Audio/Jingle";
inline constexpr const char* kTitleMusic = "Audio/MusicCalm";
inline constexpr const char* kMenuMusic = "Audio/MusicMenu";
inline constexpr const char* kOptionMusic = "Audio/MusicCalm";
inline constexpr const char* kTimeScaleName = "TimeScale";
inline constexpr const char* kClickClip = "Audio/Click";
inline constexpr const char* kRollOverClip = "Audio/Rollover";

// A clip of the synthesised sound bank by path ("Audio/Click"). A bank clip
// not registered yet is made and registered on first use; nullptr (and a
// warning) for a name the bank does not know.
std::shared_ptr<ws::AudioClip> clip(ws::World& world, const std::string& path);

// What a hint says about the controls. Inside a viewer only the gaze works
// (no touch, no keys), so a hint there speaks of looking:
//
//   ui::label(panel, "Hint", ui::control_hint(world, "Return or Space: start"), ...);
inline constexpr const char* kViewerHint = "Look at a button to choose it";
std::string control_hint(const ws::World& world, const std::string& elsewhere,
                         const std::string& in_viewer = kViewerHint);

} // namespace kit::ui
