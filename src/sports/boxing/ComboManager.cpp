/*
 * Keeps the running streak and the round's longest, and refreshes the label on every change.
 */
#include "src/sports/boxing/ComboManager.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/kit/Crowd.h"
#include "src/sports/boxing/CountPattern.h"

void ComboManager::start() { myAnim = game_object().get_component<ws::Animator>(); }

void ComboManager::IncreaseCombo(int p_num) {
    currentCombo += p_num;
    show();
    if (maxCombo < currentCombo) maxCombo = currentCombo;
    if (currentCombo > kComboShown && myAnim) myAnim->set_trigger(animCombo);
    // The remainder is below p_num just when this rise reached or passed a ten: 9 plus 2 is 11,
    // and 1 < 2 cheers; 11 plus 2 leaves 3 and stays quiet.
    if (p_num > 0 && currentCombo % 10 < p_num) kit::Crowd::cheer(world()); // every ten in a row
}

void ComboManager::ResetCombo() {
    currentCombo = 0;
    show();
}

void ComboManager::ResetRound() {
    maxCombo = 0;
    ResetCombo();
}

void ComboManager::show() {
    if (txtCombo) txtCombo->text = ws::format_number(currentCombo, kCountPattern);
}
