#pragma once
// PaletteApply: the button of a colour palette. A palette is a scene object
// whose children carry the sample colours (images "Image_BG_001",
// "Image_BG_002", "Image_Spot_001", "Image_Spot_002", "Image_Icon_001",
// labels "Text_001", "Text_002"); the button sits inside it. ApplyColor
// recolours every element of the scene tagged with one of the seven colour
// tags, records the choice in the preferences and in the ColorManager.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class PaletteApply : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "PaletteApply"; }

    ws::Color BG_001_color;
    ws::Color BG_002_color;
    ws::Color Spot_001_color;
    ws::Color Spot_002_color;
    ws::Color Icon_001_color;
    ws::Color Text_001_color;
    ws::Color Text_002_color;

    // The objects found by tag at the last apply, first of each.
    ws::GameObject* BG_001 = nullptr;
    ws::GameObject* BG_002 = nullptr;
    ws::GameObject* Spot_001 = nullptr;
    ws::GameObject* Spot_002 = nullptr;
    ws::GameObject* Icon_001 = nullptr;
    ws::GameObject* Text_001 = nullptr;
    ws::GameObject* Text_002 = nullptr;

    std::string paletteName;

    void awake() override;
    void ApplyColor();

    // Paints the tagged elements of a scene just built with the palette
    // chosen last (nothing when none was chosen), so a choice holds on every
    // screen. The chosen palette's name ("" for none).
    static void apply_chosen(ws::World& world);
    static const std::string& chosen_name();

    // "RGBA(0.200, 0.400, 1.000, 1.000)".
    static std::string rgba_text(ws::Color color);

private:
    void read_samples(const ws::Transform& palette);
    static ws::GameObject* paint_images(ws::World& world, const char* tag, ws::Color color);
    static ws::GameObject* paint_texts(ws::World& world, const char* tag, ws::Color color);
};
