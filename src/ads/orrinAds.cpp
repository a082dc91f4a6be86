#include "src/ads/orrinAds.h"

#include "engine/core/log.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAdsManager.h"
#include "src/shell/UI_Manager.h"

orrinAds::orrinAds() {
    const AdSettings::Values& s = AdSettings::current();
    PlayVideoCount = s.PlayVideoCount;
    PlayRewardedCount = s.PlayRewardedCount;
}

void orrinAds::start() { Check(); }

void orrinAds::Check() {
    if (UI_Manager::AdPlayCount == PlayVideoCount) PlayAd();
    if (UI_Manager::AdRewardedCount == PlayRewardedCount) PlayRewardedAd();
}

void orrinAds::PlayAd() { orrinAdsManager::Instance(world()).ShowRegularAd(&orrinAds::OnAdClosed); }

void orrinAds::PlayRewardedAd() {
    orrinAdsManager::Instance(world()).ShowRewardedAd(&orrinAds::OnRewardedClosed);
}

void orrinAds::OnAdClosed(platform::ShowResult) {
    ws::Log::debug(kRegularClosedLine);
    UI_Manager::AdPlayCount = 0;
}

void orrinAds::OnRewardedClosed(platform::ShowResult result) {
    switch (result) {
    case platform::ShowResult::Failed:
        ws::Log::debug(kRewardFailedLine);
        break;
    case platform::ShowResult::Skipped:
        ws::Log::debug(kRewardSkippedLine);
        break;
    case platform::ShowResult::Finished:
        ws::Log::debug(kRewardFinishedLine);
        UI_Manager::AdRewardedCount = 0;
        break;
    }
}
