/*
 * Looks up its slider and the target's label each frame; if either is missing, the old text stays.
 * The cast drops the fraction: 3.9 shows as 3.
 */
#include "src/shell/SliderValueSender.h"

#include "engine/core/game_object.h"
#include "engine/format/number_format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

void SliderValueSender::update() {
    const ws::Slider* own = game_object().get_component<ws::Slider>();
    ws::Text* label = SliderValueTarget ? SliderValueTarget->get_component<ws::Text>() : nullptr;
    if (!own || !label) return;
    SliderValue = own->value();
    label->text = ws::to_text(static_cast<int>(SliderValue));
}
