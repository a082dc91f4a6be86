/*
 * Copies one palette's colours onto the scene and remembers them. ApplyColor reads the samples of
 * its parent object into the colour fields first, because the later steps use those fields. It
 * then passes them to the ColorManager, the tagged images and labels, and the launch state; the
 * preferences receive only the palette name and the first background colour.
 */
#include "src/shell/PaletteApply.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/platform/LaunchState.h"
#include "src/kit/Palette.h"
#include "src/shell/ColorManager.h"

#include <algorithm>
#include <iterator>

namespace {
// The colour of a sample image or label under the palette; a missing sample
// keeps the colour read before.
ws::Color image_sample(const ws::Transform& palette, const char* name, ws::Color fallback) {
    const ws::Transform* child = palette.find(name);
    const ws::Image* image = child ? child->game_object().get_component<ws::Image>() : nullptr;
    return image ? image->color : fallback;
}

ws::Color text_sample(const ws::Transform& palette, const char* name, ws::Color fallback) {
    const ws::Transform* child = palette.find(name);
    const ws::Text* text = child ? child->game_object().get_component<ws::Text>() : nullptr;
    return text ? text->color : fallback;
}
} // namespace

void PaletteApply::awake() { register_method("ApplyColor", [this] { ApplyColor(); }); }

std::string PaletteApply::rgba_text(ws::Color c) {
    // Three decimals for each channel, alpha included: opaque red gives RGBA(1.000, 0.000, 0.000,
    // 1.000).
    const auto f = [](float v) { return ws::format_number(v, "F3"); };
    return "RGBA(" + f(c.r) + ", " + f(c.g) + ", " + f(c.b) + ", " + f(c.a) + ")";
}

void PaletteApply::read_samples(const ws::Transform& palette) {
    // Passing each field as its own fallback makes the assignment change nothing when the sample
    // is missing.
    BG_001_color = image_sample(palette, "Image_BG_001", BG_001_color);
    BG_002_color = image_sample(palette, "Image_BG_002", BG_002_color);
    Spot_001_color = image_sample(palette, "Image_Spot_001", Spot_001_color);
    Spot_002_color = image_sample(palette, "Image_Spot_002", Spot_002_color);
    Icon_001_color = image_sample(palette, "Image_Icon_001", Icon_001_color);
    Text_001_color = text_sample(palette, "Text_001", Text_001_color);
    Text_002_color = text_sample(palette, "Text_002", Text_002_color);
}

// Hidden objects of the tag too (the watch help while touch control is on):
// they are shown later in the palette's colours.
ws::GameObject* PaletteApply::paint_images(ws::World& world, const char* tag, ws::Color color) {
    const std::vector<ws::GameObject*> tagged = world.find_all_with_tag(tag, true);
    for (ws::GameObject* o : tagged) {
        // A tagged object without an image is skipped here, yet it can still be the one returned
        // below.
        if (auto* image = o->get_component<ws::Image>()) image->color = color;
    }
    return tagged.empty() ? nullptr : tagged.front();
}

// The same walk for labels: a tagged object that has no text component keeps its colour.
ws::GameObject* PaletteApply::paint_texts(ws::World& world, const char* tag, ws::Color color) {
    const std::vector<ws::GameObject*> tagged = world.find_all_with_tag(tag, true);
    for (ws::GameObject* o : tagged) {
        if (auto* text = o->get_component<ws::Text>()) text->color = color;
    }
    return tagged.empty() ? nullptr : tagged.front();
}

void PaletteApply::ApplyColor() {
    // The button must sit directly under the palette, since the immediate parent supplies both the
    // name and the samples.
    const ws::Transform* palette = transform().parent();
    if (!palette) {
        // Returns before anything is stored or painted, so the earlier choice stays in force.
        ws::Log::warning("PaletteApply on \"" + game_object().name() + "\" has no palette around it");
        return;
    }
    ws::Preferences& prefs = ws::Preferences::current();
    paletteName = palette->game_object().name();
    prefs.set_string("paletteName", paletteName);

    read_samples(*palette);

    if (ws::GameObject* o = world().find(ColorManager::kObjectName)) {
        // The ColorManager is optional; without one the choice is still stored and the scene
        // painted.
        if (auto* colors = o->get_component<ColorManager>()) {
            colors->BG_001 = BG_001_color;
            colors->BG_002 = BG_002_color;
            colors->Spot_001 = Spot_001_color;
            colors->Spot_002 = Spot_002_color;
            colors->Icon_001 = Icon_001_color;
            colors->Text_001 = Text_001_color;
            colors->Text_002 = Text_002_color;
        }
    }

    const std::string bg = rgba_text(BG_001_color);
    prefs.set_string("BG_001", bg);
    // Comes after both set_string calls, so one save covers the name and the background text.
    prefs.save();
    ws::Log::debug(bg);

    ws::World& w = world();
    // Each pointer is replaced at every apply and becomes null when no object carries the tag.
    BG_001 = paint_images(w, "BG_001", BG_001_color);
    BG_002 = paint_images(w, "BG_002", BG_002_color);
    Spot_001 = paint_images(w, "Spot_001", Spot_001_color);
    Spot_002 = paint_images(w, "Spot_002", Spot_002_color);
    Icon_001 = paint_images(w, "Icon_001", Icon_001_color);
    Text_001 = paint_texts(w, "Text_001", Text_001_color);
    Text_002 = paint_texts(w, "Text_002", Text_002_color);

    // Kept for the screens that follow.
    LaunchState::Shell& shell = launch_state().shell;
    shell.paletteName = paletteName;
    // The array carries no names, so its order is the contract for readers of paletteColors: 0 to
    // 4 are image colours, 5 and 6 label colours.
    const ws::Color colors[7] = {BG_001_color,   BG_002_color,   Spot_001_color, Spot_002_color,
                                 Icon_001_color, Text_001_color, Text_002_color};
    // std::copy does not check its target, so paletteColors must have room for all seven colours.
    std::copy(std::begin(colors), std::end(colors), std::begin(shell.paletteColors));
}

const std::string& PaletteApply::chosen_name() { return launch_state().shell.paletteName; }

void PaletteApply::apply_chosen(ws::World& world) { kit::apply_chosen_palette(world); }
