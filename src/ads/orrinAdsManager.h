#pragma once
// orrinAdsManager: the one advertisement manager of the process. It starts
// the advertisement service with the game's id when it comes into existence
// and shows the regular and the rewarded placement on request.
//
// Instance(world) finds the manager: the known one while it lives, else one
// in the loaded scenes, else a new object "Spawned orrinAdsManager" carrying
// a manager with the default values of AdSettings (app-wide settings).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "src/platform/AdService.h"
#include "src/platform/LaunchState.h"

class orrinAdsManager : public ws::Behaviour {
public:
    using ResultCallback = std::function<void(platform::ShowResult)>;

    static constexpr std::string_view kSpawnedName = "Spawned orrinAdsManager";
    static constexpr std::string_view kNotReadyLine = "Ad not ready, consider waiting a bit more.. or going online";

    orrinAdsManager();
    ~orrinAdsManager() override;
    std::string_view type_name() const override { return "orrinAdsManager"; }

    // Scene data (defaults from AdSettings::current()).
    std::string gameID;
    bool testMode = true;
    std::string rewardedVideoPlacementId;
    std::string regularPlacementId;

    static orrinAdsManager& Instance(ws::World& world);
    static void set_Instance(orrinAdsManager* manager);

    void awake() override;
    void on_destroy() override;

    // Shows the placement, or logs kNotReadyLine and never calls back when
    // the service says it is not ready.
    void ShowRegularAd(ResultCallback callback);
    // The rewarded card says `reward_text`: what watching it to the end gives.
    void ShowRewardedAd(ResultCallback callback, std::string reward_text);

private:
    void show(const std::string& placement, ResultCallback callback, std::string reward_text);

    // Cleared when the manager goes away (also when its world is torn down
    // without hooks), so it never dangles.
    inline static orrinAdsManager*& instance = launch_state().ads.instance;
};
