/*
 * Counts a shared number of seconds down, shows it beside the prompt, and blanks both texts once
 * it drops below zero.
 */
#include "src/sports/tennis/Load_Text_Tennis.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/sports/tennis/Tennis_Controller.h"

void Load_Text_Tennis::start() {
    TC = Control ? Control->get_component<Tennis_Controller>() : nullptr;
    ReadyTime = kCountdownSeconds;
}

void Load_Text_Tennis::update() { Again(); }

void Load_Text_Tennis::Again() {
    if (m_Ready) m_Ready->text = Ready;
    ReadyTime -= world().time().delta_time;
    // Rounding up makes 2.4 s read as 3 and 0.4 s as 1.
    if (TimeText) TimeText->text = ws::to_text(std::ceil(ReadyTime));
    if (ReadyTime < 0.0f) {
        if (TimeText) TimeText->text = Blank;
        if (m_Ready) m_Ready->text = Blank;
        // Resting at 0 lets the next step go negative and blank the texts again.
        ReadyTime = 0.0f;
    }
}
