/*
 * Supplies what the mission kinds share: Create draws a target with its matching reward,
 * FindPlayer binds the run's runner, and the Player readers return that runner's figures, or 0
 * without one.
 */
#include "src/sports/running/MissionBase.h"

#include "engine/core/world.h"
#include "engine/format/number_format.h"
#include "src/sports/running/Running_Controller.h"

std::string MissionBase::Grouped(std::int64_t value) {
    return ws::format_number(static_cast<long long>(value), "{0:#,0}");
}

void MissionBase::Create(MissionType type, std::span<const std::int32_t> maxes,
                         std::span<const std::int32_t> rewards) {
    missionType = type;
    // One index serves both rows, so maxes must not be empty and rewards needs at least as many
    // entries.
    const int a = world().random().range(0, static_cast<int>(maxes.size()));
    max = maxes[static_cast<size_t>(a)];
    reward = rewards[static_cast<size_t>(a)];
    progress = 0;
}

void MissionBase::FindPlayer() { player = world().find_object_of_type<Running_Controller>(); }

std::int32_t MissionBase::PlayerMetres() const {
    const Running_Controller* rc = player.get();
    return rc ? static_cast<std::int32_t>(rc->score) : 0;
}

std::int32_t MissionBase::PlayerCoins() const {
    const Running_Controller* rc = player.get();
    return rc ? rc->coins : 0;
}
