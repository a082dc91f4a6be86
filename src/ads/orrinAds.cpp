#include "src/ads/orrinAds.h"

#include "engine/core/log.h"
#include "src/ads/AdSettings.h"
#include "src/ads/orrinAdsManager.h"
#include "src/platform/LaunchState.h"

orrinAds::orrinAds() {
    const AdSettings::Values& s = AdSettings::current();
    PlayVideoCount = s.PlayVideoCount;
    PlayRewardedCount = s.PlayRewardedCount;
}

void orrinAds::start() { Check(); }

// UI_Manager's advertisement counters, kept in the launch state: the ads sit below the shell.
void orrinAds::Check() {
    if (launch_state().shell.AdPlayCount >= PlayVideoCount) PlayAd();
    if (launch_state().shell.AdRewardedCount >= PlayRewardedCount) PlayRewardedAd();
}

void orrinAds::PlayAd() { orrinAdsManager::Instance(world()).ShowRegularAd(&orrinAds::OnAdClosed); }

void orrinAds::PlayRewardedAd() {
    orrinAdsManager::Instance(world()).ShowRewardedAd(&orrinAds::OnRewardedClosed, RewardText);
}

void orrinAds::OnAdClosed(platform::ShowResult result) {
    ws::Log::debug(kRegularClosedLine);
    // A show that never reached the screen has not been seen: its count
    // stands, and the next check asks again.
    if (result != platform::ShowResult::Failed) launch_state().shell.AdPlayCount = 0;
}

void orrinAds::OnRewardedClosed(platform::ShowResult result) {
    // Failed and Skipped leave the counter at its threshold, so another Check() at that count asks
    // again; only Finished starts a new count.
    switch (result) {
    case platform::ShowResult::Failed:
        ws::Log::debug(kRewardFailedLine);
        break;
    case platform::ShowResult::Skipped:
        ws::Log::debug(kRewardSkippedLine);
        break;
    case platform::ShowResult::Finished:
        ws::Log::debug(kRewardFinishedLine);
        launch_state().shell.AdRewardedCount = 0;
        break;
    }
}
