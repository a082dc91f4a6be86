#pragma once
// TotalMeter: run a distance over all runs since the mission was made. The current run counts in currentProgress and moves into progress when the next run starts.

#include "src/sports/running/MissionBase.h"

class TotalMeter : public MissionBase {
public:
    std::string_view type_name() const override { return "TotalMeter"; }

    void Created() override;
    std::string GetMissionDescription() override;
    std::string GetMissionRun() override;
    void RunStart() override;
    void update() override;
};
