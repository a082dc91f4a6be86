/*
 * Keeps one manager reachable through a pointer held in the launch state and passes show requests
 * on to platform::AdService. The constructor copies the settings, and awake() starts the service
 * with the id and mode held by then. Both show methods meet in show(), which checks readiness
 * first.
 */
#include "src/ads/orrinAdsManager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "src/ads/AdSettings.h"

orrinAdsManager::orrinAdsManager() {
    const AdSettings::Values& s = AdSettings::current();
    gameID = s.gameID;
    testMode = s.testMode;
    rewardedVideoPlacementId = s.rewardedVideoPlacementId;
    regularPlacementId = s.regularPlacementId;
}

orrinAdsManager::~orrinAdsManager() {
    if (instance == this) instance = nullptr;
}

orrinAdsManager& orrinAdsManager::Instance(ws::World& world) {
    // A manager of another world counts as none: with the pointer on one in world A, a call for
    // world B goes on to search B.
    if (instance && !instance->game_object().is_destroyed() && &instance->world() == &world) return *instance;
    for (orrinAdsManager* found : world.find_objects_of_type<orrinAdsManager>(true)) {
        if (found->game_object().is_destroyed()) continue;
        instance = found;
        return *found;
    }
    ws::GameObject& object = world.create_object(std::string(kSpawnedName));
    orrinAdsManager& spawned = object.add_component<orrinAdsManager>();
    // awake() fills only an empty pointer, so this assignment is what replaces one still naming a
    // manager elsewhere.
    instance = &spawned;
    return spawned;
}

void orrinAdsManager::set_Instance(orrinAdsManager* manager) { instance = manager; }

void orrinAdsManager::awake() {
    if (!instance) instance = this;
    platform::AdService::initialize(gameID, testMode);
}

void orrinAdsManager::on_destroy() {
    // A duplicate going away must leave the registered manager in place.
    if (instance == this) instance = nullptr;
}

void orrinAdsManager::ShowRegularAd(ResultCallback callback) { show(regularPlacementId, std::move(callback), {}); }

void orrinAdsManager::ShowRewardedAd(ResultCallback callback, std::string reward_text) {
    show(rewardedVideoPlacementId, std::move(callback), std::move(reward_text));
}

void orrinAdsManager::show(const std::string& placement, ResultCallback callback, std::string reward_text) {
    // The callback is dropped here, so the counters of orrinAds stand and its next Check() asks
    // again.
    if (!platform::AdService::is_ready(placement)) {
        ws::Log::debug(kNotReadyLine);
        return;
    }
    platform::ShowOptions options;
    options.resultCallback = std::move(callback);
    options.rewardText = std::move(reward_text);
    platform::AdService::show(world(), placement, std::move(options));
}
