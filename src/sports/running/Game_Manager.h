#pragma once
// Game_Manager: the running game's mission manager, one for the whole app.
// The first one to wake registers as GM and is kept across scene loads; any
// later one removes itself. Each running scene makes one, unless one lives
// already (`Ensure`), so every way in finds a manager and no load makes one
// only to destroy it. It holds two missions as children "Mission0" and
// "Mission1": under watch control both collect coins, under touch control
// each kind is drawn at random. Only mission 0 is shown and rewarded.

#include <array>

#include "engine/core/behaviour.h"
#include "src/platform/LaunchState.h"

class MissionBase;

class Game_Manager : public ws::Behaviour {
public:
    static constexpr int kMissions = 2;
    // The run menu compares the rewarded-advertisement counter with this:
    // at this value a run start waits for the rewarded advertisement.
    static constexpr int kRewardedAdPending = 2;

    std::string_view type_name() const override { return "Game_Manager"; }

    // The living manager.
    inline static Game_Manager*& GM = launch_state().running.GM;

    std::array<MissionBase*, kMissions> missions{};

    void awake() override;
    void on_destroy() override;

    // A scene's manager: made unless one lives already.
    static void Ensure(ws::World& world);

    MissionBase* GetMission(int index) const;
    // A run starts: RunStart on both missions.
    void StartMissions();
    // Replaces mission i with a new one and refreshes the run menu.
    void GenerateMission(int i);
    // Opens the run scene, unless a rewarded advertisement is due.
    void StartRun();

private:
    MissionBase& MakeMission(int i);
};
