/*
 * Draws the emblem by formula and builds the logo scene around it. emblem_coverage() answers for
 * one point, and register_emblem_sprite() uses it as the alpha of a white sprite, which leaves the
 * colour to the image that shows it. build_logo_scene() registers the sprite before the image that
 * names it, then sets up the sound, the five-second timer and the fading logo.
 */
#include "src/shell/logo_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "src/shell/FadeScreen.h"
#include "src/shell/Option_Sound_Logo.h"
#include "src/shell/alramStart1.h"
#include "src/kit/ui_builders.h"

namespace scenes {

namespace ui = kit::ui;


namespace {
constexpr const char* kEmblem = "UI/Logo_Emblem";

// Coverage of a band |d| < half_width, softened over one pixel.
float band(float d, float half_width) { return std::clamp(half_width + 0.5f - std::fabs(d), 0.0f, 1.0f); }
} // namespace

float emblem_coverage(float px, float py) {
    // A watch seen from above: strap, ring and two hands.
    const float r = std::sqrt(px * px + py * py);
    // The ring lies between radii 39 and 53. At r = 53 the band gives 7.5 - 7 = 0.5, the middle of
    // its soft edge.
    float a = band(r - 46.0f, 7.0f);                                  // ring
    // The strap and the hands overwrite the ring with full coverage, so their edges are hard.
    if (std::fabs(px) < 26.0f && std::fabs(py) > 50.0f) a = 1.0f;     // strap
    if (px > -3.0f && px < 3.0f && py > -4.0f && py < 30.0f) a = 1.0f; // minute hand
    if (py > -3.0f && py < 3.0f && px > -4.0f && px < 20.0f) a = 1.0f; // hour hand
    if (r < 5.0f) a = 1.0f;
    return a;
}

void register_emblem_sprite(ws::World& world) {
    // The home menu registers the emblem too, so a sprite already there is kept.
    if (world.resources().has<ws::Sprite>(kEmblem)) return;
    // Pixels run from 0 to 159, so the middle is 79.5 and the outermost samples lie at -79.5 and
    // 79.5.
    constexpr float kCentre = (kEmblemSize - 1) * 0.5f;
    ws::register_sprite(world.resources(), kEmblem, kEmblemSize, kEmblemSize, [](int x, int y) {
        return ws::Color{1, 1, 1, emblem_coverage(static_cast<float>(x) - kCentre, static_cast<float>(y) - kCentre)};
    });
}

void build_logo_scene(ws::World& world) {
    namespace ui = scenes::ui;
    register_emblem_sprite(world);

    // The jingle and the music play on the camera's audio source.
    ui::main_camera(world);
    world.create_object("Control").set_tag("control");

    ws::GameObject& manager = world.create_object("Logo_Manager");
    Option_Sound_Logo& timer = manager.add_component<Option_Sound_Logo>();
    timer.waitTime = 5.0f;
    alramStart1& sound = manager.add_component<alramStart1>();
    sound.LogoSong = ui::clip(world, ui::kLogoJingle);
    sound.BGM = ui::clip(world, ui::kTitleMusic);

    ws::GameObject& canvas = ui::canvas(world);
    ui::image(canvas, "Background", ui::fill(), ui::kHousePalette.bg_001);

    // The logo fades in over its first second.
    ws::GameObject& logo = ui::rect(canvas, "Logo", ui::fill());
    // One group over the whole logo, so the emblem and the texts fade together from nothing.
    logo.add_component<ws::CanvasGroup>().alpha = 0.0f;
    FadeScreen& fade = logo.add_component<FadeScreen>();
    fade.FadeIn = true;
    fade.Step = 0.02f;
    ui::image(logo, "Emblem", ui::centered(0, 110, 180, 180), ui::kHousePalette.icon_001, kEmblem);
    ui::label(logo, "Name", "Wristsports", ui::centered(0, -40, 1000, 120), 96, ui::kHousePalette.text_002).bold = true;
    ui::label(logo, "Tagline", "Move your wrist. Play six sports.", ui::centered(0, -130, 1000, 50), 30);
    ui::label(logo, "Maker", "a Brenlow game", ui::anchored({0.5f, 0}, 0, 40, 600, 40), ui::kSmallSize,
              ui::kHousePalette.spot_002);
}

} // namespace scenes
