/*
 * RunStart zeroes progress and looks the player up; update then copies the player's coin count
 * into progress.
 */
#include "src/sports/running/CoinSingleRun.h"

#include <array>

namespace {
constexpr std::array<std::int32_t, 5> kMax{100, 200, 300, 400, 500};
} // namespace

void CoinSingleRun::Created() { Create(MissionType::CoinSingleRun, kMax, kMax); }

std::string CoinSingleRun::GetMissionDescription() {
    maxString = Grouped(max);
    return " Collect " + maxString + " coins in one race.";
}

std::string CoinSingleRun::GetMissionRun() {
    maxString = Grouped(max);
    return maxString + "coins\nCollect";
}

void CoinSingleRun::RunStart() {
    progress = 0;
    FindPlayer();
}

void CoinSingleRun::update() {
    if (player) {
        // Assigned, not added: the count is already a running total, so adding it would count
        // coins again.
        progress = PlayerCoins();
    }
}
