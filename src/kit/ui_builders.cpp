/*
 * Builds UI from small pieces that stack on each other. The Box helpers compute a layout, rect()
 * makes a child object and applies it through place(), image() and label() add a graphic to that,
 * and button(), dialog_card() and sport_panels() combine those. Colours are matched against
 * kHousePalette to choose an object's tag, so the palette serves both as style and as lookup
 * table. canvas() registers the shared sprites and therefore comes before the buttons and cards
 * that use them. Some builders find children again by name ("Text", "Title", "Message"), so those
 * names must stay in step.
 */
#include "src/kit/ui_builders.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/panel_animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/kit/Menu.h"
#include "src/kit/PauseButton.h"
#include "src/kit/Reflow.h"
#include "src/kit/SoundFX.h"
#include "src/kit/TimeScale.h"

namespace kit::ui {

// Values follow the field order of Palette. The tag lookups below compare against them with ==, so
// if two image colours were made equal, the one tested first would give its tag to both.
const Palette kHousePalette{
    ws::Color::rgb8(18, 28, 48),    // deep navy background
    ws::Color::rgb8(34, 50, 82),    // panel
    ws::Color::rgb8(214, 96, 18),   // orange buttons, dark enough under white captions
    ws::Color::rgb8(70, 110, 170),  // blue secondary buttons
    ws::Color::rgb8(120, 220, 200), // mint icons
    ws::Color::rgb8(230, 236, 245), // body text
    ws::Color::rgb8(255, 255, 255), // titles
};

// With anchors on opposite corners, size is relative to the parent: a margin of 8 gives -16 by
// -16, which the central pivot splits into 8 on each side.
Box fill(float margin) {
    Box b;
    b.anchor_min = {0, 0};
    b.anchor_max = {1, 1};
    b.size = {-2.0f * margin, -2.0f * margin};
    return b;
}

// Anchors and pivot keep their defaults of 0.5, so (x, y) runs from the parent's centre to the
// box's centre.
Box centered(float x, float y, float width, float height) {
    Box b;
    b.position = {x, y};
    b.size = {width, height};
    return b;
}

// The sign flips because y points up: top(28, ...) stores -28 and puts the box's upper edge 28
// pixels below the parent's.
Box top(float y, float width, float height) {
    Box b;
    b.anchor_min = b.anchor_max = {0.5f, 1.0f};
    b.pivot = {0.5f, 1.0f};
    b.position = {0, -y};
    b.size = {width, height};
    return b;
}

// The pivot equals the anchor, so the same corner of box and parent are matched. Anchor {1, 1}
// with (-24, -24) sets the box's top right corner 24 pixels in from both edges; offsets towards
// the inside are negative there.
Box anchored(ws::Vector2 anchor, float x, float y, float width, float height) {
    Box b;
    b.anchor_min = b.anchor_max = anchor;
    b.pivot = anchor;
    b.position = {x, y};
    b.size = {width, height};
    return b;
}

namespace {
// A white rounded rectangle, soft at the edge; images tint it.
void rounded_sprite(ws::World& world, const char* path, int w, int h, float radius) {
    // Captures by value, so the painter does not depend on this function's locals.
    ws::register_sprite(world.resources(), path, w, h, [=](int x, int y) {
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(y) + 0.5f;
        // How far the pixel centre lies past the straight stretch, or 0 within it. For width 192
        // and radius 18 that stretch runs from 18 to 174, and the first column (0.5) gives 17.5.
        const float dx = std::max(std::max(radius - px, px - (static_cast<float>(w) - radius)), 0.0f);
        const float dy = std::max(std::max(radius - py, py - (static_cast<float>(h) - radius)), 0.0f);
        const float d = std::sqrt(dx * dx + dy * dy) - radius; // < 0 inside
        // Alpha falls from 1 to 0 over one pixel across the outline. A pixel on a straight side
        // has d = 17.5 - 18 = -0.5 and stays opaque; the corner pixel has d of about 6.7 and is
        // clear.
        const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
        return ws::Color{1, 1, 1, a};
    });
}

constexpr const char* kUntagged = "Untagged";

// The palette tag of a house colour, or nullptr for a colour of its own.
const char* image_tag_of(ws::Color c) {
    const Palette& p = kHousePalette;
    if (c == p.bg_001) return "BG_001";
    if (c == p.bg_002) return "BG_002";
    if (c == p.spot_001) return "Spot_001";
    if (c == p.spot_002) return "Spot_002";
    if (c == p.icon_001) return "Icon_001";
    return nullptr;
}

// Separate from the image lookup, so white marks a title on a label but gives no tag to an image.
const char* text_tag_of(ws::Color c) {
    if (c == kHousePalette.text_001) return "Text_001";
    if (c == kHousePalette.text_002) return "Text_002";
    return nullptr;
}

} // namespace

// Writes all five values of the box, so nothing of an earlier layout remains.
void place(ws::RectTransform& r, const Box& b) {
    r.set_anchors(b.anchor_min, b.anchor_max);
    r.set_pivot(b.pivot);
    r.set_size_delta(b.size);
    r.set_anchored_position(b.position);
}

// The inverse of place(): putting the returned box back restores the layout.
Box box_of(ws::RectTransform& r) {
    Box b;
    b.anchor_min = r.anchor_min();
    b.anchor_max = r.anchor_max();
    b.pivot = r.pivot();
    b.position = r.anchored_position();
    b.size = r.size_delta();
    return b;
}

void register_shared_sprites(ws::World& world) {
    // The button sprite stands for both, since they are registered together; a second canvas in
    // the same world stops here.
    if (world.resources().has<ws::Sprite>(kButtonSprite)) return;
    rounded_sprite(world, kButtonSprite, 192, 64, 18.0f);
    rounded_sprite(world, kCardSprite, 256, 144, 20.0f);
}

ws::GameObject& main_camera(ws::World& world, ws::Color background) {
    ws::GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 1, -10});
    ws::Camera& c = camera.add_component<ws::Camera>();
    c.background_color = background;
    camera.add_component<ws::AudioSource>();
    return camera;
}

ws::GameObject& canvas(ws::World& world, const std::string& name, int sort_order) {
    register_shared_sprites(world);
    ws::GameObject& root = world.create_object(name);
    root.add_component<ws::Canvas>().sort_order = sort_order;
    ws::CanvasScaler& scaler = root.add_component<ws::CanvasScaler>();
    scaler.reference_resolution = {kReferenceWidth, kReferenceHeight};
    // Halfway between following the width and following the height of the screen.
    scaler.match_width_or_height = 0.5f;
    root.add_component<ws::RectTransform>();
    fit_width_when_narrow(scaler);
    return root;
}

ws::GameObject& rect(ws::GameObject& parent, const std::string& name, const Box& box) {
    ws::GameObject& o = parent.world().create_object(name, &parent.transform());
    place(o.add_component<ws::RectTransform>(), box);
    return o;
}

ws::Image& image(ws::GameObject& parent, const std::string& name, const Box& box, ws::Color color,
                 const std::string& sprite_path) {
    ws::Image& img = rect(parent, name, box).add_component<ws::Image>();
    img.color = color;
    // With an empty path no sprite is set, which leaves a flat rectangle of the colour.
    if (!sprite_path.empty()) img.set_sprite(sprite_path);
    if (const char* tag = image_tag_of(color)) img.game_object().set_tag(tag);
    return img;
}

ws::Text& label(ws::GameObject& parent, const std::string& name, const std::string& text, const Box& box, int size,
                ws::Color color, ws::TextAnchor alignment) {
    ws::Text& t = rect(parent, name, box).add_component<ws::Text>();
    t.text = text;
    t.font_size = size;
    t.color = color;
    t.alignment = alignment;
    if (const char* tag = text_tag_of(color)) t.game_object().set_tag(tag);
    // Labels do not stop the pointer: a caption on a button lets it through.
    t.raycast_target = false;
    return t;
}

// A face image with a child label named "Text"; pause_button() looks that child up by name.
ws::Button& button(ws::GameObject& parent, const std::string& name, const std::string& caption, const Box& box,
                   const std::string& handler, std::function<void()> call, ws::Color face_color,
                   ws::Color text) {
    ws::Image& face = image(parent, name, box, face_color, kButtonSprite);
    ws::GameObject& o = face.game_object();
    ws::Button& b = o.add_component<ws::Button>();
    b.target_graphic = &face;
    b.colors.highlighted = {1.12f, 1.12f, 1.12f, 1};
    b.colors.pressed = {0.8f, 0.8f, 0.8f, 1};
    // An empty call adds no listener and leaves `handler` unused, so callers can pass "" and
    // nullptr and bind the button later.
    if (call) b.add_listener(handler, std::move(call));
    ws::Text& t = label(o, "Text", caption, fill(8), kButtonSize, text);
    t.bold = true;
    // The caption keeps the colour chosen for its face (a switch's says its state).
    t.game_object().set_tag(kUntagged);
    return b;
}

ws::GameObject& animated_panel(ws::GameObject& parent, const std::string& name, const Box& box, bool open_at_start,
                               ws::Color background, ws::Vector2 slide_from) {
    ws::GameObject& o = rect(parent, name, box);
    // A fully transparent background gets no Image, so the panel itself has nothing to draw or to
    // catch the pointer.
    if (background.a > 0.0f) {
        o.add_component<ws::Image>().color = background;
        if (const char* tag = image_tag_of(background)) o.set_tag(tag);
    }
    // Until its Menu first runs, a closed panel lets the pointer through.
    ws::CanvasGroup& group = o.add_component<ws::CanvasGroup>();
    // Takes the same flag as the animator below, so pointer handling and the starting state agree.
    group.interactable = group.blocks_raycasts = open_at_start;
    ws::Animator& animator = o.add_component<ws::Animator>();
    ws::setup_panel_animator(animator, open_at_start, slide_from);
    // Panels move on the frame clock: a paused game's menus still open and close.
    animator.update_mode = ws::Animator::UpdateMode::UnscaledTime;
    o.add_component<Menu>();
    return o;
}

// At the default height of 360 the title takes 28 to 88 from the top and the message 100 to 240,
// leaving 120 for buttons. A height of 220 or less leaves the message no room.
ws::GameObject& dialog_card(ws::GameObject& panel, const std::string& title, const std::string& message, float width,
                            float height) {
    ws::Image& card = image(panel, "Card", centered(0, 0, width, height), kHousePalette.bg_002, kCardSprite);
    ws::GameObject& o = card.game_object();
    label(o, "Title", title, top(28, width - 60, 60), kHeadingSize, kHousePalette.text_002).bold = true;
    label(o, "Message", message, top(100, width - 80, height - 220), kBodySize, kHousePalette.text_001);
    return o;
}

PauseControl pause_button(ws::GameObject& panel, const Box& box) {
    PauseControl c;
    // Each call creates another time scale object, so call this once per scene.
    ws::GameObject& clock = panel.world().create_object(kTimeScaleName);
    c.time_scale = &clock.add_component<TimeScale>();
    // Built unbound, because the PauseButton that handles the click is added to this button's own
    // object afterwards.
    c.button = &button(panel, "Btn_Pause", PauseButton::kPauseCaption, box, "", nullptr, kHousePalette.spot_002);
    PauseButton& pause = c.button->game_object().add_component<PauseButton>();
    pause.timeScale = c.time_scale;
    pause.caption = c.button->game_object().transform().find("Text")->game_object().get_component<ws::Text>();
    // The capture refers to the component, not to a local, so it stays valid after this function
    // returns.
    c.button->add_listener("PauseButton.Toggle", [&pause] { pause.Toggle(); });
    c.pause = &pause;
    return c;
}

SportPanels sport_panels(ws::GameObject& canvas, const std::string& next_title) {
    SportPanels p;
    // The game panel holds the sport's HUD; it is see-through.
    p.game = &animated_panel(canvas, "Game", fill(), true, ws::Color::clear(), {0, 0});
    // Covers 24 to 88 pixels below the top edge; the pause button starts at 96, which leaves a gap
    // of 8.
    p.menu = &button(*p.game, "Btn_Menu", "Menu", anchored({1, 1}, -24, -24, 150, 64), "", nullptr,
                     kHousePalette.spot_002);

    // Pause and resume on one button under it (beside it the HUD's centre
    // block would meet it on a narrow screen), through the scene's TimeScale.
    const PauseControl pause = pause_button(*p.game, anchored({1, 1}, -24, -96, 150, 56));
    p.pause = pause.button;
    p.time_scale = pause.time_scale;

    // Black at 0.55 over the whole canvas dims the game behind the card. It is no house colour, so
    // the panel gets no palette tag.
    p.quit = &animated_panel(canvas, "Quit", fill(), false, {0, 0, 0, 0.55f});
    ws::GameObject& quit_card = dialog_card(*p.quit, "Quit this game?", "Your activity so far is kept for the records.");
    // Yes spans -240 to -20 and No 20 to 240 from the card's centre. Their tops at -70 lie 10
    // below the message, which ends at -60.
    p.yes = &button(quit_card, "Btn_Yes", "Yes", centered(-130, -110, 220, 80), "", nullptr, kHousePalette.spot_002);
    p.no = &button(quit_card, "Btn_No", "No", centered(130, -110, 220, 80), "", nullptr);
    PauseButton* resumes = pause.pause;
    p.no->add_listener("PauseButton.Resume", [resumes] { resumes->Resume(); }); // staying also resumes

    p.next_panel = &animated_panel(canvas, "Next", fill(), false, {0, 0, 0, 0.55f});
    // The message starts empty; the sport fills it through next_message.
    ws::GameObject& next_card = dialog_card(*p.next_panel, next_title, "");
    p.next_title = next_card.transform().find("Title")->game_object().get_component<ws::Text>();
    p.next_message = next_card.transform().find("Message")->game_object().get_component<ws::Text>();
    p.next = &button(next_card, "Btn_Next", "Next", centered(0, -110, 260, 80), "", nullptr);
    return p;
}

// Call once per button: each call adds another SoundFX and another listener.
void click_sound(ws::Button& button) {
    auto& fx = button.game_object().add_component<SoundFX>();
    fx.soundFX = clip(button.game_object().world(), kClickClip);
    button.add_listener("SoundFX.OnClick", [&fx] { fx.OnClick(); });
}

std::shared_ptr<ws::AudioClip> clip(ws::World& world, const std::string& path) {
    // A clip already registered under the full path wins, aliases included.
    if (auto registered = world.resources().get<ws::AudioClip>(path)) return registered;
    const std::string_view folder = ws::kSynthClipFolder;
    // rfind from position 0 tests for a prefix without searching the rest of the path.
    if (path.rfind(folder, 0) != 0) {
        ws::Log::warning("No sound \"" + path + "\": clips live under " + std::string(folder));
        return nullptr;
    }
    // The cache knows clips by bare name, so the folder is cut off: "Audio/Click" asks for
    // "Click".
    std::shared_ptr<ws::AudioClip> made = ws::cached_synth_clip(path.substr(folder.size()));
    // A failed clip is not registered, so a later call with the same path tries again.
    if (made) world.resources().add<ws::AudioClip>(path, made);
    return made;
}

std::string control_hint(const ws::World& world, const std::string& elsewhere, const std::string& in_viewer) {
    const ws::Input* input = world.system<ws::Input>();
    // Without an Input system the ordinary hint is returned, as it is when no viewer is active.
    return input && input->viewer_active() ? in_viewer : elsewhere;
}

} // namespace kit::ui
