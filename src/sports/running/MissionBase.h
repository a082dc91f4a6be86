#pragma once
// MissionBase: one running mission (a target, the progress towards it and
// the coins it pays), on a child "Mission<i>" of the Game_Manager object, so
// it lives as long as the app. While a run scene's runner is known
// (`player`), the per-frame update follows the run; once that scene is gone
// the values stay as they were at its end.
//
// The kinds draw one index into both rows of their table when created:
//   SingleRun      max 1000..4000        reward 100..400     metres of one run
//   TotalMeter     max 10000..40000      reward 500..2000    metres over all runs
//   CoinSingleRun  max 100..500          reward = max        coins of one run

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/weak_ref.h"
#include "src/sports/running/MissionType.h"

class Running_Controller;

class MissionBase : public ws::Behaviour {
public:
    std::int32_t max = 0;             // target
    std::int32_t progress = 0;        // progress counted so far
    std::int32_t reward = 0;          // coins paid, before the runner bonus
    ws::WeakRef<Running_Controller> player; // the runner of the current run
    std::int32_t currentProgress = 0; // the current run's share (TotalMeter)
    MissionType missionType = MissionType::SingleRun;
    std::string maxString;            // max as last formatted ("2,000")

    virtual void Created() = 0;
    virtual std::string GetMissionDescription() = 0; // the run menu's line
    virtual std::string GetMissionRun() = 0;         // the run HUD's two lines
    virtual void RunStart() = 0;
    bool GetMissionComplete() const { return currentProgress + progress >= max; }

    // "{0:#,0}": digits grouped by thousands with commas.
    static std::string Grouped(std::int64_t value);

protected:
    // Draws the row index and sets the kind, max, reward and progress.
    void Create(MissionType type, std::span<const std::int32_t> maxes, std::span<const std::int32_t> rewards);
    // The scene's runner, found when a run starts.
    void FindPlayer();
    // The whole metres the runner has run in this run, or its coins.
    std::int32_t PlayerMetres() const;
    std::int32_t PlayerCoins() const;
};
