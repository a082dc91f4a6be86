/*
 * Keeps the running score and its label. A hit goes through IncreaseScore, which raises the combo,
 * reads it back, turns it into points and then refreshes the label and its animation.
 */
#include "src/sports/boxing/ScoreManager.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/CountPattern.h"

void ScoreManager::start() {
    myAnim = game_object().get_component<ws::Animator>();
    if (!theCombo) theCombo = world().find_object_of_type<ComboManager>();
    Restart();
}

void ScoreManager::Restart() {
    currentScore = 0;
    if (txtScore) txtScore->text = "0";
}

int ScoreManager::points(int increase, int bonus, int combo, float weight) {
    // combo / 10 drops the remainder: base 10, bonus 10, combo 23 and weight 1.5 give (10 + 10 *
    // 2) * 1.5 = 45. The cast cuts off any fraction.
    return static_cast<int>(static_cast<float>(increase + bonus * (combo / 10)) * weight);
}

void ScoreManager::IncreaseScore(int p_judgementState) {
    if (theCombo) theCombo->IncreaseCombo(1);
    const int combo = theCombo ? theCombo->GetCurrentCombo() : 0;
    const std::size_t v = static_cast<std::size_t>(p_judgementState);
    // An index outside the weights scores 0; a negative one becomes huge as size_t and fails the
    // same test.
    currentScore += points(increaseScore, comboBonuScore, combo, v < weight.size() ? weight[v] : 0.0f);
    if (txtScore) txtScore->text = ws::format_number(currentScore, kCountPattern);
    if (myAnim) myAnim->set_trigger(animScoreUp);
}
