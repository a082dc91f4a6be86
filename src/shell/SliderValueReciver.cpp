/*
 * Copies the source slider's value by polling, so a change made directly to the following slider
 * is overwritten at the next update.
 */
#include "src/shell/SliderValueReciver.h"

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"

void SliderValueReciver::update() {
    const ws::Slider* source = SliderController ? SliderController->get_component<ws::Slider>() : nullptr;
    ws::Slider* own = game_object().get_component<ws::Slider>();
    if (!source || !own) return;
    SliderValue = source->value();
    own->set_value(SliderValue);
}
