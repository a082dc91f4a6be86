/*
 * Runs the countdown labels at the start of the lane; a label that is not set is skipped.
 */
#include "src/sports/bowling/Load_Text_Bowling.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "src/sports/bowling/Bowling_Controller.h"

void Load_Text_Bowling::start() {
    if (m_Ready) m_Ready->text = "Ready";
    if (m_Strike) m_Strike->text.clear();
    if (m_Spare) m_Spare->text.clear();
    BC = Bcc ? Bcc->get_component<Bowling_Controller>() : nullptr;
}

void Load_Text_Bowling::update() {
    ReadyTime -= world().time().delta_time;
    if (TimeText) {
        TimeText->text = std::to_string(static_cast<int>(std::ceil(ReadyTime)));
    }
    // This has to follow the count above, which is written again each frame and would otherwise
    // reappear.
    if (ReadyTime < -1.0f) {
        if (m_Ready) m_Ready->text.clear();
        if (TimeText) TimeText->text.clear();
    }
}
