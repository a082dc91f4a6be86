/*
 * Fills two mission slots, replaces one on demand and opens the run scene. Ensure creates the
 * manager, awake claims GM and builds both slots through MakeMission, and GenerateMission swaps
 * one slot before it has the menu redraw itself from GetMission.
 */
#include "src/sports/running/Game_Manager.h"

#include <string>

#include "engine/core/world.h"
#include "src/input/Watch_Controller.h"
#include "src/platform/SceneTransition.h"
#include "src/platform/SceneNames.h"
#include "src/shell/UI_Manager.h"
#include "src/sports/running/CoinSingleRun.h"
#include "src/sports/running/MenuMenu.h"
#include "src/sports/running/RunningScene.h"
#include "src/sports/running/SingleRun.h"
#include "src/sports/running/TotalMeter.h"

void Game_Manager::awake() {
    // A later manager returns before it makes missions, so its slots stay null.
    if (GM && GM != this) {
        world().destroy(&game_object());
        return;
    }
    GM = this;
    world().mark_survive_load(game_object());
    for (int i = 0; i < kMissions; ++i) {
        missions[static_cast<size_t>(i)] = &MakeMission(i);
    }
}

void Game_Manager::Ensure(ws::World& world) {
    if (GM) return;
    world.create_object(scenes::kGameManagerName).add_component<Game_Manager>();
}

void Game_Manager::on_destroy() {
    // A duplicate is destroyed while the first manager lives, so only the registered one may clear
    // GM.
    if (GM == this) {
        GM = nullptr;
    }
}

MissionBase& Game_Manager::MakeMission(int i) {
    ws::GameObject& o = world().create_object("Mission" + std::to_string(i), &transform());
    // Under watch control the runner keeps to the middle lane, where the
    // coins are; distance is not in the player's hands the same way.
    const int kind = Watch_Controller::WatchC ? static_cast<int>(MissionType::CoinSingleRun)
                                              : world().random().range(0, 3);
    MissionBase* mission = nullptr;
    switch (static_cast<MissionType>(kind)) {
    case MissionType::SingleRun: mission = &o.add_component<SingleRun>(); break;
    case MissionType::TotalMeter: mission = &o.add_component<TotalMeter>(); break;
    case MissionType::CoinSingleRun: mission = &o.add_component<CoinSingleRun>(); break;
    }
    mission->Created();
    return *mission;
}

MissionBase* Game_Manager::GetMission(int index) const {
    return index >= 0 && index < kMissions ? missions[static_cast<size_t>(index)] : nullptr;
}

void Game_Manager::StartMissions() {
    for (MissionBase* m : missions) {
        if (m) m->RunStart();
    }
}

void Game_Manager::GenerateMission(int i) {
    if (i < 0 || i >= kMissions) {
        return;
    }
    // A reference into the array, so the assignment below replaces the entry itself.
    MissionBase*& slot = missions[static_cast<size_t>(i)];
    if (slot) {
        world().destroy(&slot->game_object());
    }
    slot = &MakeMission(i);
    // The slot must already hold the new mission, because SetMission reads it back through GM. In
    // a scene with no menu the swap is complete without a redraw.
    if (MenuMenu* menu = world().find_object_of_type<MenuMenu>()) {
        menu->SetMission();
    }
}

void Game_Manager::StartRun() {
    // MenuMenu raises the counter only after this call; raised before it, a count of 1 would
    // become 2 and the load would be refused.
    if (UI_Manager::AdRewardedCount != kRewardedAdPending) {
        platform::SceneTransition::load(world(), scene_names::kRunningAlias);
    }
}
