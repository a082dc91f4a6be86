#pragma once
// SingleRun: run a distance in one run. Each run counts from 0.

#include "src/sports/running/MissionBase.h"

class SingleRun : public MissionBase {
public:
    std::string_view type_name() const override { return "SingleRun"; }

    void Created() override;
    std::string GetMissionDescription() override;
    std::string GetMissionRun() override;
    void RunStart() override;
    void update() override;
};
