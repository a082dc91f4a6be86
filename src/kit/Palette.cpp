/*
 * Recolours tagged UI objects from the palette kept in the launch state. Each tag is paired by
 * position with one colour, and a tagged object's image and text both take it.
 */
#include "src/kit/Palette.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/platform/LaunchState.h"

namespace kit {

namespace {

// Hidden objects of the tag too: they show later in the palette's colours.
void paint(ws::World& world, const char* tag, ws::Color color) {
    for (ws::GameObject* o : world.find_all_with_tag(tag, true)) {
        if (auto* image = o->get_component<ws::Image>()) image->color = color;
        if (auto* text = o->get_component<ws::Text>()) text->color = color;
    }
}

} // namespace

void apply_chosen_palette(ws::World& world) {
    const LaunchState::Shell& shell = launch_state().shell;
    if (shell.paletteName.empty()) return;
    static constexpr const char* kTags[7] = {"BG_001", "BG_002", "Spot_001", "Spot_002",
                                             "Icon_001", "Text_001", "Text_002"};
    // Tags and colours run in step: index 2 paints "Spot_001" with paletteColors[2], so the order
    // of kTags matters.
    for (int i = 0; i < 7; ++i) paint(world, kTags[i], shell.paletteColors[i]);
}

} // namespace kit
