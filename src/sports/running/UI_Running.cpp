/*
 * Drives the run's heads-up display and feeds the pending statistics. The saved record is read on
 * waking, so the purse is ready when start looks up the runner and fills the labels. From then on
 * update pulls speed and score from the runner, while the score, coin and life methods change the
 * display when called.
 */
#include "src/sports/running/UI_Running.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "src/records/Graph_Manager.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/running/Game_Manager.h"
#include "src/sports/running/MissionBase.h"
#include "src/sports/running/Running_Controller.h"
#include "src/sports/running/SaveSystem.h"

namespace {
// Writes a number into a label without building a string on the heap.
void set_int(ws::Text* label, int value, const char* suffix = "") {
    if (!label) return;
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%d%s", value, suffix);
    // snprintf returns the full length even when it cuts the text, so number and suffix must stay
    // under 32 characters: "-2147483648 m " is 14.
    label->text.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
}
} // namespace

UI_Running::UI_Running() {
    register_method("GONext", [this] { GONext(); });
}

void UI_Running::awake() { gameData = SaveSystem::LoadPlayer(); }

void UI_Running::start() {
    RC = RUN ? RUN->get_component<Running_Controller>() : nullptr;
    Meter.Start();
    if (Lives) Lives->set_size(1.0f);
    totalString = MissionBase::Grouped(gameData.totalCoins);
    if (totalCoinsText) totalCoinsText->text = totalString;
    if (!missionDescription.empty() && missionDescription[0] && Game_Manager::GM) {
        if (MissionBase* mission = Game_Manager::GM->GetMission(0)) {
            missionDescription[0]->text = mission->GetMissionRun();
        }
    }
}

void UI_Running::update() { UI_Display(); }

void UI_Running::UpdateScore(int score) { set_int(scoreText, score, " m "); }
void UI_Running::UpdateCoins(int coin) { set_int(coinText, coin); }
void UI_Running::UpTotalCoin(int totalCoins) { set_int(totalCoinsText, totalCoins); }

void UI_Running::ScrollLives() {
    // From the full 1.0 set in start, two hits of 0.5 bring the bar to 0.
    if (Lives) Lives->set_size(Lives->size() - kLifePerHit);
}

void UI_Running::GONext() { ++UI_Manager::AdPlayCount; }

void UI_Running::UI_Display() {
    const float speed = RC ? RC->speed : 0.0f;
    // The runner's own distance in metres (the figure the run menu adds to
    // its total), whatever the frame rate.
    Count = RC ? RC->score : 0.0f;
    Graph_Manager::RunS = Count;
    Meter.UI_Display_Running(world().time(), speed);
    // The text is rebuilt only when the speed changes; shownSpeed_ starts at -1, so a standing
    // runner's 0 is still written on the first frame.
    if (Speed && speed != shownSpeed_) {
        shownSpeed_ = speed;
        Speed->text = ws::format_number(speed, "F1");
    }
}
