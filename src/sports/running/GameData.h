#pragma once
// GameData: the running game's saved player record: the coin purse, the
// total distance of all runs and the chosen runner. The mission arrays, the
// costs, RewardCount and missionType are kept in the file but never filled.
// The fields are written in this order (the save file's key order).

#include <cstdint>
#include <string>
#include <vector>

class GameData {
public:
    std::int32_t totalCoins = 0;                          // the purse
    float totalScore = 0.0f;                              // metres of all runs
    std::vector<std::int32_t> max{0, 0};                  // reserved for missions
    std::vector<std::int32_t> progress{0, 0};             // reserved
    std::vector<std::int32_t> currentProgress{0, 0};      // reserved
    std::vector<std::int32_t> reward{0, 0};               // reserved
    std::vector<std::int32_t> characterCost{0, 0};        // not read
    std::int32_t RewardCount = 0;                         // not used
    std::int32_t chrIndex = 0;                            // the chosen runner, 0 or 1
    std::vector<std::string> missionType{"", ""};         // reserved
};

// The record's fields for the JSON helpers, in the file's order.
template <typename Fields>
void json_fields(Fields& f, GameData& d) {
    f("totalCoins", d.totalCoins);
    f("totalScore", d.totalScore);
    f("max", d.max);
    f("progress", d.progress);
    f("currentProgress", d.currentProgress);
    f("reward", d.reward);
    f("characterCost", d.characterCost);
    f("RewardCount", d.RewardCount);
    f("chrIndex", d.chrIndex);
    f("missionType", d.missionType);
}
