/*
 * Fills the end-of-round panel from the three managers looked up at start. ShowResult reads their
 * totals at the moment of the call, so it has to run before they are reset for a new round.
 */
#include "src/sports/boxing/Result_Score.h"

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/sports/boxing/ComboManager.h"
#include "src/sports/boxing/CountPattern.h"
#include "src/sports/boxing/ScoreManager.h"
#include "src/sports/boxing/TimingManager.h"

void Result_Score::start() {
    theScore = world().find_object_of_type<ScoreManager>();
    theCombo = world().find_object_of_type<ComboManager>();
    theTiming = world().find_object_of_type<TimingManager>();
}

void Result_Score::ShowResult() {
    if (goUl) goUl->set_active(true);
    const auto set = [](ws::Text* label, int value) {
        if (label) label->text = ws::format_number(value, kCountPattern);
    };
    // Zeroed first, so without a judge the panel shows 0 and not the counts of an earlier round.
    for (ws::Text* label : txtCount) set(label, 0);
    set(txtCoin, 0);
    set(txtScore, 0);
    set(txtMaxCombo, 0);

    if (theTiming) {
        const auto& record = theTiming->GetJudgementRecord();
        for (std::size_t i = 0; i < txtCount.size() && i < record.size(); ++i) set(txtCount[i], record[i]);
    }
    // A missing manager counts as 0. Coins use whole division: a score of 120 gives 120 / 50 = 2.
    const int score = theScore ? theScore->GetCurrentScore() : 0;
    set(txtScore, score);
    set(txtMaxCombo, theCombo ? theCombo->GetMaxCombo() : 0);
    set(txtCoin, coins(score));
}
