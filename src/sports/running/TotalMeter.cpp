/*
 * Keeps the total in two parts: update overwrites currentProgress with the metres of the run under
 * way, while progress holds the runs before it.
 */
#include "src/sports/running/TotalMeter.h"

#include <array>

namespace {
constexpr std::array<std::int32_t, 4> kMax{10000, 20000, 30000, 40000};
constexpr std::array<std::int32_t, 4> kReward{500, 1000, 1500, 2000};
} // namespace

void TotalMeter::Created() { Create(MissionType::TotalMeter, kMax, kReward); }

std::string TotalMeter::GetMissionDescription() {
    maxString = Grouped(max);
    return " Total " + maxString + " m run.";
}

std::string TotalMeter::GetMissionRun() {
    maxString = Grouped(max);
    return maxString + "m\n total run.";
}

void TotalMeter::RunStart() {
    // The previous run's distance joins the total; this run counts afresh.
    progress += currentProgress;
    // Cleared after the addition so no distance is added twice: 4000 and 1500 become 5500 and 0.
    currentProgress = 0;
    FindPlayer();
}

void TotalMeter::update() {
    if (player) {
        currentProgress = PlayerMetres();
    }
}
