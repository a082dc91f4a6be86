/*
 * Measures one run by itself: RunStart zeroes progress and looks up the player, then update
 * overwrites progress with the player's metres while there is a player, so nothing carries over
 * between runs.
 */
#include "src/sports/running/SingleRun.h"

#include <array>

namespace {
constexpr std::array<std::int32_t, 4> kMax{1000, 2000, 3000, 4000};
constexpr std::array<std::int32_t, 4> kReward{100, 200, 300, 400};
} // namespace

void SingleRun::Created() { Create(MissionType::SingleRun, kMax, kReward); }

std::string SingleRun::GetMissionDescription() {
    maxString = Grouped(max);
    return " Run " + maxString + " m at a time.";
}

std::string SingleRun::GetMissionRun() {
    maxString = Grouped(max);
    return maxString + "m\n one time.";
}

void SingleRun::RunStart() {
    progress = 0;
    FindPlayer();
}

void SingleRun::update() {
    if (player) {
        progress = PlayerMetres();
    }
}
