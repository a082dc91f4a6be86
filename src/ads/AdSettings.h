#pragma once
// AdSettings: the app's advertisement configuration: the service's game id
// and test mode, the two placement ids and the two thresholds. Scenes copy
// them onto their orrinAdsManager and orrinAds objects (a scene may set its
// own), and a manager spawned on demand starts with them. The app may change
// them at start-up (e.g. from its command line); reset() restores these
// defaults for a fresh launch.

#include <cstdint>
#include <string>

struct AdSettings {
    std::string gameID = "1642051";
    bool testMode = true;
    std::string regularPlacementId = "video";
    std::string rewardedVideoPlacementId = "rewardedVideo";
    std::int32_t PlayVideoCount = 3;    // finished games before a regular advertisement
    std::int32_t PlayRewardedCount = 2; // rewarded opportunities before a rewarded one

    static AdSettings& current() {
        static AdSettings settings;
        return settings;
    }
    static void reset() { current() = AdSettings{}; }
};
