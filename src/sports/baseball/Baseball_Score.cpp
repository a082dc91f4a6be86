/*
 * Polls the controller each frame and copies its counters to the card's labels, with the shown
 * fields as the memory of what was last written. StagesDone() then picks one of two states for the
 * level row, each written once on entry. The card also acts on the game, through the ball's Ready.
 */
#include "src/sports/baseball/Baseball_Score.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/text.h"
#include "src/kit/SceneRefs.h"
#include "src/sports/baseball/BaseBall_Ball.h"
#include "src/sports/baseball/BaseBall_Controller.h"
#include "src/sports/baseball/BaseballScene.h"
#include "src/sports/baseball/show_number.h"
#include "src/sports/baseball/Load_Text.h"

using baseball::show_number;

void Baseball_Score::start() {
    using Scene = scenes::BaseballScene;
    BC = kit::require_component<BaseBall_Controller>(world(), Scene::kManager, type_name());
    BB = BBO ? BBO->get_component<BaseBall_Ball>() : nullptr;
    if (!BB) kit::report_missing_component(Scene::kBall, type_name());
    LT = kit::require_component<Load_Text>(world(), Scene::kCallsPanel, type_name());
}

void Baseball_Score::update() {
    if (!BC) return;
    // HitCount includes home runs and fouls: 7 with 2 home runs and 1 foul leaves 4 plain hits.
    const int plainHits = BC->HitCount - BC->HomeRunCount - BC->FaulCount;
    show_number(HomeNum, BC->HomeRunCount, shownHome_);
    show_number(HitNum, plainHits, shownHit_);
    show_number(MissNum, BC->GameMiss(), shownMiss_);
    show_number(FaulNum, BC->FaulCount, shownFaul_);
    if (TotalScoreNum && BC->TotalScore != shownTotal_) {
        TotalScoreNum->text = ws::to_text(BC->TotalScore);
        shownTotal_ = BC->TotalScore;
    }
    // Set again on every frame the counts match, and ahead of the return below, so it also holds
    // once the stages are done.
    if (plainHits == BC->GetBall && BB) BB->Ready = true;
    const bool done = BC->StagesDone();
    if (done) {
        if (!shownDone_) {
            if (levelNum) levelNum->text.clear();
            if (levelText) levelText->text = kDoneText;
            shownDone_ = true;
            shownLevel_ = -1;
        }
        return;
    }
    // During play the HUD shows the level; the card's level row speaks only
    // once the stages are done, so the level is never shown twice.
    if (shownDone_ || shownLevel_ < 0) {
        if (levelText) levelText->text.clear();
        if (levelNum) levelNum->text.clear();
        shownDone_ = false;
        shownLevel_ = 0;
    }
}
