#pragma once
// UI_Running: the run's heads-up display on the HUD canvas: distance, the
// run's coins, the purse, the life bar, the speed, mission 0's short text
// and the activity meter (its intensity from the runner's speed). It holds
// the game-over panel the runner shows when it dies, and writes the running
// amount, time and calories into the pending statistics every frame.

#include <vector>

#include "engine/core/behaviour.h"
#include "src/records/ActivityMeter.h"
#include "src/sports/running/GameData.h"

namespace ws {
class Scrollbar;
class Text;
} // namespace ws
class Running_Controller;

class UI_Running : public ws::Behaviour {
public:
    std::string_view type_name() const override { return "UI_Running"; }

    ws::GameObject* RUN = nullptr; // (scene) the runner
    Running_Controller* RC = nullptr;
    GameData gameData;
    std::vector<ws::Text*> missionDescription; // (scene) element 0: the run's mission
    ws::Text* scoreText = nullptr;
    ws::Text* coinText = nullptr;
    ws::Text* totalCoinsText = nullptr;
    std::string totalString; // the purse text shown at start
    ws::Text* Speed = nullptr;
    ws::Scrollbar* Lives = nullptr;         // handle size: the life left, 1 full .. 0
    ws::GameObject* GameOverPannel = nullptr;
    float Count = 0.0f; // metres run this visit
    ActivityMeter Meter; // CalN, TimeHou, TimeMin, TimeSec and the meter's state

    UI_Running();
    void awake() override;
    void start() override;
    void update() override;

    void UpdateScore(int score);
    void UpdateCoins(int coin);
    void UpTotalCoin(int totalCoins);
    void ScrollLives();
    void UpdateLives(int lives) {} // has no effect
    void GONext();
    void UI_Display();

    // The life one obstacle takes off the bar.
    static constexpr float kLifePerHit = 0.5f;

private:
    float shownSpeed_ = -1.0f;
};
