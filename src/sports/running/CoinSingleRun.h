#pragma once
// CoinSingleRun: collect a number of coins in one run.

#include "src/sports/running/MissionBase.h"

class CoinSingleRun : public MissionBase {
public:
    std::string_view type_name() const override { return "CoinSingleRun"; }

    void Created() override;
    std::string GetMissionDescription() override;
    std::string GetMissionRun() override;
    void RunStart() override;
    void update() override;
};
