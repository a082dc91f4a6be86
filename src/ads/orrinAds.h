#pragma once
// orrinAds: the advertisement check of a scene. It compares the two counters
// of UI_Manager with this scene's thresholds and asks the manager for an
// advertisement when a counter has reached its threshold (or passed it: golf
// counts every hole). A regular advertisement that was shown (Skipped or
// Finished) puts its counter back to 0; one that could not be shown leaves
// it, so the next check tries again. A rewarded one resets only when
// watched to the end.
//
// The check runs once when the scene starts, and again whenever game code
// calls Check() (the bowling controller after each roll, the tennis result
// screen when it moves on):
//
//   if (orrinAds* ads = world().find_object_of_type<orrinAds>()) ads->Check();
//
// The rewarded card says what watching it to the end gives, in the words of
// RewardText, which the scene sets (the run menu: "Watch to the end to keep
// running").

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "src/platform/AdService.h"

class orrinAds : public ws::Behaviour {
public:
    static constexpr std::string_view kRegularClosedLine = "Regular ad closed";
    static constexpr std::string_view kRewardFailedLine = "AD Failed, reward player";
    static constexpr std::string_view kRewardSkippedLine = "AD Skipped, no caddy";
    static constexpr std::string_view kRewardFinishedLine = "AD Finished, reward player";
    static constexpr const char* kDefaultRewardText = "Watch to the end to support Wristsports";

    orrinAds();
    std::string_view type_name() const override { return "orrinAds"; }

    // Scene data (defaults from AdSettings::current()).
    std::int32_t PlayVideoCount = 0;    // threshold of UI_Manager::AdPlayCount
    std::int32_t PlayRewardedCount = 0; // threshold of UI_Manager::AdRewardedCount
    std::string RewardText = kDefaultRewardText; // on the rewarded card: what watching it gives

    void start() override;

    // The regular advertisement first, then, independently, the rewarded one.
    void Check();
    void PlayAd();
    void PlayRewardedAd();

    // The close handlers. They touch only the shared counters and the log,
    // so an advertisement that closes after its scene has gone is still
    // counted.
    static void OnAdClosed(platform::ShowResult result);
    static void OnRewardedClosed(platform::ShowResult result);
};
